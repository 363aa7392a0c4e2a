#include "game/engine/clear_board.h"

#include "game/engine/random_range.h"
#include "game/engine/stone_records.h"

void ClearBoard(Board& board) {
  board.fill(0);
  for (StoneRecord& stone : stones) {
    stone.location = kStoneNowhere;
    stone.look = RandomRange(0, 8);
  }
}
