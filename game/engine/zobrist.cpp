#include "game/engine/zobrist.h"

namespace {

// SplitMix64: a well-mixed, fixed sequence, computed at build time.
constexpr std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr ZobristTable MakeZobristTable() {
  ZobristTable table{};
  std::uint64_t state = 0x746F6C6B61ull;  // any fixed start
  for (auto& cell : table.cell) {
    for (std::uint64_t& word : cell) {
      word = SplitMix(state);
    }
  }
  table.side1ToMove = SplitMix(state);
  return table;
}

}  // namespace

constexpr ZobristTable kZobrist = MakeZobristTable();
