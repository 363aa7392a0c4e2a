// Clearing the board draws the 48 stones' looks in order, whoever shows them.
#include "game/engine/clear_board.h"

#include <gtest/gtest.h>

#include "game/engine/random_range.h"
#include "memory_resources/random/random.h"

TEST(EngineClearBoard, EmptiesTheBoardAndDrawsOneLookPerStone) {
  Board board{};
  board.fill(4);
  StoneLooks looks{};
  randSeed = 77;
  ClearBoard(board, looks);
  EXPECT_EQ(board, Board{});
  const std::int32_t after = randSeed;
  randSeed = 77;
  for (std::int16_t look : looks) {
    EXPECT_EQ(look, RandomRange(0, 8));
    EXPECT_GE(look, 0);
    EXPECT_LT(look, 8);
  }
  EXPECT_EQ(randSeed, after);  // exactly one draw a stone
}
