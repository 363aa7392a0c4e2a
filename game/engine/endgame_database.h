// The endgame database: the exact value of every position with up to `stones` stones in the pits, for
// one rule set, read by the Expert search at its leaves. A value is what the side to move gains from
// here on with best play by both sides: the final store difference minus the current one (play that
// would go round for ever gains nothing). One signed byte a position, laid out by endgame_index.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/fast_board.h"

// The file: a header of 32 bytes, little-endian, then the values.
//   0  8  magic "TOLKAEGB"
//   8  4  format version (1)
//  12  1  rules (0 standard, 1 relay)
//  13  1  stones: the most stones in the pits the table holds
//  14  2  0
//  16  8  bytes of values that follow (EndgameTableEntries(stones))
//  24  8  checksum of the values (EndgameChecksum)
constexpr size_t kEndgameHeaderSize = 32;
constexpr std::uint32_t kEndgameFormatVersion = 1;

struct EndgameHeader {
  std::int16_t rules = 0;
  int stones = 0;
  std::uint64_t valueBytes = 0;
  std::uint64_t checksum = 0;
};

// Reads and checks a header against the file's length: false with a message in `error` when the data
// is short, of another kind or version, of unknown rules, of too many stones, or not the length its
// stone count needs.
bool ReadEndgameHeader(const std::uint8_t* data, size_t size, EndgameHeader& header, std::string& error);
void WriteEndgameHeader(const EndgameHeader& header, std::uint8_t out[kEndgameHeaderSize]);

// A 64-bit checksum of the values (FNV-1a over 8-byte words, then the tail).
std::uint64_t EndgameChecksum(const std::int8_t* values, size_t size);

class EndgameDatabase {
 public:
  EndgameDatabase(std::int16_t rules, int stones, std::vector<std::int8_t> values);

  std::int16_t Rules() const { return rules_; }
  int Stones() const { return stones_; }
  const std::vector<std::int8_t>& Values() const { return values_; }

  // The gain of the side to move, when the position is in the table: at most Stones() stones in the
  // pits, 48 in all, and the game not over (both stores 24 or less).
  bool Probe(const FastBoard& board, int side, int& gain) const {
    const FastGameEnd rest = TestFastGameOver(board);
    const int stones = rest.rest0 + rest.rest1;
    if (stones > stones_) {
      return false;
    }
    const int mover = StoreCount(board, side);
    const int other = StoreCount(board, 1 - side);
    if (mover > 24 || other > 24 || mover + other + stones != 48) {
      return false;
    }
    // The table holds signed gains.
    // NOLINTNEXTLINE(bugprone-signed-char-misuse)
    gain = static_cast<int>(values_[static_cast<size_t>(Entry(board, side, stones, mover))]);
    return true;
  }

 private:
  static std::uint64_t Entry(const FastBoard& board, int side, int stones, int moverStore);

  std::int16_t rules_;
  int stones_;
  std::vector<std::int8_t> values_;
};

// Writes the table with its header; false with a message when the file cannot be written completely.
bool SaveEndgameDatabase(const EndgameDatabase& database, const std::string& path, std::string& error);

// Reads a table and checks it whole: header, length and checksum, the rules and stones asked for
// (`stones` < 0: any), every value within what its slice allows. Null with a message otherwise; a file
// that fails is never used.
std::unique_ptr<EndgameDatabase> LoadEndgameDatabase(const std::string& path, std::int16_t rules, int stones,
                                                     std::string& error);
