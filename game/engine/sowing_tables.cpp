/*
 * Works out, for each origin and each count from 0 to kStoneCount, how many stones every pit gains
 * and where sowing ends, packed as two words per entry.
 */
#include "game/engine/fast_board.h"

namespace {

// Sows stone by stone once, at build time, so the tables say exactly what the stone-by-stone loop does.
constexpr SowingTable MakeSowingTable(bool relay) {
  SowingTable table{};
  for (int origin = 0; origin < kPitCount; ++origin) {
    for (int n = 0; n <= kStoneCount; ++n) {
      int add[16] = {};
      int pos = origin;
      if (relay) {
        for (int k = 0; k < n; ++k) {
          ++add[pos];
          pos = (pos + 1) % kPitCount;
          if (pos == origin) {
            pos = (pos + 1) % kPitCount;
          }
        }
        // Undoes the final advance. From origin 0 with 12 stones, the last falls in 11, pos skips
        // to 1, and last becomes 0, the origin.
        pos = pos == 0 ? kPitCount - 1 : pos - 1;
      } else {
        for (int k = 0; k < n; ++k) {
          pos = (pos + 1) % kPitCount;
          if (pos == origin) {
            pos = (pos + 1) % kPitCount;
          }
          ++add[pos];
        }
      }
      // One byte per position, 0 to 7 in lo; positions 12 to 15 gain nothing.
      FastBoard words{0, 0};
      for (int k = 0; k < 8; ++k) {
        words.lo |= static_cast<std::uint64_t>(add[k]) << (8 * k);
        words.hi |= static_cast<std::uint64_t>(add[k + 8]) << (8 * k);
      }
      table.add[origin][n] = words;
      table.last[origin][n] = static_cast<std::uint8_t>(pos);
    }
  }
  return table;
}

}  // namespace

constexpr SowingTable kStandardSowing = MakeSowingTable(false);
constexpr SowingTable kRelaySowing = MakeSowingTable(true);
