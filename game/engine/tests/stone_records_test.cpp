/*
 * Checks the global array of stone records that accompanies the board: clearing it, finding a
 * stone by location and raising a record to the end.
 */
#include <gtest/gtest.h>

#include "game/engine/clear_board.h"
#include "game/engine/random_range.h"
#include "game/engine/tests/engine_test_support.h"

TEST(EngineStoneRecords, ClearBoardEmptiesEverythingAndDrawsOneLookPerRecord) {
  Board board = MakeBoard({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0});
  PlaceRecordsFor(board);
  randSeed = 1;
  ClearBoard(board);
  EXPECT_EQ(board, Board{});
  // The same seed replays ClearBoard's draws, so an extra draw or another order would show.
  randSeed = 1;
  for (const StoneRecord& stone : stones) {
    EXPECT_EQ(stone.location, kStoneNowhere);
    EXPECT_EQ(stone.look, RandomRange(0, 8));
  }
  EXPECT_EQ(FirstStoneAt(board, 0), -1);
}

TEST(EngineStoneRecords, FirstStoneAtIsTheLowestIndexAndRaisingKeepsTheOrder) {
  for (int i = 0; i < kStoneCount; ++i) {
    // The look doubles as a tag for the record's starting index.
    stones[i] = StoneRecord{static_cast<std::int16_t>(i % 3), static_cast<std::int16_t>(i), 0, 0};
  }
  const Board board{};
  EXPECT_EQ(FirstStoneAt(board, 2), 2);
  EXPECT_EQ(RaiseStoneRecord(2, 7), 47);
  EXPECT_EQ(stones[47].look, 2);
  EXPECT_EQ(stones[47].location, 7);
  EXPECT_EQ(stones[2].look, 3);  // the records above moved down one place
  EXPECT_EQ(stones[46].look, 47);
  // Formerly index 5, the next record at location 2.
  EXPECT_EQ(FirstStoneAt(board, 2), 4);
  EXPECT_EQ(FirstStoneAt(board, 7), 47);
}
