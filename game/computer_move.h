// The computer's choice of move at the playing level.
#pragma once

#include <cstdint>

#include "game/engine/board.h"

// levelIndex 0 to 3 (or any value outside 0 to 4): the fixed-depth Search to searchDepth; 4: the
// Expert level's timed search. The pit in the side, or -1 when the side has no move. searchStartTicks
// tells afterwards when the search started.
std::int16_t ComputerMove(std::int16_t side, const Board& board);
