// The band walker and the rectangle clipping the clipped fill is built on.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "graphics/region.h"
#include "graphics/tests/region_pictures.h"

using namespace region_test;

namespace {

// Paints the pieces RgnClipRect hands out into a picture, marking overlaps with '2'.
struct Canvas {
  // Region coordinates of the picture's first pixel: (h, v) lands in rows[v - top][h - left]. Fill
  // does not check the index, so the canvas has to cover whatever the clip can let through.
  int left, top, width, height;
  std::vector<std::string> rows;
  int pieces = 0;
  Canvas(int l, int t, int w, int h)
      : left(l), top(t), width(w), height(h), rows(std::size_t(h), std::string(std::size_t(w), '.')) {}
  // All four edges are inclusive, unlike a region's box: 4, 3, 5, 3 paints two pixels.
  void Fill(SInt16 l, SInt16 t, SInt16 r, SInt16 b) {
    ++pieces;
    for (int v = t; v <= b; ++v)
      for (int h = l; h <= r; ++h) {
        char& c = rows[std::size_t(v - top)][std::size_t(h - left)];
        // A '2' equals neither '#' nor '.', so a pixel handed out twice fails the comparison even
        // when the coverage is right.
        c = c == '.' ? '#' : '2';
      }
  }
};

}  // namespace

// A band holds the rows from bandTop up to but not including bandEnd, and its points pair up as
// start and end columns. Row 4 opens 0 and 5, row 5 adds 1 and 4, row 6 cancels those two, and row
// 7 cancels the rest, which leaves an empty band above the ring and another below it.
TEST(RegionWalk, BandsOfARing) {
  RgnHandle ring = FromPicture({"#####", "#...#", "#####"}, 0, 4);
  RgnBandWalker w;
  w.Reset(ring);
  struct Band {
    SInt16 top, end;
    std::vector<SInt16> points;
  };
  std::vector<Band> bands;
  // Reset already stands on the band above the region, so it is stored before the first Next moves
  // off it.
  bands.push_back({w.bandTop, w.bandEnd, w.points});
  while (w.Next()) bands.push_back({w.bandTop, w.bandEnd, w.points});
  ASSERT_EQ(bands.size(), 5u);
  const Band expected[] = {{-32768, 4, {}}, {4, 5, {0, 5}}, {5, 6, {0, 1, 4, 5}}, {6, 7, {0, 5}}, {7, 32767, {}}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(bands[i].top, expected[i].top) << i;
    EXPECT_EQ(bands[i].end, expected[i].end) << i;
    EXPECT_EQ(bands[i].points, expected[i].points) << i;
  }
  // Seeking backwards restarts, forwards advances.
  w.Seek(5);
  EXPECT_EQ(w.bandTop, 5);
  w.Seek(4);
  EXPECT_EQ(w.bandTop, 4);
  // Row 100 is past the last record and falls in the closing empty band, which starts at row 7.
  w.Seek(100);
  EXPECT_EQ(w.bandTop, 7);
  DisposeRgn(ring);
}

TEST(RegionWalk, RectangleIsOneBandAndEmptyIsNone) {
  RgnHandle r = NewRgn();
  // 32767 ends records in region data and is also the walker's last bandEnd; the far edges are
  // expected back as 32766.
  SetRectRgn(r, -32767, -32767, 32767, 32767);
  RgnBandWalker w;
  w.Reset(r);
  ASSERT_TRUE(w.Next());
  EXPECT_EQ(w.bandTop, -32767);
  EXPECT_EQ(w.bandEnd, 32766);
  EXPECT_EQ(w.points, (std::vector<SInt16>{-32767, 32766}));
  SetEmptyRgn(r);
  w.Reset(r);
  EXPECT_FALSE(w.Next());
  // The walker still held the rectangle's two points before this Reset, so they must have been
  // dropped.
  EXPECT_TRUE(w.points.empty());
  DisposeRgn(r);
}

TEST(RegionWalk, ClippedRectanglesCoverExactlyTheVisiblePixels) {
  RgnHandle clip = FromPicture(
      {"..########..", ".##########.", "###......###", "###.####.###", "###......###", ".##########.", "..########.."});
  // From the whole clip down to nothing. The second rectangle takes columns 2 to 9 of rows 2 to 4:
  // row 2 has ink in columns 0 to 2 and 9 to 11, so just columns 2 and 9 remain there. The last
  // one lies wholly in the gap of row 2.
  const struct {
    Rect r;  // top, left, bottom, right, inclusive as the fill takes them
    std::vector<std::string> expected;
  } cases[] = {
      {{0, 0, 6, 11},
       {"..########..", ".##########.", "###......###", "###.####.###", "###......###", ".##########.",
        "..########.."}},
      {{2, 2, 4, 9},
       {"............", "............", "..#......#..", "..#.####.#..", "..#......#..", "............",
        "............"}},
      {{3, 4, 3, 5},
       {"............", "............", "............", "....##......", "............", "............",
        "............"}},
      {{2, 3, 2, 8},
       {"............", "............", "............", "............", "............", "............",
        "............"}},
  };
  RgnBandWalker w;
  // One Reset serves all the calls, so each starts from wherever the one before left the walker:
  // the first case runs down to row 6 and the second begins back at row 2.
  w.Reset(clip);
  for (const auto& c : cases) {
    Canvas canvas(0, 0, 12, 7);
    RgnClipRect(w, c.r.left, c.r.top, c.r.right, c.r.bottom,
                [&](SInt16 l, SInt16 t, SInt16 r, SInt16 b) { canvas.Fill(l, t, r, b); });
    EXPECT_EQ(Join(canvas.rows), Join(c.expected));
  }
  // Inside one band and its first interval: one piece, without walking.
  Canvas one(0, 0, 12, 7);
  RgnClipRect(w, 0, 3, 2, 3, [&](SInt16 l, SInt16 t, SInt16 r, SInt16 b) { one.Fill(l, t, r, b); });
  // Row 3 starts with ink in columns 0 to 2, exactly the columns asked for.
  EXPECT_EQ(one.pieces, 1);
  DisposeRgn(clip);
}

TEST(RegionWalk, ClippingAgreesWithMembershipOnRandomRectangles) {
  // The fixed seed gives the same clip and rectangles on each run, so a failure can be repeated.
  std::mt19937 rng(99);
  std::vector<std::string> rows(16, std::string(20, '.'));
  for (auto& row : rows)
    for (auto& c : row) c = rng() % 3 ? '#' : '.';
  RgnHandle clip = FromPicture(rows, 2, 1);
  const std::vector<SInt16> raw = RawWords(clip);
  RgnBandWalker w;
  w.Reset(clip);
  for (int k = 0; k < 300; ++k) {
    // The clip covers columns 2 to 21 and rows 1 to 16. Rectangles start from column -2 to 23 and
    // row -2 to 19, so some stick out of it or miss it altogether.
    const int l = int(rng() % 26) - 2, t = int(rng() % 22) - 2;
    const int r = l + int(rng() % 10), b = t + int(rng() % 8);
    Canvas canvas(-4, -4, 32, 28);
    RgnClipRect(w, l, t, r, b, [&](SInt16 a, SInt16 c, SInt16 d, SInt16 e) { canvas.Fill(a, c, d, e); });
    for (int v = -4; v < 24; ++v)
      for (int h = -4; h < 28; ++h) {
        // The reference answer is worked out pixel by pixel from the raw words, without the
        // walker.
        const bool want = h >= l && h <= r && v >= t && v <= b && Inside(raw, h, v);
        ASSERT_EQ(canvas.rows[std::size_t(v + 4)][std::size_t(h + 4)], want ? '#' : '.')
            << "rect " << l << "," << t << "," << r << "," << b << " at " << h << "," << v;
      }
  }
  DisposeRgn(clip);
}

TEST(RegionWalk, ABandLeftOpenByACaptureEndsAtTheBox) {
  // A filled rectangle captured alone toggles only its first row: the band below never closes,
  // and the box (one row high at row 2) is all that clips through.
  RgnHandle open = NewRgn();
  // The added rectangle names no region: it goes to the capture open at that moment, and the box
  // is read after the capture has ended.
  ASSERT_TRUE(orva_region_capture_debut(open));
  orva_region_ajoute_rect(1, 2, 4, 6);
  orva_region_capture_fin();
  // Right is 5, one past the inclusive column 4, while top and bottom are both 2 because no
  // closing row was recorded.
  EXPECT_TRUE((*open)->rgnBBox == (Rect{2, 1, 2, 5}));
  RgnBandWalker w;
  w.Reset(open);
  int pieces = 0;
  RgnClipRect(w, 0, 0, 9, 9, [&](SInt16, SInt16, SInt16, SInt16) { ++pieces; });
  EXPECT_EQ(pieces, 0);
  EXPECT_TRUE(EmptyRgn(open));
  DisposeRgn(open);
}

namespace {

// A region block holding exactly these words after its size (bbox first), well-formed or not.
RgnHandle RawRegion(const std::vector<SInt16>& words) {
  RgnHandle rgn = NewRgn();
  // The size counts its own word too: four box words give 10 bytes.
  const SInt32 size = SInt32(2 * (words.size() + 1));
  // Resizing may move the block, so the pointer into it is taken afterwards.
  SetHandleSize(reinterpret_cast<Handle>(rgn), size);
  SInt16* w = reinterpret_cast<SInt16*>(*rgn);
  w[0] = SInt16(size);
  std::memcpy(w + 1, words.data(), words.size() * 2);
  return rgn;
}

// Records opening two new points a row for `rows` rows from row 0, none closed: the band lists
// grow to 2 * rows points, the case Skip passes over without merging.
std::vector<SInt16> WideningRecords(int rows) {
  std::vector<SInt16> words{0, -1000, SInt16(rows), 1000};
  for (int v = 0; v < rows; ++v) {
    // Row 0 adds -2 and 1, row 1 adds -4 and 3, and so on outwards. No point comes twice, so none
    // cancels, and 300 rows leave 600 points.
    words.insert(words.end(), {SInt16(v), SInt16(-2 * v - 2), SInt16(2 * v + 1), 32767});
  }
  words.push_back(32767);
  return words;
}

}  // namespace

TEST(RegionWalk, SkipEndsWhereSeekEnds) {
  // Seek is the reference, and Skip has to match it on malformed records as well. In "closing and
  // reopening" the points go from 1, 5 to 3, 5 at row 2, to 5, 7 at row 4, and to none at row 6.
  const struct {
    const char* name;
    std::vector<SInt16> words;
  } cases[] = {
      {"widening", WideningRecords(300)},
      {"closing and reopening", {0, 0, 9, 9, 0, 1, 5, 32767, 2, 1, 3, 32767, 4, 3, 7, 32767, 6, 5, 7, 32767, 32767}},
      {"points out of order mid-way", {0, 0, 9, 9, 0, 1, 5, 32767, 2, 7, 3, 32767, 4, 2, 32767, 6, 8, 32767, 32767}},
      {"a point twice", {0, 0, 9, 9, 0, 1, 5, 32767, 2, 4, 4, 32767, 4, 1, 9, 32767, 32767}},
      {"rows out of order", {0, 0, 9, 9, 5, 1, 5, 32767, 2, 1, 5, 32767, 8, 2, 3, 32767, 32767}},
      {"last record unterminated", {0, 0, 9, 9, 0, 1, 5, 32767, 3, 2, 4}},
      {"rectangle", {0, 0, 9, 9}},
      {"empty", {0, 0, 0, 0}},
  };
  // Both coordinate limits, the rows on and between the short cases' records, and the middle and
  // end of the 300 widening rows.
  const SInt16 rows[] = {-32768, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 150, 299, 300, 32766, 32767};
  for (const auto& c : cases) {
    RgnHandle rgn = RawRegion(c.words);
    for (const SInt16 v : rows) {
      // A fresh pair for each row, so the first move starts from Reset and not from an earlier
      // position.
      RgnBandWalker seek, skip;
      seek.Reset(rgn);
      seek.Seek(v);
      skip.Reset(rgn);
      skip.Skip(v);
      EXPECT_EQ(skip.bandTop, seek.bandTop) << c.name << " row " << v;
      EXPECT_EQ(skip.bandEnd, seek.bandEnd) << c.name << " row " << v;
      EXPECT_EQ(skip.next, seek.next) << c.name << " row " << v;
      EXPECT_EQ(skip.points, seek.points) << c.name << " row " << v;
      // Onwards from there, and back from the end, the walks agree too.
      skip.Skip(SInt16(v < 32767 ? v + 3 : v));
      seek.Seek(SInt16(v < 32767 ? v + 3 : v));
      EXPECT_EQ(skip.points, seek.points) << c.name << " row " << v << " + 3";
      skip.Skip(0);
      seek.Seek(0);
      EXPECT_EQ(skip.points, seek.points) << c.name << " back to row 0 from " << v;
      EXPECT_EQ(skip.bandTop, seek.bandTop) << c.name << " back to row 0 from " << v;
    }
    DisposeRgn(rgn);
  }
}
