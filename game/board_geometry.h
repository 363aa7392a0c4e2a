// Where things are in the game window (640 x 400, origin top-left): the pits, the stores, the
// message box, the count box and the landing mark, and the hit test of the mouse.
#pragma once

#include <cstdint>

#include "game/engine/board.h"
#include "graphics/quickdraw_types.h"

constexpr SInt16 kBoardWidth = 640;
constexpr SInt16 kBoardHeight = 400;
// The message box under the board; the hand never comes below its top band edge (kHandBand).
constexpr Rect kMessageBoxRect{326, 64, 390, 576};  // top, left, bottom, right
// Where the hand may be drawn in the window: below the title band, above the message box.
constexpr Rect kHandBand{32, 0, 318, 640};

// Pit 0 bottom-left to 5 bottom-right, 6 top-right to 11 top-left; 95 x 95 each.
void PitRect(std::int16_t pit, Rect* out);
// Side 0's store under the board, side 1's above it; the row grows 24 pixels to the right per stone.
void StoreRect(std::int16_t side, const Board& board, Rect* out);
// The first pit whose rectangle holds the point, else -1 (stores are never hit).
std::int16_t HitTestPit(Point where);

// The pit a move from `pit` holding n > 0 stones ends in, as the landing mark shows it: pit + n +
// n div 12 (one skip of the origin per lap), one less under the relay rules, brought below 12.
std::int16_t LandingPit(std::int16_t pit, std::int16_t count, std::int16_t rules);
// The 32 x 16 count box for the mouse at `where`: kept at v >= 80, bottom at most 270, and left of 605.
Rect CountBoxAt(Point where);
