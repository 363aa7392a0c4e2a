// Making, moving, insetting and asking questions of regions.
#include <gtest/gtest.h>

#include <random>

#include "graphics/region.h"
#include "graphics/tests/region_pictures.h"
#include "memory_resources/memory_manager.h"

using namespace region_test;

namespace {

struct Owned {
  RgnHandle h;
  explicit Owned(RgnHandle r) : h(r) {}
  Owned() : h(NewRgn()) {}
  ~Owned() { DisposeRgn(h); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  operator RgnHandle() const { return h; }
};

const std::vector<std::string> kRingRows = {"######", "#....#", "#.##.#", "#....#", "######"};

}  // namespace

TEST(RegionBasics, NewAndRectangularForms) {
  Owned r;
  EXPECT_EQ((*r.h)->rgnSize, 10);
  EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(r.h)), 10);
  EXPECT_TRUE(EmptyRgn(r));
  SetRectRgn(r, 1, 2, 5, 7);
  EXPECT_TRUE((*r.h)->rgnBBox == (Rect{2, 1, 7, 5}));
  EXPECT_FALSE(EmptyRgn(r));
  // Empty or inverted rectangles give the empty region with a zero box.
  const Rect bad[] = {{2, 1, 2, 5}, {2, 5, 7, 5}, {7, 1, 2, 5}};
  for (const Rect& b : bad) {
    RectRgn(r, &b);
    EXPECT_EQ((*r.h)->rgnSize, 10);
    EXPECT_TRUE((*r.h)->rgnBBox == (Rect{0, 0, 0, 0}));
  }
  // A complex region shrinks back to 10 bytes.
  Owned ring(FromPicture(kRingRows));
  EXPECT_GT((*ring.h)->rgnSize, 10);
  SetEmptyRgn(ring);
  EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(ring.h)), 10);
  EXPECT_TRUE(EmptyRgn(ring));
}

TEST(RegionBasics, CopyResizesTheDestination) {
  Owned ring(FromPicture(kRingRows)), dst;
  CopyRgn(ring, dst);
  EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(dst.h)), (*ring.h)->rgnSize);
  EXPECT_EQ(RawWords(dst), RawWords(ring));
  Owned small;
  SetRectRgn(small, 0, 0, 2, 2);
  CopyRgn(small, dst);
  EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(dst.h)), 10);
  EXPECT_TRUE(EqualRgn(dst, small));
}

TEST(RegionBasics, PointsOnTheEdges) {
  Owned rect, ring(FromPicture(kRingRows, 10, 20));
  SetRectRgn(rect, 10, 20, 16, 25);
  struct Case {
    SInt16 h, v;
    bool inRect, inRing;
  };
  const Case cases[] = {
      {10, 20, true, true},    // top left corner
      {15, 24, true, true},    // last pixel
      {16, 22, false, false},  // right edge
      {12, 25, false, false},  // bottom edge
      {9, 22, false, false},   // left of the box
      {11, 21, true, false},   // in the hole
      {12, 22, true, true},    // the island in the hole
      {14, 22, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PtInRgn(Point{c.v, c.h}, rect), c.inRect) << c.h << "," << c.v;
    EXPECT_EQ(PtInRgn(Point{c.v, c.h}, ring), c.inRing) << c.h << "," << c.v;
  }
}

TEST(RegionBasics, RectanglesMeetingARegion) {
  Owned ring(FromPicture(kRingRows)), rect;
  SetRectRgn(rect, 0, 0, 6, 5);
  struct Case {
    Rect r;  // top, left, bottom, right
    bool inRing, inRect;
  };
  const Case cases[] = {
      {{1, 1, 2, 5}, false, true},   // inside the hole, one row
      {{1, 1, 4, 2}, false, true},   // hole column beside the island
      {{1, 1, 3, 3}, true, true},    // reaches the island
      {{0, 6, 5, 9}, false, false},  // touches the right side only
      {{5, 0, 8, 6}, false, false},  // touches the bottom only
      {{3, 5, 4, 6}, true, true},    // the ring's last column
      {{-5, -5, 1, 1}, true, true},  // overlaps the corner
      {{2, 2, 2, 4}, false, false},  // empty rectangle
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RectInRgn(&c.r, ring), c.inRing) << c.r.top << "," << c.r.left << "," << c.r.bottom << "," << c.r.right;
    EXPECT_EQ(RectInRgn(&c.r, rect), c.inRect) << c.r.top << "," << c.r.left << "," << c.r.bottom << "," << c.r.right;
  }
  Owned empty;
  const Rect around{-10, -10, 10, 10};
  EXPECT_FALSE(RectInRgn(&around, empty));
}

TEST(RegionBasics, EqualityIsBySetOfPixels) {
  Owned a(FromPicture(kRingRows)), b(FromPicture(kRingRows)), c(FromPicture(kRingRows, 1, 0));
  EXPECT_TRUE(EqualRgn(a, b));
  EXPECT_FALSE(EqualRgn(a, c));
  Owned e1, e2;
  EXPECT_TRUE(EqualRgn(e1, e2));
  OffsetRgn(e1, 5, 5);  // an empty region keeps being empty whatever its box
  EXPECT_TRUE(EqualRgn(e1, e2));
  Owned block;
  SetRectRgn(block, 0, 0, 6, 5);
  EXPECT_FALSE(EqualRgn(a, block));
  // The same rectangle as records (as a capture can leave it) equals its 10-byte form.
  Owned records(NewRgn());
  ASSERT_TRUE(orva_region_capture_debut(records));
  orva_region_ajoute_rect(0, 0, 5, 0);
  orva_region_ajoute_rect(3, 2, 3, 2);
  orva_region_ajoute_rect(3, 2, 3, 2);  // an empty record at row 2
  orva_region_ajoute_rect(0, 5, 5, 5);
  orva_region_capture_fin();
  EXPECT_GT((*records.h)->rgnSize, 10);
  EXPECT_TRUE(EqualRgn(records, block));
}

TEST(RegionBasics, OffsetMovesRecordsAndGuardsTheWideOpenBox) {
  Owned ring(FromPicture(kRingRows));
  OffsetRgn(ring, 3, -2);
  EXPECT_TRUE((*ring.h)->rgnBBox == (Rect{-2, 3, 3, 9}));
  EXPECT_EQ(Picture(ring, 3, -2, 6, 5), Join(kRingRows));
  Owned open;
  SetRectRgn(open, -32767, -32767, 32767, 32767);
  OffsetRgn(open, 100, -100);
  EXPECT_TRUE((*open.h)->rgnBBox == (Rect{-32767, -32767, 32767, 32767}));
  const std::vector<SInt16> before = RawWords(ring);
  OffsetRgn(ring, 0, 0);
  EXPECT_EQ(RawWords(ring), before);
}

TEST(RegionBasics, OffsetBeyondTheCoordinateSpaceStaysWellFormed) {
  // Records pushed past 32766 would wrap or turn into end marks; they are held at the edge.
  Owned ring(FromPicture(kRingRows, 32760, 32762));
  OffsetRgn(ring, 4, 3);
  const SInt32 size = (*ring.h)->rgnSize;
  EXPECT_TRUE(orva_verifie_region(*ring.h, size, false));
  EXPECT_TRUE(PtInRgn(Point{32765, 32764}, ring));
  EXPECT_FALSE(PtInRgn(Point{32766, 32765}, ring));  // the hole, moved
}

TEST(RegionBasics, InsetShrinksAndGrowsEveryBoundary) {
  struct Case {
    const char* name;
    SInt16 dh, dv;
    std::vector<std::string> result;
  };
  // An L shape with a notch, in a 9 x 8 window with one free border pixel.
  const std::vector<std::string> shape = {".........", ".####....", ".####....", ".#######.",
                                          ".#######.", ".##.####.", ".##.####.", "........."};
  const Case cases[] = {
      {"in by one",
       1,
       1,
       {".........", ".........", "..##.....", "..##.....", ".....##..", ".....##..", ".........", "........."}},
      {"across only (the notch's left part vanishes)",
       1,
       0,
       {".........", "..##.....", "..##.....", "..#####..", "..#####..", ".....##..", ".....##..", "........."}},
      {"down only",
       0,
       1,
       {".........", ".........", ".####....", ".####....", ".##.####.", ".##.####.", ".........", "........."}},
      {"out by one",
       -1,
       -1,
       {"######...", "######...", "#########", "#########", "#########", "#########", "#########", "#########"}},
  };
  for (const Case& c : cases) {
    Owned r(FromPicture(shape));
    InsetRgn(r, c.dh, c.dv);
    EXPECT_EQ(Picture(r, 0, 0, 9, 8), Join(c.result)) << c.name;
  }
  // A rectangle insets like InsetRect, and vanishes when nothing is left.
  Owned rect;
  SetRectRgn(rect, 0, 0, 10, 6);
  InsetRgn(rect, 2, 1);
  EXPECT_TRUE((*rect.h)->rgnBBox == (Rect{1, 2, 5, 8}));
  InsetRgn(rect, 3, 0);
  EXPECT_TRUE(EmptyRgn(rect));
  EXPECT_EQ((*rect.h)->rgnSize, 10);
  // Amounts beyond the coordinate space stay inside it.
  SetRectRgn(rect, -32767, -32767, 32767, 32767);
  InsetRgn(rect, -100, -100);
  EXPECT_TRUE((*rect.h)->rgnBBox == (Rect{-32767, -32767, 32767, 32767}));
  Owned thin(FromPicture(shape));
  InsetRgn(thin, 0, 20000);
  EXPECT_TRUE(EmptyRgn(thin));
  Owned grown(FromPicture(shape));
  InsetRgn(grown, -20000, -20000);
  EXPECT_TRUE(orva_verifie_region(*grown.h, (*grown.h)->rgnSize, false));
  EXPECT_TRUE(PtInRgn(Point{-19000, -19000}, grown));
  EXPECT_TRUE(PtInRgn(Point{20006, 20007}, grown));
  EXPECT_FALSE(PtInRgn(Point{20006, 20008}, grown));
  EXPECT_FALSE(PtInRgn(Point{20007, 20007}, grown));
}

TEST(RegionBasics, HugeResultsStopAtTheSizeLimitAndStayValid) {
  // 200 rows of noise need far more than 32766 bytes of records.
  std::mt19937 noise(7);
  std::vector<std::string> rows(200, std::string(200, '.'));
  for (auto& row : rows)
    for (auto& c : row) c = noise() % 2 ? '#' : '.';
  rows[199][100] = '#';
  // Each quarter fits a block; their union does not.
  Owned all;
  for (int q = 0; q < 4; ++q) {
    Owned part(FromPicture(std::vector<std::string>(rows.begin() + 50 * q, rows.begin() + 50 * (q + 1)), 0, 50 * q));
    ASSERT_LT((*part.h)->rgnSize, kRgnMaxSize);
    UnionRgn(all, part, all);
  }
  const SInt32 size = UInt16((*all.h)->rgnSize);
  EXPECT_LE(size, kRgnMaxSize);
  EXPECT_GT(size, kRgnMaxSize - 1000);  // cut near the limit, not emptied
  EXPECT_TRUE(orva_verifie_region(*all.h, size, false));
  // The first rows are there and the cut closes every column it left open.
  for (SInt16 h = 0; h < 200; ++h) EXPECT_EQ(PtInRgn(Point{0, h}, all), rows[0][std::size_t(h)] == '#');
  EXPECT_FALSE(PtInRgn(Point{199, 100}, all));
  RgnBandWalker w;
  w.Reset(all);
  while (w.Next()) {
  }
  EXPECT_TRUE(w.points.empty());
}

TEST(RegionBasics, BlocksThatCannotGrowKeepAValidShorterRegion) {
  // A locked block cannot change size: every result must fit in what it already has.
  Owned stripes(FromPicture({"#.#.#.#.#.#.#.#.", "................", "#.#.#.#.#.#.#.#.", "................",
                             ".#.#.#.#.#.#.#.#", "................"}));
  Owned dst;
  SetRectRgn(dst, 0, 0, 3, 3);
  Handle h = reinterpret_cast<Handle>(dst.h);
  HLock(h);
  UnionRgn(stripes, stripes, dst);
  EXPECT_EQ(GetHandleSize(h), 10);
  EXPECT_TRUE(orva_verifie_region(*dst.h, GetHandleSize(h), false));
  EXPECT_TRUE(EmptyRgn(dst));
  // With some room, the first rows come through and the cut closes them.
  HUnlock(h);
  SetHandleSize(h, 100);
  HLock(h);
  UnionRgn(stripes, stripes, dst);
  const SInt32 size = (*dst.h)->rgnSize;
  EXPECT_LE(size, 100);
  EXPECT_TRUE(orva_verifie_region(*dst.h, size, false));
  EXPECT_TRUE(PtInRgn(Point{0, 0}, dst));
  EXPECT_FALSE(PtInRgn(Point{0, 1}, dst));
  EXPECT_FALSE(PtInRgn(Point{2, 0}, dst));  // cut off
  // Capture into a locked block that cannot hold the start gives an empty region.
  HUnlock(h);
  SetEmptyRgn(dst);
  HLock(h);
  EXPECT_FALSE(orva_region_capture_debut(dst));
  // Copying into it leaves it as it was.
  const std::vector<SInt16> before = RawWords(dst);
  CopyRgn(stripes, dst);
  EXPECT_EQ(RawWords(dst), before);
  HUnlock(h);
}
