// Drawing the board: the background composed once into backgroundBuffer, the pits with their
// stones and shadows, the stores, and the flicker-free full redraw of the game window.
#pragma once

#include <cstdint>

#include "game/engine/board.h"
#include "graphics/quickdraw_types.h"

// 640 x 400, made on the first redraw and kept for the run.
extern GrafPtr backgroundBuffer;

// Paints the background: border tiles, playing area, front strip, name plate, credit line, pits
// and end pieces. The right edge of the tiling follows mainWindow's port (640 without one).
void DrawBoardBackground(GrafPtr port);
// Makes backgroundBuffer when it does not exist yet. Without memory for it the message alert
// "Pas assez de place mémoire" is shown and the program ends; false is returned when the program
// goes on anyway (an end routine that returns, as in tests).
bool EnsureBackgroundBuffer();
// Frees backgroundBuffer (tests, and a run that changes the art).
void DisposeBackgroundBuffer();

// The background under the region's bounding box, then every pit meeting it with its stones on
// liveBoard, drawn into port clipped to the region.
void DrawBoardRegion(GrafPtr port, RgnHandle region);
// One pit from the background with its board[pit] first stones.
void DrawPit(GrafPtr port, const Board& board, std::int16_t pit);
// The shadows, then the stones, of the records at location whose rank there is `first` or more.
void DrawStonesAt(GrafPtr port, std::int16_t location, std::int16_t first);
// Shadow and stone of one record.
void DrawStoneRecord(std::int16_t stone);
// The whole board: DrawBoardRegion over the port's visible region, then both stores from 0.
void DrawWholeBoard(GrafPtr port);
// The whole game window, composed offscreen and copied in one transfer (drawn straight into the
// window, with flicker, when there is no memory for the offscreen port). A hand that is out
// stays drawn.
void RedrawBoard();
