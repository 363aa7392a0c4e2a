// Region capture without a port: the spans and lines a replayed outline hands to the collectors,
// and the region that comes out.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "graphics/region.h"
#include "graphics/tests/region_pictures.h"

using namespace region_test;

namespace {

struct Line {
  SInt16 ha, va, hb, vb;
};

// The lines of a path through the given points, as the replay hands them over.
RgnHandle CaptureLines(const std::vector<Line>& lines) {
  RgnHandle rgn = NewRgn();
  EXPECT_TRUE(orva_region_capture_debut(rgn));
  for (const Line& l : lines) orva_region_ajoute_segment(l.ha, l.va, l.hb, l.vb);
  orva_region_capture_fin();
  return rgn;
}

std::vector<Line> Path(const std::vector<Point>& pts) {
  std::vector<Line> out;
  for (std::size_t i = 1; i < pts.size(); ++i) out.push_back({pts[i - 1].h, pts[i - 1].v, pts[i].h, pts[i].v});
  return out;
}

}  // namespace

TEST(RegionCapture, FramedRectangleKeepsItsHorizontalEdges) {
  // FrameRect((0, 0, 10, 10)) with a 1 x 1 pen: top run on row 0, bottom run on row 9; the side
  // strokes are vertical and reach nothing.
  RgnHandle rgn = NewRgn();
  ASSERT_TRUE(orva_region_capture_debut(rgn));
  orva_region_ajoute_rect(0, 0, 9, 0);
  orva_region_ajoute_rect(0, 9, 9, 9);
  orva_region_capture_fin();
  EXPECT_EQ((*rgn)->rgnSize, 10);
  EXPECT_TRUE((*rgn)->rgnBBox == (Rect{0, 0, 9, 10}));
  DisposeRgn(rgn);
}

TEST(RegionCapture, SquarePathGivesRectangleOneWider) {
  RgnHandle rgn = CaptureLines(Path({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}));
  EXPECT_EQ((*rgn)->rgnSize, 10);
  EXPECT_TRUE((*rgn)->rgnBBox == (Rect{0, 0, 10, 11}));
  DisposeRgn(rgn);
}

TEST(RegionCapture, TriangleIsAStaircase) {
  // MoveTo(0, 0), LineTo(10, 10), LineTo(0, 10), LineTo(0, 0): Point is (v, h).
  RgnHandle rgn = CaptureLines(Path({{0, 0}, {10, 10}, {10, 0}, {0, 0}}));
  std::vector<SInt16> expected = {0, 0, 0, 10, 11};
  for (SInt16 v = 0; v < 10; ++v) expected.insert(expected.end(), {v, v, SInt16(v + 1), 32767});
  expected.insert(expected.end(), {10, 0, 10, 32767, 32767});
  expected[0] = SInt16(expected.size() * 2);
  // The box: rows from the first record to the last, columns over all points.
  expected[1] = 0;
  expected[2] = 0;
  expected[3] = 10;
  expected[4] = 10;
  EXPECT_EQ(RawWords(rgn), expected);
  EXPECT_EQ(Picture(rgn, 0, 0, 11, 11),
            Join({"#..........", "##.........", "###........", "####.......", "#####......", "######.....",
                  "#######....", "########...", "#########..", "##########.", "..........."}));
  DisposeRgn(rgn);
}

TEST(RegionCapture, VerticalLinesJoinAndAddNothing) {
  // A rectangle drawn with its right side in two pieces, each piece given in either direction.
  RgnHandle rgn = CaptureLines({{0, 0, 8, 0}, {8, 0, 8, 3}, {8, 6, 8, 3}, {8, 6, 0, 6}, {0, 6, 0, 0}});
  EXPECT_EQ((*rgn)->rgnSize, 10);
  EXPECT_TRUE((*rgn)->rgnBBox == (Rect{0, 0, 6, 9}));
  DisposeRgn(rgn);
}

TEST(RegionCapture, SteepAndShallowEdgesMakeAClosedShape) {
  // A diamond: the shape closes at the bottom.
  const std::vector<Point> diamond = {{0, 6}, {6, 12}, {12, 6}, {6, 0}, {0, 6}};
  RgnHandle rgn = CaptureLines(Path(diamond));
  const std::string pic = Picture(rgn, 0, 0, 14, 14);
  // Traced by hand for rows 0 to 3: the upper right edge starts one column on (its predecessor
  // runs the same way) and repeats column 9 on rows 2 and 3, which the span cache counts once.
  EXPECT_EQ(pic, Join({"......##......", ".....####.....", "....######....", "...#######....", "..#########...",
                       ".###########..", ".###########..", "..#########...", "...#######....", "...######.....",
                       "....####......", ".....##.......", "..............", ".............."}));
  DisposeRgn(rgn);
}

TEST(RegionCapture, ContinuedEdgeCountsTheVertexOnce) {
  // The diagonal of the staircase drawn in two pieces running the same way: the second piece
  // starts one column on, so the shared vertex still toggles and every row stays one run.
  RgnHandle rgn = CaptureLines(Path({{0, 0}, {5, 5}, {10, 10}, {10, 0}, {0, 0}}));
  const std::vector<SInt16> w = RawWords(rgn);
  for (int v = 0; v < 10; ++v) {
    int runs = 0;
    for (int h = 0; h <= 11; ++h)
      if (Inside(w, h, v) && (h == 0 || !Inside(w, h - 1, v))) ++runs;
    EXPECT_EQ(runs, 1) << "row " << v;
    EXPECT_TRUE(Inside(w, 0, v)) << "row " << v;
    EXPECT_TRUE(Inside(w, v, v)) << "row " << v;
  }
  EXPECT_FALSE(Inside(w, 0, 10));
  DisposeRgn(rgn);
}

TEST(RegionCapture, SpanCacheSkipsRepeatedRowsAndRecordsCancel) {
  RgnHandle rgn = NewRgn();
  ASSERT_TRUE(orva_region_capture_debut(rgn));
  // A filled block toggles only its first row; the same run again on a later row closes it.
  orva_region_ajoute_rect(2, 1, 5, 4);
  orva_region_ajoute_rect(2, 6, 5, 6);
  // Toggling a run on a row twice leaves the row's record with no point.
  orva_region_ajoute_rect(0, 8, 1, 8);
  orva_region_ajoute_rect(7, 3, 7, 3);
  orva_region_ajoute_rect(0, 8, 1, 8);
  orva_region_capture_fin();
  EXPECT_EQ(Picture(rgn, 0, 0, 9, 9), Join({".........", "..####...", "..####...", "..####.#.", "..####.#.",
                                            "..####.#.", ".......#.", ".......#.", ".......#."}));
  const std::vector<SInt16> w = RawWords(rgn);
  // Records: row 1 (2, 6), row 3 (7, 8), row 6 (2, 6), row 8 with no point.
  const std::vector<SInt16> records(w.begin() + 5, w.end());
  EXPECT_EQ(records, (std::vector<SInt16>{1, 2, 6, 32767, 3, 7, 8, 32767, 6, 2, 6, 32767, 8, 32767, 32767}));
  DisposeRgn(rgn);
}

TEST(RegionCapture, RowsBeyondTheSizeLimitAreLeftOutAndTheRegionStaysValid) {
  // Each row a run of its own (no two alike, so the span cache skips none): 8 bytes a record, so
  // the block's 32766 bytes hold the first (32766 - 12) / 8 rows and the later ones are dropped.
  RgnHandle rgn = NewRgn();
  ASSERT_TRUE(orva_region_capture_debut(rgn));
  for (SInt16 v = 0; v < 6000; ++v) orva_region_ajoute_rect(0, v, SInt16(v % 5), v);
  // A toggle on a kept row that needs no room still applies: row 0's run is cancelled.
  orva_region_ajoute_rect(0, 0, 0, 0);
  orva_region_capture_fin();
  constexpr SInt32 kKeptRows = (kRgnMaxSize - 12) / 8;
  EXPECT_EQ((*rgn)->rgnSize, 12 + 8 * kKeptRows - 4);
  EXPECT_TRUE(orva_verifie_region(*rgn, (*rgn)->rgnSize, false));
  const std::vector<SInt16> w = RawWords(rgn);
  EXPECT_EQ(std::vector<SInt16>(w.begin() + 5, w.begin() + 9), (std::vector<SInt16>{0, 32767, 1, 0}));
  EXPECT_EQ(w[w.size() - 5], kKeptRows - 1);  // the last row kept, then its points and the marks
  EXPECT_EQ(w.back(), 32767);
  DisposeRgn(rgn);
}

namespace {

struct Toggle {
  SInt16 left, v, right;
};

std::vector<SInt16> CaptureToggles(const std::vector<Toggle>& toggles) {
  RgnHandle rgn = NewRgn();
  EXPECT_TRUE(orva_region_capture_debut(rgn));
  for (const Toggle& t : toggles) orva_region_ajoute_rect(t.left, t.v, t.right, t.v);
  orva_region_capture_fin();
  std::vector<SInt16> words = RawWords(rgn);
  DisposeRgn(rgn);
  return words;
}

}  // namespace

TEST(RegionCapture, RowsArrivingInAnyOrderFindTheirPlace) {
  // Runs on 3000 rows, each row's run its own (so the span cache passes none over), first in row
  // order and then in orders that defeat the hint of the row last handled: backwards (every row
  // before the hint), rows between two recorded ones, rows far after the hint's successor, and a
  // second toggle of rows already recorded. Toggles commute, so every order gives the same block.
  constexpr SInt16 kRows = 3000;
  const auto run = [](SInt16 v) { return Toggle{SInt16(v % 7), v, SInt16(v % 7 + 1 + v % 3)}; };
  std::vector<Toggle> ordered;
  for (SInt16 v = 0; v < kRows; ++v) ordered.push_back(run(v));
  const std::vector<SInt16> expected = CaptureToggles(ordered);
  EXPECT_TRUE(orva_verifie_region(expected.data(), SInt32(expected.size() * 2), false));
  ASSERT_EQ(expected[0], 12 + 8 * kRows);

  std::vector<Toggle> backwards(ordered.rbegin(), ordered.rend());
  EXPECT_EQ(CaptureToggles(backwards), expected);

  std::vector<Toggle> interleaved;
  for (SInt16 v = 0; v < kRows; v += 10) interleaved.push_back(run(v));  // every tenth row
  for (SInt16 v = 5; v < kRows; v += 10) interleaved.push_back(run(v));  // between two of them
  for (SInt16 v = kRows - 1; v >= 0; --v)                                // the rest, backwards
    if (v % 5 != 0) interleaved.push_back(run(v));
  EXPECT_EQ(CaptureToggles(interleaved), expected);

  // Striding far past the hint's successor, then cancelling and restoring rows already there.
  std::vector<Toggle> strided;
  for (SInt16 start = 0; start < 97; ++start)
    for (SInt32 v = start; v < kRows; v += 97) strided.push_back(run(SInt16(v)));
  for (SInt16 v = 1; v < kRows; v += 200) {
    strided.push_back(run(v));
    strided.push_back(run(SInt16(kRows - v)));
    strided.push_back(run(v));
    strided.push_back(run(SInt16(kRows - v)));
  }
  EXPECT_EQ(CaptureToggles(strided), expected);
}

TEST(RegionCapture, PassingOverRowsOfAFullBlockGivesWhatEveryRowWouldGive) {
  // A block filled to its limit, then a steep line through 40000 rows: the edge pass passes over
  // the rows that can change nothing and must still reach each recorded row in its way. The same
  // line handed over as its runs row by row (the span cache does the same, the rows without room
  // drop their runs) is the reference.
  const auto fill = [] {
    for (SInt16 v = 0; v < 6000; ++v) orva_region_ajoute_rect(0, v, SInt16(v % 5), v);
    orva_region_ajoute_rect(0, 0, 0, 0);  // row 0's run cancelled: room for one toggle, no record
  };
  constexpr SInt32 kHa = 3, kVa = -20000, kHb = 40, kVb = 20000;

  RgnHandle passed = NewRgn();
  ASSERT_TRUE(orva_region_capture_debut(passed));
  fill();
  orva_region_ajoute_segment(kHa, kVa, kHb, kVb);
  orva_region_capture_fin();

  RgnHandle stepped = NewRgn();
  ASSERT_TRUE(orva_region_capture_debut(stepped));
  fill();
  // The line routine's steps while a region is built: one run a row from the upper end.
  const std::int64_t step = (std::int64_t(kHb - kHa) << 16) / (kVb - kVa);
  std::int64_t x = (std::int64_t(kHa) << 16) + 0x8000;
  SInt32 h = kHa;
  for (SInt32 v = kVa; v <= kVb; ++v) {
    x += step;
    SInt32 nh = SInt32(x >> 16);
    if (nh > kHb) nh = kHb;
    orva_region_ajoute_rect(SInt16(h), SInt16(v), SInt16(nh == h ? h : nh - 1), SInt16(v));
    h = nh;
  }
  orva_region_capture_fin();

  const std::vector<SInt16> a = RawWords(passed), b = RawWords(stepped);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(orva_verifie_region(a.data(), SInt32(a.size() * 2), false));
  // The line did reach the recorded rows: row 0 took its toggle.
  EXPECT_NE(a, [&] {
    RgnHandle alone = NewRgn();
    EXPECT_TRUE(orva_region_capture_debut(alone));
    fill();
    orva_region_capture_fin();
    std::vector<SInt16> w = RawWords(alone);
    DisposeRgn(alone);
    return w;
  }());
  DisposeRgn(passed);
  DisposeRgn(stepped);
}

TEST(RegionCapture, SteepLinesPassOverTheRowsThatOnlyContinueTheSpanCache) {
  // A steep line stays in one column for many rows; after the first of them each run only moves
  // the span cache on, and the edge pass passes over them at once. Reference: the same line's
  // runs handed over row by row. Lines right and left, ending in their last column, a step of
  // one unit, one running past the replay's last row, and one through a part-filled block.
  struct Case {
    SInt32 ha, va, hb, vb;
    bool prefill;
  };
  const Case cases[] = {
      {3, -20000, 40, 20000, false}, {40, -20000, 3, 20000, false}, {0, 0, 1, 30000, false},
      {-5, 100, -7, 65, false},      {7, 31000, 9, 32700, false},   {-31000, -31990, 31000, 31990, false},
      {2, -100, 5, 29000, true},     {12, 25000, 11, -6000, true},
  };
  const auto prefill = [] {
    for (SInt16 v = 0; v < 2000; v += 2) orva_region_ajoute_rect(SInt16(v % 9), v, SInt16(v % 9 + 2), v);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ha << "," << c.va << " - " << c.hb << "," << c.vb);
    RgnHandle passed = NewRgn();
    ASSERT_TRUE(orva_region_capture_debut(passed));
    if (c.prefill) prefill();
    orva_region_ajoute_segment(SInt16(c.ha), SInt16(c.va), SInt16(c.hb), SInt16(c.vb));
    orva_region_capture_fin();

    RgnHandle stepped = NewRgn();
    ASSERT_TRUE(orva_region_capture_debut(stepped));
    if (c.prefill) prefill();
    SInt32 ha = c.ha, va = c.va, hb = c.hb, vb = c.vb;
    if (va > vb) {
      std::swap(ha, hb);
      std::swap(va, vb);
    }
    const bool right = hb > ha;
    const std::int64_t step = (std::int64_t(right ? hb - ha : ha - hb) << 16) / (vb - va);
    std::int64_t x = (std::int64_t(ha) << 16) + 0x8000;
    SInt32 h = ha;
    for (SInt32 v = va; v <= vb && v <= 31999; ++v) {
      x += right ? step : -step;
      SInt32 nh = SInt32(x >> 16);
      if (right ? nh > hb : nh < hb) nh = hb;
      const SInt32 from = nh == h ? h : right ? h : nh + 1, to = nh == h ? h : right ? nh - 1 : h;
      orva_region_ajoute_rect(SInt16(from), SInt16(v), SInt16(to), SInt16(v));
      h = nh;
    }
    orva_region_capture_fin();
    EXPECT_EQ(RawWords(passed), RawWords(stepped));
    DisposeRgn(passed);
    DisposeRgn(stepped);
  }
}

TEST(RegionCapture, RowsAtTheEndsOfTheCoordinateRangeAndAcrossWordsComeOutInRowOrder) {
  // Rows at both ends of the range and on either side of the bounds of 64 and 4096 rows, toggled
  // backwards and then twice more for every third one (cancelled, then back).
  const SInt16 rows[] = {-32768, -32767, -32705, -32704, -28673, -28672, -65,   -64,   -1,
                         0,      63,     64,     4095,   4096,   32703,  32704, 32766, 32767};
  std::vector<Toggle> toggles;
  for (auto it = std::rbegin(rows); it != std::rend(rows); ++it) toggles.push_back({1, *it, 3});
  for (std::size_t i = 0; i < std::size(rows); i += 3) {
    toggles.push_back({1, rows[i], 3});
    toggles.push_back({1, rows[i], 3});
  }
  const std::vector<SInt16> w = CaptureToggles(toggles);
  ASSERT_EQ(w[0], 12 + 8 * SInt32(std::size(rows)));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(w[5 + 4 * i], rows[i]) << i;
    EXPECT_EQ(w[6 + 4 * i], 1) << i;
    EXPECT_EQ(w[7 + 4 * i], 4) << i;
  }
}

TEST(RegionCapture, AFullBlockAnswersTheStretchBetweenItsRecordedRows) {
  // Rows 15 apart from the clip's top until the block is full; the last toggle lands on the last
  // row, far from the ones asked about, so the span cache does not shorten any stretch.
  RgnHandle rgn = NewRgn();
  ASSERT_TRUE(orva_region_capture_debut(rgn));
  const auto row = [](SInt32 k) { return SInt32(-31999 + 15 * k); };
  for (SInt32 k = 0; k < 4100; ++k) orva_region_ajoute_rect(0, SInt16(row(k)), 1, SInt16(row(k)));
  const Handle save = reinterpret_cast<Handle>(rgn);
  for (SInt32 k = 0; k < 3000; ++k) {
    SInt32 first = 0, last = 0;
    EXPECT_FALSE(orva_region_lignes_inertes(save, row(k), &first, &last)) << k;
    for (const SInt32 d : {1, 7, 14}) {
      ASSERT_TRUE(orva_region_lignes_inertes(save, row(k) + d, &first, &last)) << k << " + " << d;
      EXPECT_EQ(first, row(k) + 1) << k << " + " << d;
      EXPECT_EQ(last, row(k + 1) - 1) << k << " + " << d;
    }
  }
  orva_region_capture_fin();
  DisposeRgn(rgn);
}
