// Where stones go: stores in a row at their right end, pits at free random places near the centre.
#include "game/stone_placement.h"

#include <gtest/gtest.h>

#include "game/board_geometry.h"
#include "game/engine/clear_board.h"
#include "game/engine/random_range.h"
#include "game/engine/stone_records.h"
#include "graphics/random/random.h"
#include "graphics/rect_math.h"

namespace {

class StonePlacement : public ::testing::Test {
 protected:
  Board board{};
  void SetUp() override {
    randSeed = 4242;
    ClearBoard(board);
  }
};

TEST_F(StonePlacement, FirstStoneInAnEmptyPitIsCentred) {
  for (std::int16_t pit = 0; pit < kPitCount; ++pit) {
    ClearBoard(board);
    const std::int16_t index = MoveStoneRecord(board, pit, 5);
    Rect r;
    PitRect(pit, &r);
    EXPECT_EQ(index, 47);
    EXPECT_EQ(board[pit], 1);
    EXPECT_EQ(stones[47].location, pit);
    EXPECT_EQ(stones[47].h, r.left + 32);
    EXPECT_EQ(stones[47].v, r.top + 32);
  }
}

TEST_F(StonePlacement, MovedRecordGoesLastAndKeepsItsLook) {
  for (int i = 0; i < kStoneCount; ++i) stones[i].look = std::int16_t(i % 8);
  const std::int16_t look3 = stones[3].look, look4 = stones[4].look;
  MoveStoneRecord(board, 7, 3);
  EXPECT_EQ(stones[47].look, look3);
  EXPECT_EQ(stones[3].look, look4);  // the later records moved down one place
}

TEST_F(StonePlacement, StoreStonesFormARowTwentyFourApart) {
  for (int k = 0; k < 25; ++k) MoveStoneRecord(board, kStoneInStore0, 0);
  EXPECT_EQ(board[kStoreOfSide0], 25);
  EXPECT_EQ(stones[47].h, 600);
  EXPECT_EQ(stones[47].v, 278);
  EXPECT_EQ(stones[46].h, 576);
  MoveStoneRecord(board, kStoneInStore1, 0);
  EXPECT_EQ(board[kStoreOfSide1], 1);
  EXPECT_EQ(stones[47].h, 24);
  EXPECT_EQ(stones[47].v, 40);
}

// A stone beside a centred one can never be free (the candidates stay within 21 pixels of the
// centre, the cores are 24 wide), so the second stone takes the farthest of all 22 candidates,
// the first of equals.
TEST_F(StonePlacement, SecondStoneTakesTheFarthestOfTwentyTwoCandidates) {
  for (int trial = 0; trial < 20; ++trial) {
    ClearBoard(board);
    MoveStoneRecord(board, 4, 0);
    Rect pit;
    PitRect(4, &pit);
    const int32_t seed = randSeed;
    int best = -1, bestH = 0, bestV = 0;
    for (int k = 0; k <= 21; ++k) {
      const int h = RandomRange(SInt16(pit.left + 32 - k), SInt16(pit.left + 33 + k));
      const int v = RandomRange(SInt16(pit.top + 32 - k), SInt16(pit.top + 33 + k));
      const int dx = std::abs(h - stones[47].h), dy = std::abs(v - stones[47].v);
      const int distance = dx > dy ? dx + dy / 2 : dy + dx / 2;
      if (distance > best) best = distance, bestH = h, bestV = v;
    }
    randSeed = seed;
    MoveStoneRecord(board, 4, 0);
    EXPECT_EQ(stones[47].h, bestH) << "trial " << trial;
    EXPECT_EQ(stones[47].v, bestV) << "trial " << trial;
    EXPECT_GT(best, 0);
  }
}

TEST_F(StonePlacement, CrowdedPitUsesTheBestCandidateInsideTheSearchSquare) {
  for (int k = 0; k < 48; ++k) MoveStoneRecord(board, 9, 0);
  EXPECT_EQ(board[9], 48);
  Rect pit;
  PitRect(9, &pit);
  for (const StoneRecord& s : stones) {
    EXPECT_EQ(s.location, 9);
    EXPECT_GE(s.h, pit.left + 32 - 21);
    EXPECT_LE(s.h, pit.left + 32 + 21);
    EXPECT_GE(s.v, pit.top + 32 - 21);
    EXPECT_LE(s.v, pit.top + 32 + 21);
  }
}

}  // namespace
