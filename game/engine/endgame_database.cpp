/*
 * Moves endgame tables between memory and disk and finds a position's place in one. Saving hashes
 * the values, packs hash and sizes into the header and writes both to a temporary file that then
 * takes the final name. Loading runs the other way and trusts nothing early: the header must agree
 * with the file's length before memory is taken for the values, and the hash and the range of each
 * value must hold before a database object is made. Failures come back as a message in `error`.
 */
#include "game/engine/endgame_database.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "game/engine/endgame_index.h"

namespace {

constexpr char kMagic[8] = {'T', 'O', 'L', 'K', 'A', 'E', 'G', 'B'};

// Starts at the highest byte and shifts it up as lower ones join, so the result does not depend on
// the machine's byte order: bytes 1, 2 give 2, then 2 * 256 + 1 = 513.
std::uint64_t ReadLittle(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    v = v << 8 | p[i];
  }
  return v;
}

void WriteLittle(std::uint8_t* p, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    p[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
}

// unique_ptr calls this only for a non-null pointer, so a failed fopen needs no special care.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// The length test comes first because the later ones read fixed offsets up to byte 31. `header`
// may already be filled in when one of the last two checks fails, so use it only after true.
bool ReadEndgameHeader(const std::uint8_t* data, size_t size, EndgameHeader& header, std::string& error) {
  if (size < kEndgameHeaderSize) {
    error = "too short for an endgame database header";
    return false;
  }
  if (std::memcmp(data, kMagic, sizeof kMagic) != 0) {
    error = "not an endgame database";
    return false;
  }
  const std::uint64_t version = ReadLittle(data + 8, 4);
  if (version != kEndgameFormatVersion) {
    error = "endgame database of format version " + std::to_string(version) + ", not " +
            std::to_string(kEndgameFormatVersion);
    return false;
  }
  if (data[12] > 1) {
    error = "endgame database of unknown rules " + std::to_string(data[12]);
    return false;
  }
  // Must precede the EndgameTableEntries call below, which then gets a stone count of at most
  // kEndgameMaxStones.
  if (data[13] > kEndgameMaxStones) {
    error =
        "endgame database of " + std::to_string(data[13]) + " stones, more than " + std::to_string(kEndgameMaxStones);
    return false;
  }
  if (data[14] != 0 || data[15] != 0) {
    error = "endgame database header with reserved bytes set";
    return false;
  }
  header.rules = data[12];
  header.stones = data[13];
  header.valueBytes = ReadLittle(data + 16, 8);
  header.checksum = ReadLittle(data + 24, 8);
  if (header.valueBytes != EndgameTableEntries(header.stones)) {
    error = "endgame database header names " + std::to_string(header.valueBytes) + " values where " +
            std::to_string(header.stones) + " stones need " + std::to_string(EndgameTableEntries(header.stones));
    return false;
  }
  // The subtraction cannot wrap, since `size` was found to be at least the header's size at the
  // top.
  if (size - kEndgameHeaderSize != header.valueBytes) {
    error = "endgame database of " + std::to_string(size) + " bytes where its header needs " +
            std::to_string(header.valueBytes + kEndgameHeaderSize) + " (truncated or padded)";
    return false;
  }
  return true;
}

void WriteEndgameHeader(const EndgameHeader& header, std::uint8_t out[kEndgameHeaderSize]) {
  std::memcpy(out, kMagic, sizeof kMagic);
  WriteLittle(out + 8, kEndgameFormatVersion, 4);
  out[12] = static_cast<std::uint8_t>(header.rules != 0 ? 1 : 0);
  out[13] = static_cast<std::uint8_t>(header.stones);
  out[14] = 0;
  out[15] = 0;
  WriteLittle(out + 16, header.valueBytes, 8);
  WriteLittle(out + 24, header.checksum, 8);
}

std::uint64_t EndgameChecksum(const std::int8_t* values, size_t size) {
  constexpr std::uint64_t kPrime = 0x100000001B3ull;
  std::uint64_t h = 0xCBF29CE484222325ull;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, values + i, 8);
    h = (h ^ word) * kPrime;
    // Multiplying carries differences only towards higher bits; this shift brings the high bits
    // back down so they affect the low ones too.
    h ^= h >> 29;
  }
  // Takes the last 0 to 7 values singly: 20 values make two words and four single steps. The
  // unsigned cast keeps a negative gain to its one byte, -1 entering as 255 and not as 64 set
  // bits.
  for (; i < size; ++i) {
    h = (h ^ static_cast<std::uint8_t>(values[i])) * kPrime;
  }
  return h;
}

// `values` must hold EndgameTableEntries(stones) gains in index order: Probe reads its entry
// without a bounds check.
EndgameDatabase::EndgameDatabase(std::int16_t rules, int stones, std::vector<std::int8_t> values)
    : rules_(rules != 0 ? 1 : 0), stones_(stones), values_(std::move(values)) {}

std::uint64_t EndgameDatabase::Entry(const FastBoard& board, int side, int stones, int moverStore) {
  std::uint8_t pits[12];
  for (int k = 0; k < 12; ++k) {
    // The mover's row first: side 1 to move is looked up as its mirror.
    const int cell = side == 0 ? k : (k + 6) % 12;
    pits[k] = static_cast<std::uint8_t>(CountAt(board, cell));
  }
  return EndgameEntry(stones, moverStore, RankPits(pits, stones));
}

bool SaveEndgameDatabase(const EndgameDatabase& database, const std::string& path, std::string& error) {
  EndgameHeader header;
  header.rules = database.Rules();
  header.stones = database.Stones();
  header.valueBytes = database.Values().size();
  header.checksum = EndgameChecksum(database.Values().data(), database.Values().size());
  std::uint8_t bytes[kEndgameHeaderSize];
  WriteEndgameHeader(header, bytes);
  // Written beside the final name and renamed over it, so a reader never sees half a file.
  const std::string temporary = path + ".part";
  File file(std::fopen(temporary.c_str(), "wb"));
  if (!file) {
    error = "cannot create " + temporary;
    return false;
  }
  const bool written =
      std::fwrite(bytes, 1, sizeof bytes, file.get()) == sizeof bytes &&
      std::fwrite(database.Values().data(), 1, database.Values().size(), file.get()) == database.Values().size();
  // Closing flushes what is still buffered, so a full disk may show only here. release() gives up
  // ownership first, or FileCloser would close the file a second time.
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) {
    std::remove(temporary.c_str());
    error = "cannot write " + temporary + " completely (disk full?)";
    return false;
  }
  // On some platforms rename refuses to replace an existing file, so the old one goes first; its
  // absence is no error.
  std::remove(path.c_str());
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    error = "cannot rename " + temporary + " to " + path;
    return false;
  }
  return true;
}

std::unique_ptr<EndgameDatabase> LoadEndgameDatabase(const std::string& path, std::int16_t rules, int stones,
                                                     std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open " + path;
    return nullptr;
  }
  std::uint8_t head[kEndgameHeaderSize];
  const size_t got = std::fread(head, 1, sizeof head, file.get());
  if (std::fseek(file.get(), 0, SEEK_END) != 0) {
    error = "cannot read " + path;
    return nullptr;
  }
  const long length = std::ftell(file.get());
  if (length < 0) {
    error = "cannot read " + path;
    return nullptr;
  }
  EndgameHeader header;
  std::string why;
  // A short read passes the bytes actually got, so a 10-byte file is refused for its length before
  // the unfilled part of `head` is looked at. Otherwise the whole file's length is passed, to be
  // held against the header.
  if (!ReadEndgameHeader(head, got < sizeof head ? got : static_cast<size_t>(length), header, why)) {
    error = path + ": " + why;
    return nullptr;
  }
  if (header.rules != (rules != 0 ? 1 : 0)) {
    error = path + ": endgame database of the " + (header.rules != 0 ? "relay" : "standard") + " rules, not the " +
            (rules != 0 ? "relay" : "standard");
    return nullptr;
  }
  if (stones >= 0 && header.stones != stones) {
    error = path + ": endgame database of " + std::to_string(header.stones) + " stones, not " + std::to_string(stones);
    return nullptr;
  }
  // The size is bounded by now: the header check tied it to both the stone count and the file's
  // real length.
  std::vector<std::int8_t> values(static_cast<size_t>(header.valueBytes));
  if (std::fseek(file.get(), static_cast<long>(kEndgameHeaderSize), SEEK_SET) != 0 ||
      std::fread(values.data(), 1, values.size(), file.get()) != values.size()) {
    error = path + ": cannot read the endgame database's values";
    return nullptr;
  }
  if (EndgameChecksum(values.data(), values.size()) != header.checksum) {
    error = path + ": endgame database damaged (checksum mismatch)";
    return nullptr;
  }
  // A gain in a slice of n stones lies within -n to n: anything else would mislead the search.
  for (int n = 0; n <= header.stones; ++n) {
    // Slice n runs from its own offset up to the next slice's. With n = 3, gains -3 to 3 pass and
    // 4 is refused; with n = 0 only 0 passes.
    for (std::uint64_t e = SliceOffset(n); e < SliceOffset(n + 1); ++e) {
      if (values[static_cast<size_t>(e)] < -n || values[static_cast<size_t>(e)] > n) {
        error = path + ": endgame database holds a value out of range";
        return nullptr;
      }
    }
  }
  return std::make_unique<EndgameDatabase>(header.rules, header.stones, std::move(values));
}
