// The display's stone records: a clear sends them nowhere with the looks the rules draw, and a moved
// record goes on top.
#include "game/stone_records.h"

#include <gtest/gtest.h>

#include "game/engine/random_range.h"
#include "memory_resources/random/random.h"

TEST(EngineStoneRecords, ClearBoardEmptiesEverythingAndDrawsOneLookPerRecord) {
  Board board{};
  board.fill(4);
  for (std::int16_t i = 0; i < kStoneCount; ++i) {
    stones[i] = StoneRecord{std::int16_t(i / 4), 9, 100, 100};
  }
  randSeed = 1;
  ClearBoard(board);
  EXPECT_EQ(board, Board{});
  const std::int32_t after = randSeed;
  randSeed = 1;
  for (const StoneRecord& stone : stones) {
    EXPECT_EQ(stone.location, kStoneNowhere);
    EXPECT_EQ(stone.look, RandomRange(0, 8));
  }
  EXPECT_EQ(randSeed, after);  // 48 draws, no more
  EXPECT_EQ(FirstStoneAt(0), -1);
}

TEST(EngineStoneRecords, FirstStoneAtIsTheLowestIndexAndRaisingKeepsTheOrder) {
  for (int i = 0; i < kStoneCount; ++i) {
    stones[i] = StoneRecord{static_cast<std::int16_t>(i % 3), static_cast<std::int16_t>(i), 0, 0};
  }
  EXPECT_EQ(FirstStoneAt(2), 2);
  EXPECT_EQ(RaiseStoneRecord(2, 7), 47);
  EXPECT_EQ(stones[47].look, 2);
  EXPECT_EQ(stones[47].location, 7);
  EXPECT_EQ(stones[2].look, 3);  // the records above moved down one place
  EXPECT_EQ(stones[46].look, 47);
  EXPECT_EQ(FirstStoneAt(2), 4);
  EXPECT_EQ(FirstStoneAt(7), 47);
}
