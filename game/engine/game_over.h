// The end of a game and its final collection.
#pragma once

#include <cstdint>

#include "game/engine/board.h"

// rest0 and rest1 receive the stones on each side (always). When a side is empty, no pit holds more than
// one stone, or a store exceeds 24, each side's stones go to its own store, the pits are emptied, winner
// becomes 0, 1 or kNoWinner (draw) and the result is true. Otherwise the board is left alone.
bool CheckGameOver(Board& board, std::uint8_t& winner, std::int16_t& rest0, std::int16_t& rest1);
