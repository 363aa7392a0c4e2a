// Zobrist hashing of positions: one random 64-bit word per (cell, count) and one for side 1 to move,
// XORed together. The words come from a fixed generator, so keys are the same in every run.
#pragma once

#include <cstdint>

#include "game/engine/fast_board.h"

struct ZobristTable {
  std::uint64_t cell[14][kStoneCount + 1];
  std::uint64_t side1ToMove;
};

extern const ZobristTable kZobrist;

inline std::uint64_t ZobristKey(const FastBoard& b, int side) {
  std::uint64_t key = side != 0 ? kZobrist.side1ToMove : 0;
  for (int k = 0; k < 8; ++k) {
    key ^= kZobrist.cell[k][(b.lo >> (8 * k)) & 0xFF];
  }
  for (int k = 0; k < 6; ++k) {
    key ^= kZobrist.cell[8 + k][(b.hi >> (8 * k)) & 0xFF];
  }
  return key;
}
