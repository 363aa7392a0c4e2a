// Emptying the board for a new game or an abandoned one.
#pragma once

#include "game/engine/board.h"

// Empties every pit and both stores and sends every stone record nowhere with a fresh random look 0 to 7
// (one RandomRange(0, 8) per record, in record order).
void ClearBoard(Board& board);
