// Rectangle arithmetic and the guarded coordinate sums.
#include <gtest/gtest.h>

#include "graphics/grafport.h"
#include "graphics/rect_math.h"

namespace {

// Checks rectangle and 16-bit coordinate helpers with tables of inputs and exact results. The
// functions under test work on plain values and need no port or screen, so the tests are
// independent of each other. Bottom and right edges are exclusive, and here rectangles are written
// in storage order: top, left, bottom, right.
Rect R(SInt16 top, SInt16 left, SInt16 bottom, SInt16 right) { return Rect{top, left, bottom, right}; }

}  // namespace

// An edge at 32000 or beyond, in either direction, does not move, whatever the sign of the offset.
// Each edge is judged alone, so the size can change: left -32000 and right 10 moved by -5 become
// -32000 and 5, while left -31999 moves to -32004.
TEST(RectMath, OffsetRectKeepsInfiniteEdges) {
  struct Case {
    Rect in;
    SInt16 dh, dv;
    Rect out;
  } cases[] = {
      {R(-32767, -32767, 32767, 32767), 100, -100, R(-32767, -32767, 32767, 32767)},
      {R(-32767, -32767, 32767, 32767), -5, 5, R(-32767, -32767, 32767, 32767)},
      {R(0, -31999, 10, 10), -5, 0, R(0, -32004, 10, 5)},
      {R(0, -32000, 10, 10), -5, 0, R(0, -32000, 10, 5)},
      {R(0, 0, 31999, 31999), 5, 5, R(5, 5, 32004, 32004)},
      {R(0, 0, 32000, 32000), 5, 5, R(5, 5, 32000, 32000)},
      {R(1, 2, 3, 4), 0, 0, R(1, 2, 3, 4)},
  };
  for (const Case& c : cases) {
    Rect r = c.in;
    OffsetRect(&r, c.dh, c.dv);
    EXPECT_EQ(r, c.out) << c.in.left << "," << c.in.top << " by " << c.dh << "," << c.dv;
  }
}

TEST(RectMath, SectRectTouchingEdgesIsTrueButEmpty) {
  struct Case {
    Rect a, b;
    bool result;
    Rect dst;
  } cases[] = {
      {R(0, 0, 10, 10), R(10, 0, 20, 10), true, R(10, 0, 10, 10)},
      {R(0, 0, 10, 10), R(11, 0, 20, 10), false, R(0, 0, 0, 0)},
      {R(0, 0, 10, 10), R(5, 5, 20, 20), true, R(5, 5, 10, 10)},
      {R(0, 0, 10, 10), R(0, 11, 10, 20), false, R(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that a failed intersection still writes a zero rectangle to dst.
    Rect dst{-1, -1, -1, -1};
    EXPECT_EQ(SectRect(&c.a, &c.b, &dst), c.result);
    EXPECT_EQ(dst, c.dst);
  }
  Rect a = R(0, 0, 10, 10), b = R(5, 5, 20, 20);
  EXPECT_TRUE(SectRect(&a, &b, &a));  // dst may alias an operand
  EXPECT_EQ(a, R(5, 5, 10, 10));
}

TEST(RectMath, UnionRectIgnoresEmptyOperands) {
  // A plain minimum and maximum would let this inverted rectangle stretch the union with r to a
  // bottom and right of 50.
  Rect empty = R(100, 100, 50, 50), r = R(5, 5, 10, 10), dst;
  UnionRect(&empty, &r, &dst);
  EXPECT_EQ(dst, r);
  UnionRect(&r, &empty, &dst);
  EXPECT_EQ(dst, r);
  Rect s = R(0, 20, 3, 30);
  UnionRect(&r, &s, &dst);
  EXPECT_EQ(dst, R(0, 5, 10, 30));
}

TEST(RectMath, PointsAndSmallHelpers) {
  Rect dst;
  // The corners may come in any order, and the larger one is included: the largest v, 3, gives
  // bottom 4, and the largest h, 7, gives right 8.
  Pt2Rect(Point{3, 7}, Point{1, 2}, &dst);
  EXPECT_EQ(dst, R(1, 2, 4, 8));

  Rect r = R(0, 0, 10, 10);
  EXPECT_TRUE(PtInRect(Point{0, 0}, &r));
  EXPECT_FALSE(PtInRect(Point{10, 5}, &r));  // v = 10: bottom is exclusive
  EXPECT_FALSE(PtInRect(Point{5, 10}, &r));

  InsetRect(&r, 6, 2);  // no normalisation of what becomes empty
  EXPECT_EQ(r, R(2, 6, 8, 4));
  EXPECT_TRUE(EmptyRect(&r));

  SetRect(&r, 1, 2, 3, 4);
  EXPECT_EQ(r, R(2, 1, 4, 3));

  EXPECT_EQ(LoWord(0x12345678), 0x5678);
  EXPECT_EQ(HiWord(0x12345678), 0x1234);
  // The low word is signed, so 0x8000 reads as -32768.
  EXPECT_EQ(LoWord(SInt32(0xFFFF8000u)), -32768);
  EXPECT_TRUE(EqualPattern(&black, &black));
  EXPECT_FALSE(EqualPattern(&black, &gray));
}

// A sum outside the 16-bit range returns x unchanged, not the nearest limit: 32000 + 1000 gives
// 32000, not 32767.
TEST(RectMath, GuardedAddSkipsOverflow) {
  struct Case {
    SInt16 x, d, out;
  } cases[] = {
      {32767, 1, 32767}, {32000, 1000, 32000}, {-32768, -1, -32768}, {-30000, -3000, -30000},
      {100, -200, -100}, {-100, 32767, 32667}, {5, 7, 12},
  };
  for (const Case& c : cases) EXPECT_EQ(GuardedAdd(c.x, c.d), c.out) << c.x << " + " << c.d;
}
