// A plain minimax of the Expert search's valuation, move by move through the game's own PlayMove:
// no pruning, no table, no ordering. The yardstick the Expert search must agree with.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/board.h"

struct ReferenceValue {
  int value;
  bool reachedHorizon;  // false: the value is the game's, no line stopped short of the end or repeated
};

// The value for `side` to move searched `depth` plies under `rulesValue`: the current store difference at
// the horizon and at a position repeated on the line with no capture since, the final store difference
// (each side taking its own pits) where the game ends, and a pass for a relay side that has no move.
// With countPits the horizon counts also the stones in each side's pits for that side.
ReferenceValue ReferenceSearch(std::int16_t rulesValue, int side, const Board& board, int depth,
                               bool countPits = false);
