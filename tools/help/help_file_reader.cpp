/*
 * Decodes the bytes of a help file into a HelpFileContents. The header leads to the directory
 * tree, whose names and offsets open the other internal files: |SYSTEM and |TOPIC must exist,
 * while the fonts and the index trees may be absent. Internal files are views into the caller's
 * bytes, and cursors over them throw HelpReadError instead of passing their end. |FONT has to be
 * read before |TOPIC, because display records look their font numbers up in the list it fills.
 */
#include "tools/help/help_file_reader.h"

#include <optional>
#include <set>

#include "tools/help/help_file_format.h"

using namespace hlp;

namespace {

[[noreturn]] void Fail(const std::string& what) { throw HelpReadError(what); }

// A bounded view: every read checks its length first.
struct Cursor {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
  // Names the structure being read and starts its error messages.
  std::string what;

  void Need(std::size_t n) const {
    // Compares by subtraction because at + n could wrap for a huge n. With size 10 and at 8, a
    // request for 3 fails since 8 > 7.
    if (n > size || at > size - n) Fail(what + ": truncated");
  }
  unsigned U8() {
    Need(1);
    return data[at++];
  }
  unsigned U16() {
    Need(2);
    const unsigned v = unsigned(data[at]) | unsigned(data[at + 1]) << 8;
    at += 2;
    return v;
  }
  std::uint32_t U32() {
    Need(4);
    std::uint32_t v = 0;
    // Goes from the highest byte down, so the bytes 01 02 00 00 give 0x0201.
    for (int i = 3; i >= 0; --i) v = v << 8 | data[at + std::size_t(i)];
    at += 4;
    return v;
  }
  std::string StringZ() {
    std::size_t end = at;
    while (end < size && data[end] != 0) ++end;
    // Also catches a cursor that starts at or past the end, before the string is built.
    if (end >= size) Fail(what + ": a string without its NUL");
    std::string s(reinterpret_cast<const char*>(data + at), end - at);
    at = end + 1;
    return s;
  }
  bool Done() const { return at >= size; }
};

struct InternalFile {
  const std::uint8_t* data;
  std::size_t size;
};

InternalFile OpenFile(const HelpBytes& bytes, std::uint32_t offset, const std::string& name) {
  // The first test keeps the subtraction in the second from wrapping.
  if (offset > bytes.size() || bytes.size() - offset < kFileHeaderSize) Fail(name + ": header outside the file");
  Cursor c{bytes.data(), bytes.size(), offset, name};
  const std::uint32_t reserved = c.U32();
  const std::uint32_t used = c.U32();
  c.U8();
  // The reserved size counts the nine-byte header and the used size does not. The view returned
  // covers the used bytes alone.
  if (used > reserved || reserved < kFileHeaderSize || used > bytes.size() - c.at)
    Fail(name + ": size outside the file");
  return {bytes.data() + c.at, used};
}

// Walks a B+ tree's leaves in order; parse reads one entry from the cursor.
template <typename Parse>
void ReadBTree(const InternalFile& file, const std::string& name, Parse parse) {
  Cursor h{file.data, file.size, 0, name};
  if (h.U16() != kBTreeMagic) Fail(name + ": not a B+ tree");
  h.U16();
  const unsigned pageSize = h.U16();
  // The 16 bytes of format letters are skipped: parse decides how an entry is read, whatever they
  // say.
  h.Need(16);
  h.at += 16;
  h.U16();
  h.U16();
  const unsigned root = h.U16();
  h.U16();
  const unsigned totalPages = h.U16();
  const unsigned levels = h.U16();
  const std::uint32_t totalEntries = h.U32();
  if (pageSize < 16) Fail(name + ": bad page size");
  // With this checked once, a page number below totalPages is enough to keep a page inside the
  // file.
  if (std::size_t(totalPages) * pageSize > file.size - h.at) Fail(name + ": pages outside the file");
  const std::uint8_t* pages = file.data + h.at;
  auto page = [&](unsigned n) {
    if (n >= totalPages) Fail(name + ": page number out of range");
    return Cursor{pages + std::size_t(n) * pageSize, pageSize, 0, name};
  };
  // An empty tree may have no pages and no levels, so it must leave before the level check.
  if (totalEntries == 0 && totalPages == 0) return;
  if (levels == 0 || levels > 16) Fail(name + ": bad level count");
  unsigned n = root;
  // Follows the leftmost edge down, the third word of an index page being its first child. Three
  // levels mean two steps, and one level means the root is itself a leaf.
  for (unsigned l = 1; l < levels; ++l) {
    Cursor p = page(n);
    p.U16();
    p.U16();
    n = p.U16();
  }
  std::set<unsigned> seen;
  std::uint32_t count = 0;
  while (n != 0xFFFF) {
    // Leaves are chained by page number up to 0xFFFF, so a link back to a visited page would
    // otherwise repeat without end.
    if (!seen.insert(n).second) Fail(name + ": leaf pages in a loop");
    Cursor p = page(n);
    p.U16();
    const unsigned entries = p.U16();
    p.U16();
    const unsigned next = p.U16();
    for (unsigned i = 0; i < entries; ++i) {
      // parse must consume exactly one entry, since the next one begins where it leaves the
      // cursor.
      parse(p);
      ++count;
    }
    n = next;
  }
  if (count != totalEntries) Fail(name + ": entry count disagrees with the header");
}

// The compressed numbers of display records.
unsigned CompressedUnsigned16(Cursor& c) {
  const unsigned b = c.U8();
  // A set low bit announces a second byte with the high part. The bytes 0x91 0x01 give 72 + 128 *
  // 1 = 200.
  return (b & 1) ? (b >> 1) + 128 * c.U8() : b >> 1;
}
int CompressedSigned16(Cursor& c) {
  const unsigned b = c.U8();
  // One byte covers -64 to 63 with a bias of 64, two bytes use a bias of 16384. The bytes 0xC9
  // 0x80 give 100 + 128 * 128 - 16384 = 100.
  return (b & 1) ? int((b >> 1) + 128 * c.U8()) - 16384 : int(b >> 1) - 64;
}
std::uint32_t CompressedUnsigned32(Cursor& c) {
  const unsigned w = c.U16();
  return (w & 1) ? (w >> 1) + 32768u * c.U16() : w >> 1;
}

// |TOPIC's data with the block headers taken out; positions are TOPICPOS minus the header size.
struct TopicData {
  // A reference, so the InternalFile must outlive this object.
  const InternalFile& file;
  std::size_t Size() const {
    const std::size_t blocks = file.size / kTopicBlockSize;
    const std::size_t rest = file.size % kTopicBlockSize;
    // A last block cut short counts for what follows its header: a file of 5000 bytes holds 4084 +
    // (904 - 12) = 4976 data bytes.
    return blocks * kTopicBlockData + (rest > kTopicBlockHeader ? rest - kTopicBlockHeader : 0);
  }
  HelpBytes Read(std::size_t position, std::size_t length) const {
    // Checked before the reserve, so a huge stored length is refused without allocating for it.
    if (position > Size() || length > Size() - position) Fail("|TOPIC: a record runs past the end");
    HelpBytes out;
    out.reserve(length);
    while (length > 0) {
      const std::size_t block = position / kTopicBlockData, within = position % kTopicBlockData;
      // Copies up to the end of the current block, then steps over the next block's header. Ten
      // bytes at position 4080 come as 4 from block 0 and 6 from block 1.
      const std::size_t n = std::min(length, kTopicBlockData - within);
      const std::uint8_t* from = file.data + block * kTopicBlockSize + kTopicBlockHeader + within;
      out.insert(out.end(), from, from + n);
      position += n;
      length -= n;
    }
    return out;
  }
};

struct FontStyle {
  bool bold = false, italic = false;
};

void ReadDisplay(const HelpBytes& data1, const HelpBytes& data2, const std::vector<ReadFont>& fonts,
                 std::uint32_t firstBlock, std::uint32_t lastBlock, std::vector<ReadParagraph>& out) {
  Cursor c{data1.data(), data1.size(), 0, "|TOPIC display record"};
  // Unused numbers still have to be decoded: their lengths vary, and the commands begin right
  // after the last of them.
  CompressedUnsigned32(c);  // TopicSize
  CompressedUnsigned16(c);  // TopicLength
  c.U8();
  c.U8();
  c.U16();
  const unsigned bits = c.U16();
  int leftIndent = 0;
  if (bits & 0x0001) CompressedUnsigned32(c);
  // Each set bit stands for one stored number, in rising bit order. With bits 0x0014 the first
  // number is the spacing below and the second the left indent.
  for (unsigned bit = 0x0002; bit <= 0x0040; bit <<= 1) {
    if (!(bits & bit)) continue;
    const int v = CompressedSigned16(c);
    if (bit == kParagraphLeftIndent) leftIndent = v;
  }
  if (bits & 0x0100) {
    c.U8();
    c.U16();
  }
  if (bits & 0x0200) {
    const int stops = CompressedSigned16(c);
    // A stop with bit 0x4000 set is followed by a second number, which must be consumed too.
    for (int i = 0; i < stops; ++i)
      if (CompressedUnsigned16(c) & 0x4000) CompressedUnsigned16(c);
  }

  Cursor text{data2.data(), data2.size(), 0, "|TOPIC display text"};
  ReadParagraph paragraph;
  paragraph.leftIndent = leftIndent;
  paragraph.firstBlock = firstBlock;
  paragraph.lastBlock = lastBlock;
  ReadRun run;
  bool firstFont = true;
  // Closes the run collected so far if it has text. Style and jump state stay as they are, so a
  // caller changes them after this call, not before.
  auto startRun = [&]() {
    if (!run.text.empty()) paragraph.runs.push_back(run);
    run.text.clear();
  };
  for (;;) {
    // One string is taken before each command, even an empty one, which keeps the two halves of
    // the record in step.
    run.text += text.StringZ();
    const unsigned command = c.U8();
    switch (command) {
      case kCommandEnd:
        startRun();
        if (!paragraph.runs.empty()) out.push_back(std::move(paragraph));
        return;
      case kCommandFont: {
        const unsigned f = c.U16();
        if (f >= fonts.size()) Fail("|TOPIC: a font number out of range");
        startRun();
        run.bold = (fonts[f].attributes & hlp::kAttributeBold) != 0;
        run.italic = (fonts[f].attributes & hlp::kAttributeItalic) != 0;
        if (firstFont) paragraph.fontOfFirstRun = f;
        firstFont = false;
        break;
      }
      case kCommandLineBreak:
        run.text += '\n';
        break;
      case kCommandEndOfParagraph:
        startRun();
        // Copied, not moved, because the same object goes on to collect the record's next
        // paragraph with its indent and block range.
        if (!paragraph.runs.empty()) out.push_back(paragraph);
        paragraph.runs.clear();
        break;
      case kCommandTab:
        run.text += '\t';
        break;
      case 0x8B:
        run.text += ' ';
        break;
      case 0x8C:
        break;
      case kCommandEndOfHotspot:
        startRun();
        run.jump = false;
        break;
      case 0xE2:
      case kCommandJump:
      case 0xE6:
      case 0xE7:
        startRun();
        // Stays set until the end of the hotspot, so a font change inside a link gives several
        // runs with the same hash.
        run.jump = true;
        run.jumpHash = c.U32();
        break;
      default:
        Fail("|TOPIC: formatting command " + std::to_string(command) + " is not read");
    }
  }
}

void ReadTopics(const InternalFile& file, HelpFileContents& out) {
  const TopicData topic{file};
  if (file.size < kTopicBlockHeader) Fail("|TOPIC: no block");
  // Offset 4 is the second long of the first block's header, the TOPICPOS of the first link.
  Cursor first{file.data, file.size, 4, "|TOPIC"};
  std::uint32_t pos = first.U32();
  std::size_t previous = 0;
  bool any = false;
  std::uint32_t block = 0, characters = 0;
  out.topicBlocks = std::uint32_t((file.size + kTopicBlockSize - 1) / kTopicBlockSize);
  while (pos != 0 && pos != 0xFFFFFFFFu) {
    const std::size_t within = pos & ((1u << kTopicPosBlockShift) - 1);
    if (within < kTopicBlockHeader || within - kTopicBlockHeader >= kTopicBlockData)
      Fail("|TOPIC: a TOPICPOS outside its block");
    // Turns a TOPICPOS into a position without block headers: 0x400C is block 1, offset 12, which
    // gives 4084.
    const std::size_t at = std::size_t(pos >> kTopicPosBlockShift) * kTopicBlockData + within - kTopicBlockHeader;
    // Positions must rise strictly, so the chain cannot loop and the walk ends.
    if (any && at <= previous) Fail("|TOPIC: links out of order");
    any = true;
    previous = at;
    const HelpBytes header = topic.Read(at, kTopicLinkHeader);
    Cursor h{header.data(), header.size(), 0, "|TOPIC link"};
    const std::uint32_t blockSize = h.U32();
    const std::uint32_t dataLen2 = h.U32();
    h.U32();
    const std::uint32_t next = h.U32();
    const std::uint32_t dataLen1 = h.U32();
    const unsigned type = h.U8();
    // Makes the subtractions below it safe from wrapping.
    if (dataLen1 < kTopicLinkHeader || blockSize < dataLen1) Fail("|TOPIC: bad link sizes");
    if (dataLen2 != blockSize - dataLen1) Fail("|TOPIC: phrase-compressed text is not read");
    const HelpBytes data1 = topic.Read(at + kTopicLinkHeader, dataLen1 - kTopicLinkHeader);
    const HelpBytes data2 = topic.Read(at + dataLen1, dataLen2);

    // The character count restarts with the first link that starts in a new block, as in the
    // writer's LayOut, so both reach the same TOPICOFFSET. In block 2 after 300 characters it is 2
    // * 0x8000 + 300 = 65836.
    if (at / kTopicBlockData != block) {
      block = std::uint32_t(at / kTopicBlockData);
      characters = 0;
    }
    const std::uint32_t offset = block * kTopicOffsetBlock + characters;
    if (type == kRecordTopicHeader) {
      if (data1.size() < kTopicHeaderSize) Fail("|TOPIC: a short topic header");
      // The link that closes the list is a topic header without a title part, and adds no topic.
      // An untitled topic still has its NUL there and is counted.
      if (!data2.empty()) {
        Cursor t{data2.data(), data2.size(), 0, "|TOPIC title"};
        ReadTopic rt;
        rt.offset = offset;
        rt.title = t.StringZ();
        out.topics.push_back(std::move(rt));
      }
    } else if (type == kRecordDisplay) {
      if (out.topics.empty()) Fail("|TOPIC: text before the first topic");
      // The block of the record's last byte; without the - 1 a record that exactly fills a block
      // would seem to reach into the next.
      const std::uint32_t lastBlock = std::uint32_t((at + blockSize - 1) / kTopicBlockData);
      ReadDisplay(data1, data2, out.fonts, block, lastBlock, out.topics.back().paragraphs);
      characters += dataLen2;
    } else {
      Fail("|TOPIC: record type " + std::to_string(type) + " is not read");
    }
    pos = next;
  }
}

}  // namespace

std::string ReadParagraphText(const ReadParagraph& paragraph) {
  std::string s;
  for (const ReadRun& r : paragraph.runs) s += r.text;
  return s;
}

HelpFileContents ReadHelpFile(const HelpBytes& bytes) {
  HelpFileContents out;
  Cursor header{bytes.data(), bytes.size(), 0, "header"};
  if (header.U32() != kFileMagic) Fail("not a WinHelp file");
  const std::uint32_t directoryAt = header.U32();
  header.U32();
  header.U32();

  const InternalFile directory = OpenFile(bytes, directoryAt, "directory");
  ReadBTree(directory, "directory", [&](Cursor& c) {
    std::string name = c.StringZ();
    out.directory[name] = c.U32();
  });
  // Returns nothing for an absent name, leaving each use to decide whether the file is required.
  auto file = [&](const char* name) -> std::optional<InternalFile> {
    const auto it = out.directory.find(name);
    if (it == out.directory.end()) return std::nullopt;
    return OpenFile(bytes, it->second, name);
  };

  const auto system = file("|SYSTEM");
  if (!system) Fail("no |SYSTEM");
  Cursor s{system->data, system->size, 0, "|SYSTEM"};
  if (s.U16() != kSystemMagic) Fail("|SYSTEM: bad magic");
  out.version = s.U16();
  s.U16();
  s.U32();
  out.flags = s.U16();
  if (out.version <= 16) Fail("|SYSTEM: Windows 3.0 files are not read");
  if (out.flags != 0) Fail("|SYSTEM: compressed files are not read");
  while (!s.Done()) {
    const unsigned type = s.U16();
    const unsigned size = s.U16();
    // Checked before the record's cursor is made. That cursor ends with the record, so a string
    // lacking its NUL cannot run into the next one.
    s.Need(size);
    Cursor r{system->data + s.at, size, 0, "|SYSTEM record"};
    s.at += size;
    if (type == kSystemTitle) out.title = r.StringZ();
    if (type == kSystemCopyright) out.copyright = r.StringZ();
    if (type == kSystemContents) out.contents = r.U32();
  }

  if (const auto font = file("|FONT")) {
    Cursor f{font->data, font->size, 0, "|FONT"};
    const unsigned faces = f.U16();
    const unsigned descriptors = f.U16();
    const unsigned facesAt = f.U16();
    const unsigned descriptorsAt = f.U16();
    // Rules out a division by zero and a wrapped subtraction in the face size. In a file from this
    // writer it is (28 - 8) / 1 = 20.
    if (faces == 0 || descriptorsAt < facesAt || facesAt < 8) Fail("|FONT: bad header");
    const unsigned faceSize = (descriptorsAt - facesAt) / faces;
    for (unsigned i = 0; i < descriptors; ++i) {
      Cursor d{font->data, font->size, descriptorsAt + std::size_t(i) * kFontDescriptorSize, "|FONT descriptor"};
      ReadFont rf;
      rf.attributes = d.U8();
      rf.halfPoints = d.U8();
      d.U8();
      const unsigned face = d.U16();
      d.Need(6);
      if (face >= faces) Fail("|FONT: face number out of range");
      Cursor n{font->data, font->size, facesAt + std::size_t(face) * faceSize, "|FONT face"};
      n.Need(faceSize);
      const char* name = reinterpret_cast<const char*>(font->data + n.at);
      // A name may fill its whole slot without a NUL, so the slot size bounds the scan.
      std::size_t length = 0;
      while (length < faceSize && name[length] != 0) ++length;
      rf.face.assign(name, length);
      out.fonts.push_back(rf);
    }
  }

  const auto topic = file("|TOPIC");
  if (!topic) Fail("no |TOPIC");
  ReadTopics(*topic, out);

  if (const auto context = file("|CONTEXT")) {
    ReadBTree(*context, "|CONTEXT", [&](Cursor& c) {
      const std::uint32_t hash = c.U32();
      out.contexts[hash] = c.U32();
    });
  }
  if (const auto titles = file("|TTLBTREE")) {
    ReadBTree(*titles, "|TTLBTREE", [&](Cursor& c) {
      const std::uint32_t offset = c.U32();
      out.titles[offset] = c.StringZ();
    });
  }
  const auto keywordTree = file("|KWBTREE");
  const auto keywordData = file("|KWDATA");
  if (keywordTree && keywordData) {
    // An entry holds a count and a byte offset into |KWDATA, where that many TOPICOFFSETs lie in a
    // row. Both files are needed to resolve a keyword.
    ReadBTree(*keywordTree, "|KWBTREE", [&](Cursor& c) {
      std::string keyword = c.StringZ();
      const unsigned count = c.U16();
      const std::uint32_t at = c.U32();
      Cursor d{keywordData->data, keywordData->size, at, "|KWDATA"};
      if (at > keywordData->size) Fail("|KWDATA: offset out of range");
      d.Need(std::size_t(count) * 4);
      auto& offsets = out.keywords[keyword];
      for (unsigned i = 0; i < count; ++i) offsets.push_back(d.U32());
    });
  }
  return out;
}
