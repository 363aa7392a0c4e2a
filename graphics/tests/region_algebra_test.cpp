// The region algebra: exact records for the simple cases, pictures for tricky shapes, and every
// operation checked pixel by pixel against a plain bitmap combination on random shapes.
#include <gtest/gtest.h>

#include <random>

#include "graphics/region.h"
#include "graphics/tests/region_pictures.h"

using namespace region_test;

namespace {

// Checks the four region operations, intersection, union, difference and xor, first against exact
// sizes, boxes and records, then against drawn pictures, and last against a bitmap model on random
// shapes. Operands come from Rectangle or FromPicture; an operation writes into a destination
// region that already exists, and Picture or RawWords turns the result into something comparable.
// Owned disposes its handle when it goes out of scope and cannot be copied, so no handle is
// disposed twice. It converts to RgnHandle, so it can be passed straight to the operations.
struct Owned {
  RgnHandle h;
  explicit Owned(RgnHandle r) : h(r) {}
  Owned() : h(NewRgn()) {}
  ~Owned() { DisposeRgn(h); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  operator RgnHandle() const { return h; }
};

// Returns a new region that the caller must dispose, which is why the calls wrap it in Owned.
// Arguments go left first, the opposite of Rect's storage order.
RgnHandle Rectangle(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  RgnHandle r = NewRgn();
  SetRectRgn(r, left, top, right, bottom);
  return r;
}

using OpFn = void (*)(RgnHandle, RgnHandle, RgnHandle);

}  // namespace

// Ten bytes are the 2-byte size and the 8-byte box with no records after them. Every result here
// is a rectangle or empty, so it must collapse to that form, and an empty one must also have a
// zero box. Operands that only touch, such as right 10 against left 10, share no pixel.
TEST(RegionAlgebra, RectangularOperandsGiveExactForms) {
  struct Case {
    const char* name;
    OpFn op;
    Rect a, b;  // top, left, bottom, right
    SInt16 size;
    Rect box;
  };
  const Case cases[] = {
      {"sect overlapping", SectRgn, {0, 0, 10, 10}, {5, 5, 15, 15}, 10, {5, 5, 10, 10}},
      {"sect apart", SectRgn, {0, 0, 10, 10}, {20, 20, 30, 30}, 10, {0, 0, 0, 0}},
      {"sect touching", SectRgn, {0, 0, 10, 10}, {0, 10, 10, 20}, 10, {0, 0, 0, 0}},
      {"union stacked", UnionRgn, {0, 0, 10, 10}, {10, 0, 20, 10}, 10, {0, 0, 20, 10}},
      {"union side by side", UnionRgn, {0, 0, 10, 10}, {0, 10, 10, 20}, 10, {0, 0, 10, 20}},
      {"union with empty", UnionRgn, {0, 0, 10, 10}, {0, 0, 0, 0}, 10, {0, 0, 10, 10}},
      {"diff covering", DiffRgn, {2, 2, 8, 8}, {0, 0, 10, 10}, 10, {0, 0, 0, 0}},
      {"diff cutting a side", DiffRgn, {0, 0, 10, 10}, {0, 5, 10, 20}, 10, {0, 0, 10, 5}},
      {"xor equal", XorRgn, {0, 0, 10, 10}, {0, 0, 10, 10}, 10, {0, 0, 0, 0}},
      {"xor halves", XorRgn, {0, 0, 10, 10}, {0, 5, 10, 10}, 10, {0, 0, 10, 5}},
  };
  for (const Case& c : cases) {
    Owned a(Rectangle(c.a.left, c.a.top, c.a.right, c.a.bottom));
    Owned b(Rectangle(c.b.left, c.b.top, c.b.right, c.b.bottom));
    Owned dst;
    c.op(a, b, dst);
    EXPECT_EQ((*dst.h)->rgnSize, c.size) << c.name;
    EXPECT_TRUE((*dst.h)->rgnBBox == c.box) << c.name;
  }
}

TEST(RegionAlgebra, RingRecordsAreTheFourEdges) {
  Owned outer(Rectangle(0, 0, 10, 10)), inner(Rectangle(2, 2, 8, 8)), ring;
  DiffRgn(outer, inner, ring);
  // The words are the byte size, the box, then one record per row where something changes: the
  // row, the columns where inside and outside flip, and 32767 as end mark. Row 2 lists only 2 and
  // 8, because the outer edges at 0 and 10 simply continue. A last 32767 ends the region: 22
  // words, 44 bytes.
  const std::vector<SInt16> expected = {44, 0,     0, 10, 10, 0,     0,  10, 32767, 2,     2,
                                        8,  32767, 8, 2,  8,  32767, 10, 0,  10,    32767, 32767};
  EXPECT_EQ(RawWords(ring), expected);
  // Point takes v first, so the next two checks probe row 5, in the hole, and row 1, in the top
  // band.
  EXPECT_FALSE(PtInRgn(Point{5, 5}, ring));
  EXPECT_TRUE(PtInRgn(Point{1, 5}, ring));
}

TEST(RegionAlgebra, DestinationMayBeAnOperand) {
  Owned a(Rectangle(0, 0, 6, 6)), b(Rectangle(3, 3, 9, 9));
  // The result replaces an operand, so the operation must not lose source records while it writes.
  UnionRgn(a, b, a);
  EXPECT_EQ(Picture(a, 0, 0, 9, 9), Join({"######...", "######...", "######...", "#########", "#########", "#########",
                                          "...######", "...######", "...######"}));
  // a is already the union here, so taking b away leaves the part of the first square that b does
  // not cover.
  DiffRgn(a, b, b);
  EXPECT_EQ(Picture(b, 0, 0, 9, 9), Join({"######...", "######...", "######...", "###......", "###......", "###......",
                                          ".........", ".........", "........."}));
}

// Tricky shapes, with the expected result drawn.
TEST(RegionAlgebra, ShapesWithHolesTouchingEdgesAndEmptyResults) {
  struct Case {
    const char* name;
    OpFn op;
    std::vector<std::string> a, b, result;
  };
  // ring and plug are exact complements within the 7 by 5 block, so their union and their xor both
  // fill it and their intersection is empty.
  const std::vector<std::string> ring = {"#######", "#.....#", "#.....#", "#.....#", "#######"};
  const std::vector<std::string> plug = {".......", ".#####.", ".#####.", ".#####.", "......."};
  const std::vector<std::string> chequer = {"#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#"};
  const std::vector<std::string> none = {".......", ".......", ".......", ".......", "......."};
  // Shared edges have to cancel. In the diagonal case row 1 is "##..##." and row 2 is "..##...":
  // at columns 2 and 4 one square ends where another begins, so only the flips at 0 and 6 remain.
  const Case cases[] = {
      {"plugging the hole fills the ring",
       UnionRgn,
       ring,
       plug,
       {"#######", "#######", "#######", "#######", "#######"}},
      {"ring and its hole do not meet", SectRgn, ring, plug, none},
      {"ring xor plug is the full block", XorRgn, ring, plug, {"#######", "#######", "#######", "#######", "#######"}},
      {"chequer minus itself", DiffRgn, chequer, chequer, none},
      {"chequer xor shifted chequer is solid",
       XorRgn,
       chequer,
       {".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#."},
       {"#######", "#######", "#######", "#######", "#######"}},
      {"diagonal touching corners stay apart",
       UnionRgn,
       {"##.....", "##.....", "..##...", "..##...", "......."},
       {"....##.", "....##.", ".......", ".......", "......."},
       {"##..##.", "##..##.", "..##...", "..##...", "......."}},
      {"chequer cut by the ring keeps the inner squares",
       SectRgn,
       chequer,
       plug,
       {".......", ".#.#.#.", "..#.#..", ".#.#.#.", "......."}},
      {"hole made in the middle", DiffRgn, {"#######", "#######", "#######", "#######", "#######"}, plug, ring},
      {"bands that end where others start",
       UnionRgn,
       {"###....", "###....", ".......", ".......", "......."},
       {".......", ".......", "...####", "...####", "......."},
       {"###....", "###....", "...####", "...####", "......."}},
      {"u shape minus its arms",
       DiffRgn,
       {"#.....#", "#.....#", "#.....#", "#######", "......."},
       {"#.....#", "#.....#", "#.....#", ".......", "......."},
       {".......", ".......", ".......", "#######", "......."}},
  };
  for (const Case& c : cases) {
    Owned a(FromPicture(c.a)), b(FromPicture(c.b)), dst;
    c.op(a, b, dst);
    EXPECT_EQ(Picture(dst, 0, 0, 7, 5), Join(c.result)) << c.name;
  }
}

TEST(RegionAlgebra, ResultsAreInNormalForm) {
  // A ring minus its frame leaves nothing: the 10-byte empty form, not records.
  Owned ring(FromPicture({"###", "#.#", "###"})), block(Rectangle(0, 0, 3, 3)), dst;
  // The block covers the ring's hole as well, so nothing of the ring survives.
  DiffRgn(ring, block, dst);
  EXPECT_EQ((*dst.h)->rgnSize, 10);
  EXPECT_TRUE((*dst.h)->rgnBBox == (Rect{0, 0, 0, 0}));
  // Ring plus plug is one rectangle again.
  Owned plug(Rectangle(1, 1, 2, 2));
  // Filling the one-pixel hole removes every inner edge, so the records must go too and leave only
  // the box.
  UnionRgn(ring, plug, dst);
  EXPECT_EQ((*dst.h)->rgnSize, 10);
  EXPECT_TRUE((*dst.h)->rgnBBox == (Rect{0, 0, 3, 3}));
  // Otherwise the box spans the records.
  Owned l(FromPicture({"#..", "#..", "###"}, 5, 7));
  // The picture's offset is given as left 5, top 7; adding its 3 by 3 size gives bottom 10 and
  // right 8.
  EXPECT_TRUE((*l.h)->rgnBBox == (Rect{7, 5, 10, 8}));
}

// 32767 is the end mark in records, so it cannot also be a column or row there. The algebra
// therefore pulls the far edges in to 32766, even in a union that adds nothing, and 32765 is the
// last row and column inside. The near edges keep -32767.
TEST(RegionAlgebra, WideOpenRectangleIsClampedInsideTheAlgebra) {
  Owned open(Rectangle(-32767, -32767, 32767, 32767)), small(Rectangle(0, 0, 4, 4)), dst;
  SectRgn(open, small, dst);
  EXPECT_TRUE((*dst.h)->rgnBBox == (Rect{0, 0, 4, 4}));
  UnionRgn(open, small, dst);
  EXPECT_EQ((*dst.h)->rgnSize, 10);
  EXPECT_TRUE((*dst.h)->rgnBBox == (Rect{-32767, -32767, 32766, 32766}));
  DiffRgn(open, small, dst);
  EXPECT_FALSE(PtInRgn(Point{2, 2}, dst));
  EXPECT_TRUE(PtInRgn(Point{-30000, 30000}, dst));
  EXPECT_TRUE(PtInRgn(Point{32765, 32765}, dst));
}

// Every operation against the same operation done on plain pixel maps.
TEST(RegionAlgebra, MatchesBitmapCombinationOnRandomShapes) {
  constexpr int W = 24, H = 20;
  // The fixed seed makes every run test the same shapes, so a failing round number can be
  // reproduced.
  std::mt19937 rng(12345);
  auto randomShape = [&]() {
    std::vector<std::string> rows(H, std::string(W, '.'));
    // Zero to five rectangles, so some operands are empty.
    const int rects = int(rng() % 6);
    for (int k = 0; k < rects; ++k) {
      const int l = int(rng() % W), t = int(rng() % H);
      // Right and bottom are at least one past left and top and never beyond the grid: with l = 20
      // the remainder is 0..3, so r is 21..24. As l stays below W and t below H, the divisor is
      // never zero.
      const int r = l + int(rng() % (W - l)) + 1, b = t + int(rng() % (H - t)) + 1;
      // About one pixel in seven is written as a dot, which pierces the rectangle and can also
      // clear pixels of an earlier one. This gives many short flips and small holes.
      for (int v = t; v < b; ++v)
        for (int h = l; h < r; ++h) rows[std::size_t(v)][std::size_t(h)] = rng() % 7 == 0 ? '.' : '#';
    }
    return rows;
  };
  // Pairs each region operation with the same rule for a single pixel, given whether a and b
  // contain it.
  const struct {
    OpFn fn;
    bool (*rule)(bool, bool);
    const char* name;
  } ops[] = {
      {SectRgn, [](bool x, bool y) { return x && y; }, "sect"},
      {UnionRgn, [](bool x, bool y) { return x || y; }, "union"},
      {DiffRgn, [](bool x, bool y) { return x && !y; }, "diff"},
      {XorRgn, [](bool x, bool y) { return x != y; }, "xor"},
  };
  for (int round = 0; round < 150; ++round) {
    const auto pa = randomShape(), pb = randomShape();
    // Columns run from -3 to 20, so the shapes cross zero and negative coordinates are tested too.
    // The same offset must be used for both operands, for reading the result and for the direct
    // region.
    Owned a(FromPicture(pa, -3, 2)), b(FromPicture(pb, -3, 2));
    for (const auto& op : ops) {
      Owned dst;
      op.fn(a, b, dst);
      std::vector<std::string> expected(H, std::string(W, '.'));
      for (int v = 0; v < H; ++v)
        for (int h = 0; h < W; ++h)
          if (op.rule(pa[std::size_t(v)][std::size_t(h)] == '#', pb[std::size_t(v)][std::size_t(h)] == '#'))
            expected[std::size_t(v)][std::size_t(h)] = '#';
      // A failed ASSERT leaves the test at once, so the first mismatch is reported without a flood
      // of later ones; the Owned regions are still disposed on the way out.
      ASSERT_EQ(Picture(dst, -3, 2, W, H), Join(expected)) << op.name << " round " << round;
      // The result is canonical: building the same pixels directly gives the same bytes.
      Owned direct(FromPicture(expected, -3, 2));
      // Comparing words also covers what the picture window cannot show, such as a wrong box,
      // redundant records or pixels outside the grid.
      ASSERT_EQ(RawWords(dst), RawWords(direct)) << op.name << " round " << round;
      ASSERT_TRUE(EqualRgn(dst, direct));
    }
  }
}
