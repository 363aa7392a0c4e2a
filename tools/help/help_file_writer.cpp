/*
 * Turns a HelpDocument into the bytes of a help file. Context names are hashed first, because
 * jumps are stored as hashes. The topics then become one flat list of links, which TopicFile
 * places in blocks; that step settles the offsets that |SYSTEM, |CONTEXT and the title and keyword
 * indexes store, so those are built after it. The internal files are appended behind a 16-byte
 * header, followed by the directory, which needs their positions, and the header is filled in
 * last.
 */
#include "tools/help/help_file_writer.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

#include "tools/help/btree_writer.h"
#include "tools/help/context_hash.h"
#include "tools/help/help_file_format.h"

using namespace hlp;

namespace {

// ---- Compressed numbers of display records ----------------------------------------------------

void PutCompressedUnsigned16(HelpBytes& out, unsigned value) {
  // Below 0x80 the value takes one even byte, otherwise two with the low bit set as a mark. Two
  // bytes carry 15 bits, so the value must stay below 0x8000. 300 becomes 0x59 0x02.
  if (value < 0x80) {
    Put8(out, value * 2);
  } else {
    Put8(out, ((value & 0x7F) << 1) | 1);
    Put8(out, value >> 7);
  }
}

void PutCompressedSigned16(HelpBytes& out, int value) {
  // One byte holds -64 to 63 and two bytes hold -16384 to 16383, each biased to be non-negative.
  // 18 becomes 82 * 2 = 0xA4, and -100 becomes 0x39 0x7F.
  if (value >= -64 && value < 64) {
    Put8(out, unsigned(value + 64) * 2);
  } else {
    const unsigned v = unsigned(value + 16384);
    Put8(out, ((v & 0x7F) << 1) | 1);
    Put8(out, v >> 7);
  }
}

void PutCompressedUnsigned32(HelpBytes& out, std::uint32_t value) {
  // The same scheme in 16-bit words, good for values below 2^31. 40000 becomes 0x3881 and 0x0001.
  if (value < 0x8000) {
    Put16(out, value * 2);
  } else {
    Put16(out, ((value & 0x7FFF) << 1) | 1);
    Put16(out, value >> 15);
  }
}

// ---- Display records ----------------------------------------------------------------------------

// A display record's two halves built together: every command is followed by the text shown
// after it, and the texts are NUL-separated in LinkData2.
struct DisplayRecordBuilder {
  HelpBytes commands;
  HelpBytes texts;
  void Text(const std::string& s) { texts.insert(texts.end(), s.begin(), s.end()); }
  // The NUL ends the text written before this command, so a command with no text before it leaves
  // an empty string. This keeps one string per command.
  void Command(std::initializer_list<std::uint8_t> bytes) {
    commands.insert(commands.end(), bytes);
    texts.push_back(0);
  }
};

struct Link {
  std::uint8_t type = 0;
  HelpBytes data1;  // after the 21-byte link header
  HelpBytes data2;
  // Stays -1 for display records and for the closing link, which TopicFile and the offset list
  // pass over.
  int topic = -1;  // the topic a header starts
  // Set by the layout.
  std::size_t position = 0;  // in the blocks' data, block headers left out
  std::uint32_t topicOffset = 0;
};

unsigned FontOf(const HelpRun& run, unsigned base) {
  // Titles and headings keep one font throughout, so a run's own bold or italic has no effect in
  // them.
  if (base == kFontTitle || base == kFontHeading) return base;
  if (run.bold && run.italic) return kFontBoldItalic;
  if (run.bold) return kFontBold;
  if (run.italic) return kFontItalic;
  return kFontText;
}

Link DisplayRecord(const std::vector<HelpRun>& runs, unsigned baseFont, unsigned bits, int spacingAbove,
                   int spacingBelow, int leftIndent, const std::map<std::string, std::uint32_t>& hashes) {
  DisplayRecordBuilder b;
  // Matches no real font number, so the first run sets its font; later runs do so on a change.
  unsigned font = ~0u;
  for (const HelpRun& run : runs) {
    // Texts are split at NULs, so one inside a run would shift all later texts against their
    // commands.
    if (run.text.find('\0') != std::string::npos) throw HelpWriteError("help text holds a NUL character");
    const unsigned wanted = FontOf(run, baseFont);
    if (wanted != font) {
      b.Command({kCommandFont, std::uint8_t(wanted), std::uint8_t(wanted >> 8)});
      font = wanted;
    }
    if (!run.jumpTo.empty()) {
      // hashes must already hold every topic, or a jump to a later topic would be refused as
      // unknown.
      const auto target = hashes.find(run.jumpTo);
      if (target == hashes.end()) throw HelpWriteError("a jump to the unknown topic '" + run.jumpTo + "'");
      const std::uint32_t h = target->second;
      b.Command({kCommandJump, std::uint8_t(h), std::uint8_t(h >> 8), std::uint8_t(h >> 16), std::uint8_t(h >> 24)});
      b.Text(run.text);
      b.Command({kCommandEndOfHotspot});
    } else {
      b.Text(run.text);
    }
  }
  b.Command({kCommandEndOfParagraph});
  // The end command needs its own string as well. One plain run "Hi" gives the texts NUL, Hi, NUL,
  // NUL: five bytes for the font, end-of-paragraph and end commands.
  b.commands.push_back(kCommandEnd);
  b.texts.push_back(0);

  Link link;
  link.type = kRecordDisplay;
  HelpBytes& d = link.data1;
  // TopicLength is stored as a compressed 16-bit number, which has room for 15 bits.
  if (b.texts.size() >= 0x8000) throw HelpWriteError("a paragraph longer than 32767 bytes");
  PutCompressedUnsigned32(d, std::uint32_t(b.texts.size()));  // TopicSize
  PutCompressedUnsigned16(d, unsigned(b.texts.size()));       // TopicLength: the characters it adds
  Put8(d, 0);
  Put8(d, 0x80);
  Put16(d, 0);  // id
  Put16(d, bits);
  // These numbers carry no tags: a reader matches them to the set bits from low to high, so they
  // must be written in that order.
  if (bits & kParagraphSpacingAbove) PutCompressedSigned16(d, spacingAbove);
  if (bits & kParagraphSpacingBelow) PutCompressedSigned16(d, spacingBelow);
  if (bits & kParagraphLeftIndent) PutCompressedSigned16(d, leftIndent);
  Append(d, b.commands);
  link.data2 = std::move(b.texts);
  return link;
}

Link ParagraphRecord(const HelpParagraph& p, const std::map<std::string, std::uint32_t>& hashes) {
  const std::vector<HelpRun> runs = DisplayedRuns(p);
  // The zeros passed for a spacing or indent whose bit is not set are placeholders and are not
  // written.
  switch (p.kind) {
    case HelpParagraphKind::Heading:
      return DisplayRecord(runs, kFontHeading, kParagraphSpacingAbove | kParagraphSpacingBelow, 12, 3, 0, hashes);
    case HelpParagraphKind::Bullet:
    case HelpParagraphKind::Numbered:
      return DisplayRecord(runs, kFontText, kParagraphSpacingBelow | kParagraphLeftIndent, 0, 3, 18, hashes);
    case HelpParagraphKind::Body:
      break;
  }
  return DisplayRecord(runs, kFontText, kParagraphSpacingBelow, 0, 6, 0, hashes);
}

// ---- |TOPIC -------------------------------------------------------------------------------------

// A TOPICPOS: the block number above the low 14 bits, the offset within the block (its header
// counted) below. (Readers such as Wine's viewer take this split for uncompressed files too.)
std::uint32_t TopicPos(std::size_t position) {
  const std::size_t block = position / kTopicBlockData, within = position % kTopicBlockData;
  // Position 5000 is block 1, offset 916, which gives 0x4000 + 12 + 916 = 17312.
  return std::uint32_t(block << kTopicPosBlockShift | (kTopicBlockHeader + within));
}

std::uint32_t LinkBlockSize(const Link& l) { return std::uint32_t(kTopicLinkHeader + l.data1.size() + l.data2.size()); }

// Places the links in the blocks' data: a link header and its LinkData1 never straddle a block
// (LinkData2, the text, may run on), and every link gets its TOPICOFFSET.
std::size_t LayOut(std::vector<Link>& links) {
  std::size_t at = 0;
  std::size_t block = 0;
  std::uint32_t characters = 0;  // counted from the first link that starts in the block
  for (Link& l : links) {
    const std::size_t fixed = kTopicLinkHeader + l.data1.size();
    if (fixed > kTopicBlockData) throw HelpWriteError("a paragraph's formatting does not fit a topic block");
    // Skips to the next block when the fixed part would cross the boundary. At 4000 with 100 fixed
    // bytes the link moves to 4084, and the gap stays zero-filled.
    if (at % kTopicBlockData + fixed > kTopicBlockData) at += kTopicBlockData - at % kTopicBlockData;
    if (at / kTopicBlockData != block) {
      block = at / kTopicBlockData;
      characters = 0;
    }
    l.position = at;
    // Text that runs on into the next block still counts in the block where its link starts, since
    // the count restarts with the first link placed there.
    l.topicOffset = std::uint32_t(block) * kTopicOffsetBlock + characters;
    if (l.type == kRecordDisplay) characters += std::uint32_t(l.data2.size());
    at += LinkBlockSize(l);
  }
  return at;
}

HelpBytes TopicFile(std::vector<Link>& links) {
  const std::size_t dataSize = LayOut(links);
  // TOPICOFFSET multiplies the block number by 0x8000, which leaves 17 bits for it in a 32-bit
  // value.
  if (dataSize / kTopicBlockData >= 0x20000) throw HelpWriteError("the help text is too long");

  // The topic headers' fields that name other links.
  for (std::size_t i = 0; i < links.size(); ++i) {
    Link& l = links[i];
    if (l.type != kRecordTopicHeader || l.topic < 0) continue;
    std::uint32_t size = 0;
    std::size_t j = i;
    // Adds up the links from this header to the one before the next header, leaving j on that
    // header. The closing link is a header too, so it ends the last topic and becomes its next
    // topic.
    for (; j < links.size() && (j == i || links[j].type != kRecordTopicHeader); ++j) size += LinkBlockSize(links[j]);
    const std::uint32_t scroll = i + 1 < j ? TopicPos(links[i + 1].position) : 0xFFFFFFFFu;
    const std::uint32_t next = j < links.size() ? TopicPos(links[j].position) : 0xFFFFFFFFu;
    // Offsets 0, 20 and 24 are the first, sixth and seventh longs written by TopicHeaderRecord.
    // Patching in place keeps the sizes, so the layout stays valid.
    Patch32(l.data1, 0, size);
    Patch32(l.data1, 20, scroll);
    Patch32(l.data1, 24, next);
  }

  HelpBytes data(dataSize, 0);
  for (std::size_t i = 0; i < links.size(); ++i) {
    const Link& l = links[i];
    HelpBytes h;
    Put32(h, LinkBlockSize(l));
    // The length of the text once expanded; with no phrase compression it equals the stored
    // length, which the reader checks.
    Put32(h, std::uint32_t(l.data2.size()));
    // Neighbours are given as TOPICPOS values, with 0xFFFFFFFF at both ends of the chain. The
    // reader stops at that value.
    Put32(h, i == 0 ? 0xFFFFFFFFu : TopicPos(links[i - 1].position));
    Put32(h, i + 1 == links.size() ? 0xFFFFFFFFu : TopicPos(links[i + 1].position));
    Put32(h, std::uint32_t(kTopicLinkHeader + l.data1.size()));
    Put8(h, l.type);
    Append(h, l.data1);
    Append(h, l.data2);
    std::copy(h.begin(), h.end(), data.begin() + std::ptrdiff_t(l.position));
  }

  HelpBytes out;
  const std::size_t blocks = (dataSize + kTopicBlockData - 1) / kTopicBlockData;
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t start = b * kTopicBlockData;
    const std::size_t end = std::min(dataSize, start + kTopicBlockData);
    // A block's header names the last link and the last topic header that start before the block,
    // and the first link that starts in it. A block filled wholly by running text has no first
    // link and keeps 0xFFFFFFFF.
    std::uint32_t lastLink = 0xFFFFFFFFu, firstLink = 0xFFFFFFFFu, lastHeader = 0xFFFFFFFFu;
    // The links are in rising position, so the last assignment leaves the nearest earlier one.
    for (const Link& l : links) {
      if (l.position < start) {
        lastLink = TopicPos(l.position);
        if (l.type == kRecordTopicHeader) lastHeader = TopicPos(l.position);
      } else if (l.position < end && firstLink == 0xFFFFFFFFu) {
        firstLink = TopicPos(l.position);
      }
    }
    Put32(out, lastLink);
    Put32(out, firstLink);
    Put32(out, lastHeader);
    // The last block is written without padding, so the file may end inside it.
    out.insert(out.end(), data.begin() + std::ptrdiff_t(start), data.begin() + std::ptrdiff_t(end));
  }
  return out;
}

Link TopicHeaderRecord(int topic, const std::string& title) {
  Link l;
  l.type = kRecordTopicHeader;
  l.topic = topic;
  Put32(l.data1, 0);            // BlockSize, set by the layout
  Put32(l.data1, 0xFFFFFFFFu);  // BrowseBck: no browse sequence
  Put32(l.data1, 0xFFFFFFFFu);  // BrowseFor
  // The closing link's -1 is stored as 0xFFFFFFFF.
  Put32(l.data1, std::uint32_t(topic));
  Put32(l.data1, 0xFFFFFFFFu);  // NonScroll: none
  Put32(l.data1, 0);            // Scroll, set by the layout
  Put32(l.data1, 0);            // NextTopic, set by the layout
  if (title.find('\0') != std::string::npos) throw HelpWriteError("a topic title holds a NUL character");
  PutStringZ(l.data2, title);
  return l;
}

// ---- The small internal files --------------------------------------------------------------------

HelpBytes SystemFile(const HelpDocument& d, std::uint32_t contents) {
  HelpBytes out;
  Put16(out, kSystemMagic);
  Put16(out, kVersionHc31);
  Put16(out, 1);
  Put32(out, 0);  // GenDate: none, so that a build gives the same bytes every time
  Put16(out, 0);  // Flags: |TOPIC uncompressed, 4 KB blocks
  auto record = [&](unsigned type, const HelpBytes& data) {
    Put16(out, type);
    Put16(out, unsigned(data.size()));
    Append(out, data);
  };
  HelpBytes title, copyright, start;
  PutStringZ(title, d.title);
  PutStringZ(copyright, d.copyright);
  Put32(start, contents);
  record(kSystemTitle, title);
  if (!d.copyright.empty()) record(kSystemCopyright, copyright);
  record(kSystemContents, start);
  return out;
}

struct FontSpec {
  unsigned attributes;
  unsigned halfPoints;
  std::uint8_t r, g, b;
};

// Indexed by the numbers FontOf returns, so a row moved here changes the look of existing text.
// Sizes are in half points: 20 is 10 points.
constexpr FontSpec kFonts[kFontCount] = {
    {0, 20, 0, 0, 0},                                            // text
    {hlp::kAttributeBold, 20, 0, 0, 0},                          // bold
    {hlp::kAttributeItalic, 20, 0, 0, 0},                        // italic
    {hlp::kAttributeBold | hlp::kAttributeItalic, 20, 0, 0, 0},  // bold italic
    {hlp::kAttributeBold, 28, 0x5A, 0x3A, 0x1A},                 // topic title
    {hlp::kAttributeBold, 24, 0x5A, 0x3A, 0x1A},                 // heading
};

HelpBytes FontFile() {
  HelpBytes out;
  Put16(out, 1);  // face names
  Put16(out, kFontCount);
  Put16(out, 8);
  // The face names start at 8, right after the four header words, and the descriptors at 8 + 20 =
  // 28.
  Put16(out, unsigned(8 + kFaceNameSize));
  std::string face = "Arial";
  face.resize(kFaceNameSize, '\0');
  out.insert(out.end(), face.begin(), face.end());
  for (const FontSpec& f : kFonts) {
    // Each pass must write exactly 11 bytes, the step by which the reader finds a descriptor.
    Put8(out, f.attributes);
    Put8(out, f.halfPoints);
    Put8(out, 3);  // FAM_SWISS
    Put16(out, 0);
    Put8(out, f.r);
    Put8(out, f.g);
    Put8(out, f.b);
    Put8(out, 0xFF);
    Put8(out, 0xFF);
    Put8(out, 0xFF);
  }
  return out;
}

std::string FoldCase(const std::string& s) {
  std::string out = s;
  // The cast matters for bytes from 0x80 up: tolower is undefined for a negative char.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

HelpBytes LongKey(std::uint32_t v) {
  HelpBytes b;
  Put32(b, v);
  return b;
}
HelpBytes StringKey(const std::string& s) {
  HelpBytes b;
  PutStringZ(b, s);
  return b;
}

// The keyword and title indexes: an entry too long for one of their pages is the document's fault,
// said as such, not an internal error.
HelpBytes IndexTree(const BTreeLayout& layout, const std::vector<BTreeEntry>& entries, const char* what,
                    std::vector<unsigned>* leafStarts = nullptr) {
  try {
    return WriteBTree(layout, entries, leafStarts);
  } catch (const std::length_error&) {
    throw HelpWriteError(std::string(what) + " does not fit the help file's index pages");
  }
}

}  // namespace

std::vector<HelpRun> DisplayedRuns(const HelpParagraph& paragraph) {
  std::vector<HelpRun> runs;
  // 0x95 is the bullet in code page 1252. The marker is a run of its own, so it stays plain and
  // outside any jump when the item's text is styled or linked.
  if (paragraph.kind == HelpParagraphKind::Bullet) runs.push_back({"\x95 ", false, false, {}});
  if (paragraph.kind == HelpParagraphKind::Numbered)
    runs.push_back({std::to_string(paragraph.number) + ". ", false, false, {}});
  runs.insert(runs.end(), paragraph.runs.begin(), paragraph.runs.end());
  return runs;
}

HelpBytes WriteHelpFile(const HelpDocument& document) {
  if (document.topics.empty()) throw HelpWriteError("a help file needs at least one topic");
  std::map<std::string, std::uint32_t> hashes;
  std::set<std::uint32_t> seenHashes;
  for (const HelpTopic& t : document.topics) {
    if (!IsValidContextName(t.context)) throw HelpWriteError("the context name '" + t.context + "' is not valid");
    const std::uint32_t h = ContextHash(t.context);
    // A repeated hash would give two topics the same |CONTEXT key. "Intro" and "INTRO" collide, as
    // the hash ignores case.
    if (!seenHashes.insert(h).second)
      throw HelpWriteError("the context name '" + t.context + "' is repeated or collides");
    hashes[t.context] = h;
  }

  std::vector<Link> links;
  for (std::size_t i = 0; i < document.topics.size(); ++i) {
    const HelpTopic& t = document.topics[i];
    links.push_back(TopicHeaderRecord(int(i), t.title));
    // The title is also shown as the topic's first paragraph; the header's copy is not part of the
    // displayed text.
    links.push_back(DisplayRecord({{t.title, false, false, {}}}, kFontTitle, kParagraphSpacingBelow, 0, 6, 0, hashes));
    for (const HelpParagraph& p : t.paragraphs) links.push_back(ParagraphRecord(p, hashes));
  }
  // The list ends with an empty link, which readers take as its end.
  links.push_back(TopicHeaderRecord(-1, ""));
  // TopicHeaderRecord left a NUL here, which the reader would take for an untitled topic.
  links.back().data2.clear();
  const HelpBytes topicFile = TopicFile(links);

  // Topic headers stand in the list in document order, so topicOffsets[i] belongs to
  // document.topics[i].
  std::vector<std::uint32_t> topicOffsets;
  for (const Link& l : links)
    if (l.type == kRecordTopicHeader && l.topic >= 0) topicOffsets.push_back(l.topicOffset);

  // |CONTEXT, in the order of the hashes read as signed longs.
  std::vector<std::pair<std::int32_t, std::uint32_t>> contexts;
  for (std::size_t i = 0; i < document.topics.size(); ++i)
    contexts.push_back({std::int32_t(hashes[document.topics[i].context]), topicOffsets[i]});
  // Signed order puts 0x80000001 before 1; plain unsigned order would put it after.
  std::sort(contexts.begin(), contexts.end());
  std::vector<BTreeEntry> contextEntries;
  contextEntries.reserve(contexts.size());
  for (const auto& [h, o] : contexts) contextEntries.push_back({LongKey(std::uint32_t(h)), LongKey(o)});

  std::vector<BTreeEntry> titleEntries;
  titleEntries.reserve(document.topics.size());
  // No sort is needed: offsets rise from topic to topic, because the title record of each adds at
  // least its NULs to the count.
  for (std::size_t i = 0; i < document.topics.size(); ++i)
    titleEntries.push_back({LongKey(topicOffsets[i]), StringKey(document.topics[i].title)});

  // The keyword index: each keyword once, in case-blind order, with the topics that carry it.
  std::map<std::string, std::pair<std::string, std::vector<std::uint32_t>>> keywords;
  for (std::size_t i = 0; i < document.topics.size(); ++i) {
    for (const std::string& k : document.topics[i].keywords) {
      if (k.empty() || k.find('\0') != std::string::npos) throw HelpWriteError("an empty or bad keyword");
      // "Save" and "save" share one entry, which shows the spelling met first.
      auto& entry = keywords[FoldCase(k)];
      if (entry.first.empty()) entry.first = k;
      // A keyword listed twice in one topic, perhaps in different case, points to it once.
      if (std::find(entry.second.begin(), entry.second.end(), topicOffsets[i]) == entry.second.end())
        entry.second.push_back(topicOffsets[i]);
    }
  }
  HelpBytes keywordData;
  std::vector<BTreeEntry> keywordEntries;
  for (const auto& [folded, entry] : keywords) {
    HelpBytes value;
    Put16(value, unsigned(entry.second.size()));
    // Taken before this keyword's offsets are added, so it marks their first byte. If the first
    // keyword has three topics, the second starts at 12.
    Put32(value, std::uint32_t(keywordData.size()));
    for (std::uint32_t o : entry.second) Put32(keywordData, o);
    keywordEntries.push_back({StringKey(entry.first), value});
  }
  std::vector<unsigned> leafStarts;
  const HelpBytes keywordTree = IndexTree({0x0002, 0x0800, "F24"}, keywordEntries, "a keyword", &leafStarts);
  HelpBytes keywordMap;  // where each leaf page of the keyword tree starts
  for (std::size_t i = 0; i < leafStarts.size(); ++i) {
    Put32(keywordMap, leafStarts[i]);
    Put16(keywordMap, unsigned(i));
  }

  std::map<std::string, HelpBytes> files;  // std::map keeps the directory's byte order
  files["|SYSTEM"] = SystemFile(document, topicOffsets[0]);
  files["|FONT"] = FontFile();
  files["|TOPIC"] = topicFile;
  // An entry here is two longs, far below the page size, so the error that IndexTree translates
  // cannot arise from its length.
  files["|CONTEXT"] = WriteBTree({0x0002, 0x0800, "L4"}, contextEntries);
  files["|TTLBTREE"] = IndexTree({0x0002, 0x0800, "Lz"}, titleEntries, "a topic title");
  files["|KWBTREE"] = keywordTree;
  files["|KWDATA"] = keywordData;
  files["|KWMAP"] = keywordMap;

  // Room for the header, whose four longs are patched once the directory's position and the total
  // size are known.
  HelpBytes out(16, 0);
  std::vector<BTreeEntry> directory;
  directory.reserve(files.size());
  auto putFile = [&](const HelpBytes& content) {
    // The directory stores the position of the nine-byte file header, so it is taken before
    // anything is appended.
    const std::uint32_t at = std::uint32_t(out.size());
    Put32(out, std::uint32_t(content.size() + kFileHeaderSize));
    Put32(out, std::uint32_t(content.size()));
    Put8(out, kFileFlags);
    Append(out, content);
    return at;
  };
  for (const auto& [name, content] : files) directory.push_back({StringKey(name), LongKey(putFile(content))});
  // Written after the other files because it lists their positions; it is not listed in itself,
  // and the header alone leads to it.
  const std::uint32_t directoryAt = putFile(WriteBTree({0x0402, 0x0400, "z4"}, directory));
  Patch32(out, 0, kFileMagic);
  Patch32(out, 4, directoryAt);
  Patch32(out, 8, 0xFFFFFFFFu);
  // Has to follow the last append, as it stores the size of the whole file.
  Patch32(out, 12, std::uint32_t(out.size()));
  return out;
}
