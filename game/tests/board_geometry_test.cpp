// Pit and store rectangles, the hit test, the landing pit and the count box's place.
#include "game/board_geometry.h"

#include <gtest/gtest.h>

namespace {

// Takes left, top, right, bottom, while Rect itself is filled as top, left, bottom, right.
Rect R(int left, int top, int right, int bottom) {
  return Rect{SInt16(top), SInt16(left), SInt16(bottom), SInt16(right)};
}

bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Pits are 95 x 95: 0 to 5 run rightwards along the bottom and 6 to 11 back leftwards above them,
// so pit 10 lies over pit 1.
TEST(BoardGeometry, PitsRunCounterClockwiseFromBottomLeft) {
  const struct {
    int pit;
    Rect expected;
  } cases[] = {
      {0, R(35, 175, 130, 270)}, {1, R(130, 175, 225, 270)}, {5, R(510, 175, 605, 270)},
      {6, R(510, 80, 605, 175)}, {10, R(130, 80, 225, 175)}, {11, R(35, 80, 130, 175)},
  };
  for (const auto& c : cases) {
    Rect r;
    PitRect(std::int16_t(c.pit), &r);
    EXPECT_TRUE(Same(r, c.expected)) << "pit " << c.pit;
  }
}

// The right edge is 32 + 24 for each stone: 25 stones give 632.
TEST(BoardGeometry, StoresGrowToTheRightWithTheirCount) {
  Board board{};
  board[kStoreOfSide0] = 0;
  board[kStoreOfSide1] = 25;
  Rect r;
  StoreRect(0, board, &r);
  EXPECT_TRUE(Same(r, R(0, 278, 32, 326)));
  StoreRect(1, board, &r);
  EXPECT_TRUE(Same(r, R(0, 40, 632, 88)));
}

// Left and top edges belong to a pit, right and bottom edges do not: h 130 is already pit 1, and h
// 605 is outside pit 6.
TEST(BoardGeometry, HitTestTakesTheFirstPitHoldingThePoint) {
  const struct {
    int h, v, pit;
  } cases[] = {
      {35, 175, 0}, {130, 175, 1},  {130, 174, 10}, {34, 200, -1}, {129, 269, 0},
      {604, 80, 6}, {605, 100, -1}, {300, 270, -1}, {10, 300, -1},  // in side 0's store
      {10, 60, -1},                                                 // in side 1's store
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HitTestPit(Point{SInt16(c.v), SInt16(c.h)}), c.pit) << c.h << "," << c.v;
  }
}

// Under rule set 0, 23 stones from pit 0 make one skip: 23 + 1 = 24, which is pit 0 again. Rule
// set 1 makes no skip at exactly 12, and 48 stones from pit 11 make three: 11 + 48 + 3 = 62, pit
// 2.
TEST(BoardGeometry, LandingCountsOneSkipPerTwelveStones) {
  const struct {
    int pit, count, rules, landing;
  } cases[] = {
      {0, 12, 0, 1}, {0, 23, 0, 0}, {0, 1, 0, 1},   {11, 1, 0, 0},  {5, 4, 0, 9},
      {0, 12, 1, 0}, {3, 2, 1, 4},  {10, 47, 0, 0}, {11, 48, 1, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LandingPit(std::int16_t(c.pit), std::int16_t(c.count), std::int16_t(c.rules)), c.landing)
        << "pit " << c.pit << " count " << c.count << " rules " << c.rules;
  }
}

// The box is 32 x 16, so its left stops at 605 - 32 = 573 and its top stays between 80 and 270 -
// 16 = 254.
TEST(BoardGeometry, CountBoxStaysOverTheBoard) {
  const struct {
    int h, v;
    Rect expected;
  } cases[] = {
      {100, 240, R(100, 254, 132, 270)}, {100, 60, R(100, 80, 132, 96)},    {100, 200, R(100, 200, 132, 216)},
      {590, 120, R(573, 120, 605, 136)}, {573, 120, R(573, 120, 605, 136)}, {600, 300, R(573, 254, 605, 270)},
  };
  for (const auto& c : cases) {
    // Point takes v before h, so the table's h and v are swapped here.
    EXPECT_TRUE(Same(CountBoxAt(Point{SInt16(c.v), SInt16(c.h)}), c.expected)) << c.h << "," << c.v;
  }
}

}  // namespace
