/*
 * Zeroes all fourteen counts, then draws one look per stone.
 */
#include "game/engine/clear_board.h"

#include "game/engine/random_range.h"

void ClearBoard(Board& board, StoneLooks& looks) {
  board.fill(0);
  for (std::int16_t& look : looks) {
    look = RandomRange(0, 8);
  }
}
