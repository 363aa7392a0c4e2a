// Where stones go: stores in a row at their right end, pits at free random places near the centre.
#include "game/stone_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/board_geometry.h"
#include "game/engine/random_range.h"
#include "game/stone_records.h"
#include "graphics/rect_math.h"
#include "memory_resources/random/random.h"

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
    const std::int32_t seed = randSeed;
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

// The end-of-game collection: pit 2 (side 0) has 3 stones and pit 8 (side 1) 2; the stores, already
// counted, hold 2 + 3 and 1 + 2. The records follow into the stores in rank order; stones still
// counted in a pit stay there.
TEST_F(StonePlacement, CollectedRecordsJoinTheirStoresInRowOrder) {
  for (int k = 0; k < 2; ++k) MoveStoneRecord(board, kStoneInStore0, 0);
  MoveStoneRecord(board, kStoneInStore1, 0);
  for (int k = 0; k < 3; ++k) MoveStoneRecord(board, 2, 0);
  for (int k = 0; k < 2; ++k) MoveStoneRecord(board, 8, 0);
  MoveStoneRecord(board, 5, 0);  // still counted in its pit
  // The collection as the rules make it: counts only.
  board[kStoreOfSide0] = std::uint8_t(board[kStoreOfSide0] + 3);
  board[kStoreOfSide1] = std::uint8_t(board[kStoreOfSide1] + 2);
  board[2] = board[8] = 0;

  EXPECT_EQ(CollectStoneRecords(board), 5);
  EXPECT_EQ(board[kStoreOfSide0], 5);
  EXPECT_EQ(board[kStoreOfSide1], 3);
  int inStore0 = 0, inStore1 = 0, inPit5 = 0;
  std::vector<int> hs0;
  for (const StoneRecord& s : stones) {
    EXPECT_TRUE(s.location != 2 && s.location != 8);
    if (s.location == kStoneInStore0) ++inStore0, hs0.push_back(s.h);
    if (s.location == kStoneInStore1) ++inStore1;
    if (s.location == 5) ++inPit5;
  }
  EXPECT_EQ(inStore0, 5);
  EXPECT_EQ(inStore1, 3);
  EXPECT_EQ(inPit5, 1);
  // Each record of the store's row at its own place: a stone 24 further right for each rank.
  std::sort(hs0.begin(), hs0.end());
  for (std::size_t k = 1; k < hs0.size(); ++k) EXPECT_EQ(hs0[k] - hs0[k - 1], 24);
  EXPECT_EQ(CollectStoneRecords(board), 0);  // nothing left to move
}

}  // namespace
