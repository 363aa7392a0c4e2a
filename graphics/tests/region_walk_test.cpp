// The band walker and the rectangle clipping the clipped fill is built on.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "graphics/region.h"
#include "graphics/tests/region_pictures.h"

using namespace region_test;

namespace {

// Paints the pieces RgnClipRect hands out into a picture, marking overlaps with '2'.
struct Canvas {
  int left, top, width, height;
  std::vector<std::string> rows;
  int pieces = 0;
  Canvas(int l, int t, int w, int h)
      : left(l), top(t), width(w), height(h), rows(std::size_t(h), std::string(std::size_t(w), '.')) {}
  void Fill(SInt16 l, SInt16 t, SInt16 r, SInt16 b) {
    ++pieces;
    for (int v = t; v <= b; ++v)
      for (int h = l; h <= r; ++h) {
        char& c = rows[std::size_t(v - top)][std::size_t(h - left)];
        c = c == '.' ? '#' : '2';
      }
  }
};

}  // namespace

TEST(RegionWalk, BandsOfARing) {
  RgnHandle ring = FromPicture({"#####", "#...#", "#####"}, 0, 4);
  RgnBandWalker w;
  w.Reset(ring);
  struct Band {
    SInt16 top, end;
    std::vector<SInt16> points;
  };
  std::vector<Band> bands;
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
  w.Seek(100);
  EXPECT_EQ(w.bandTop, 7);
  DisposeRgn(ring);
}

TEST(RegionWalk, RectangleIsOneBandAndEmptyIsNone) {
  RgnHandle r = NewRgn();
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
  EXPECT_TRUE(w.points.empty());
  DisposeRgn(r);
}

TEST(RegionWalk, ClippedRectanglesCoverExactlyTheVisiblePixels) {
  RgnHandle clip = FromPicture(
      {"..########..", ".##########.", "###......###", "###.####.###", "###......###", ".##########.", "..########.."});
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
  EXPECT_EQ(one.pieces, 1);
  DisposeRgn(clip);
}

TEST(RegionWalk, ClippingAgreesWithMembershipOnRandomRectangles) {
  std::mt19937 rng(99);
  std::vector<std::string> rows(16, std::string(20, '.'));
  for (auto& row : rows)
    for (auto& c : row) c = rng() % 3 ? '#' : '.';
  RgnHandle clip = FromPicture(rows, 2, 1);
  const std::vector<SInt16> raw = RawWords(clip);
  RgnBandWalker w;
  w.Reset(clip);
  for (int k = 0; k < 300; ++k) {
    const int l = int(rng() % 26) - 2, t = int(rng() % 22) - 2;
    const int r = l + int(rng() % 10), b = t + int(rng() % 8);
    Canvas canvas(-4, -4, 32, 28);
    RgnClipRect(w, l, t, r, b, [&](SInt16 a, SInt16 c, SInt16 d, SInt16 e) { canvas.Fill(a, c, d, e); });
    for (int v = -4; v < 24; ++v)
      for (int h = -4; h < 28; ++h) {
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
  ASSERT_TRUE(orva_region_capture_debut(open));
  orva_region_ajoute_rect(1, 2, 4, 6);
  orva_region_capture_fin();
  EXPECT_TRUE((*open)->rgnBBox == (Rect{2, 1, 2, 5}));
  RgnBandWalker w;
  w.Reset(open);
  int pieces = 0;
  RgnClipRect(w, 0, 0, 9, 9, [&](SInt16, SInt16, SInt16, SInt16) { ++pieces; });
  EXPECT_EQ(pieces, 0);
  EXPECT_TRUE(EmptyRgn(open));
  DisposeRgn(open);
}
