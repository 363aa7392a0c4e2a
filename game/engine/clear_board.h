// Emptying the board for a new game or an abandoned one.
#pragma once

#include <array>
#include <cstdint>

#include "game/engine/board.h"

// Which of the eight stone pictures, 0 to 7, each of the 48 stones shows, in the order of the
// display's stone records.
using StoneLooks = std::array<std::int16_t, kStoneCount>;

// Empties every pit and both stores and draws a fresh look for every stone into `looks` (one
// RandomRange(0, 8) a stone, in order). The rules have no use for the looks, but the 48 draws belong
// to the random sequence that the computer's noise and the engine's self-play follow, so every clear
// makes them, shown or not.
void ClearBoard(Board& board, StoneLooks& looks);
