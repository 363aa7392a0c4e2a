// Playing a move: sowing and capturing under the standard and the relay rules.
#pragma once

#include <cstdint>

#include "game/engine/board.h"

// Each returns false, with the board untouched, when the move is illegal (or side or pitInSide is out of
// range), and otherwise plays it and returns true. With `animate` the animation hooks are called at
// their fixed points and do the dropping; the counts come out the same either way.
bool PlayStandardMove(std::int16_t side, Board& board, std::int16_t pitInSide, bool animate);
bool PlayRelayMove(std::int16_t side, Board& board, std::int16_t pitInSide, bool animate);
// The standard move when `rules` is 0, the relay move for any other value.
bool PlayMove(std::int16_t side, Board& board, std::int16_t pitInSide, bool animate);
