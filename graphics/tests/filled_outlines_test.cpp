// Shapes filled through a captured outline (round rectangles, wedges, polygons, inverted ovals),
// ScrollRect, and a scene of everything, written as a PNG for looking at and checked by hash.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/polygon.h"
#include "graphics/port_colors.h"
#include "graphics/region.h"
#include "graphics/scroll_rect.h"
#include "graphics/tests/quickdraw_canvas.h"
#if __has_include("graphics/png/port_png.h") && !defined(_WIN32)
#include "graphics/png/port_png.h"
#define TOLKA_HAVE_PNG 1
#endif

using namespace qd_test;

namespace {

Rect R(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) { return Rect{top, left, bottom, right}; }

UInt32 Fnv1a(GrafPtr port, int width, int height) {
  const UInt8* bits = GetOffscreenBits(&port->portBits);
  const int stride = GetOffscreenStride(&port->portBits);
  UInt32 h = 2166136261u;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) h = (h ^ bits[y * stride + x]) * 16777619u;
  return h;
}

}  // namespace

TEST(FilledOutlines, PaintRoundRectIsTheRegionOfItsFrame) {
  // The captured outline keeps the frame's horizontal runs and single points; points of one
  // column on consecutive rows count once, and the bottom edge closes the region, so the last
  // frame row stays outside.
  Canvas canvas(14, 10);
  Rect r = R(1, 1, 13, 9);
  PaintRoundRect(&r, 6, 6);
  EXPECT_EQ(canvas.Text(),
            Rows({"..............", "...########...", "..##########..", ".############.", ".############.",
                  "..##########..", "..##########..", "...########...", "..............", ".............."}));
  EXPECT_EQ(canvas.port.pnLoc, (Point{0, 0}));
  EXPECT_EQ(canvas.port.pnVis, 0);
}

TEST(FilledOutlines, PolygonWedgeAndInvertedOval) {
  Canvas canvas(12, 12);
  PolyHandle tri = OpenPoly();
  MoveTo(0, 0);
  LineTo(10, 10);
  LineTo(0, 10);
  LineTo(0, 0);
  ClosePoly();
  PaintPoly(tri);
  // The staircase triangle: row v spans columns 0..v (the outline's rows).
  std::string t = canvas.Text();
  for (int v = 0; v < 10; ++v) {
    std::string row = t.substr(std::size_t(v) * 13, 12);
    EXPECT_EQ(row.find_first_not_of('#'), std::size_t(v + 1)) << v << " " << row;
  }
  KillPoly(tri);

  EraseRect(&canvas.port.portRect);
  Rect r = R(0, 0, 12, 12);
  PaintArc(&r, 90, 90);  // the quarter from 3 o'clock to 6 o'clock
  EXPECT_EQ(canvas.Text(),
            Rows({"............", "............", "............", "............", "............", "............",
                  "......######", "......######", "......#####.", "......#####.", "......####..", "......##...."}));

  EraseRect(&canvas.port.portRect);
  Rect o = R(1, 1, 11, 11);
  InvertOval(&o);
  EXPECT_EQ(canvas.At(6, 6), HighlightIndex());
  EXPECT_EQ(canvas.At(0, 0), kCubeWhite);
  InvertOval(&o);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(canvas.At(x, y), kCubeWhite) << x << "," << y;
}

TEST(Scrolling, MovesKeptPixelsAndErasesTheUncoveredPart) {
  Canvas canvas(6, 5);
  Rect bar = R(1, 1, 3, 4);
  PaintRect(&bar);
  Rect all = canvas.port.portRect;
  RgnHandle update = NewRgn();
  ScrollRect(&all, 2, 1, update);
  EXPECT_EQ(canvas.Text(), Rows({"......", "......", "...##.", "...##.", "...##."}));
  EXPECT_EQ((*update)->rgnBBox, all);
  EXPECT_FALSE(PtInRgn(Point{3, 3}, update));
  EXPECT_TRUE(PtInRgn(Point{0, 5}, update));
  EXPECT_TRUE(PtInRgn(Point{4, 1}, update));
  ScrollRect(&all, -2, -1, update);
  EXPECT_EQ(canvas.Text(), Rows({"......", ".##...", ".##...", ".##...", "......"}));
  ScrollRect(&all, 0, 0, update);
  EXPECT_TRUE(EmptyRgn(update));
  DisposeRgn(update);
}

TEST(Scrolling, ThroughASplitClipReadsNoMovedPixel) {
  Canvas canvas(10, 1);
  for (int x = 0; x < 10; ++x) canvas.Row(0)[x] = UInt8(20 + x);
  RgnHandle clip = NewRgn(), gap = NewRgn();
  SetRectRgn(clip, 0, 0, 10, 1);
  SetRectRgn(gap, 4, 0, 5, 1);
  DiffRgn(clip, gap, clip);
  CopyRgn(clip, canvas.port.clipRgn);
  UpdateEffectiveClip();
  Rect all = canvas.port.portRect;
  ScrollRect(&all, 2, 0, nullptr);
  EXPECT_EQ(std::vector<UInt8>(canvas.Row(0), canvas.Row(0) + 10),
            (std::vector<UInt8>{226, 226, 20, 21, 24, 23, 24, 25, 26, 27}));
  DisposeRgn(gap);
  DisposeRgn(clip);
}

TEST(Scene, EveryShapeKindTogether) {
  Canvas canvas(160, 100);
  ForeColor(blueColor);
  Rect r1 = R(5, 5, 55, 45);
  PaintOval(&r1);
  ForeColor(blackColor);
  FrameOval(&r1);
  ForeColor(redColor);
  Rect r2 = R(60, 5, 110, 45);
  PaintRoundRect(&r2, 16, 16);
  ForeColor(blackColor);
  PenSize(2, 2);
  FrameRoundRect(&r2, 16, 16);
  PenNormal();
  Rect r3 = R(115, 5, 155, 45);
  ForeColor(greenColor);
  PaintArc(&r3, 45, 270);
  ForeColor(blackColor);
  FrameArc(&r3, 45, 270);
  PolyHandle star = OpenPoly();
  MoveTo(30, 52);
  LineTo(40, 95);
  LineTo(8, 66);
  LineTo(52, 66);
  LineTo(20, 95);
  LineTo(30, 52);
  ClosePoly();
  ForeColor(magentaColor);
  PaintPoly(star);
  ForeColor(blackColor);
  FramePoly(star);
  KillPoly(star);
  Rect r4 = R(60, 52, 110, 95);
  FillRect(&r4, &gray);
  Rect r5 = R(70, 60, 100, 88);
  InvertOval(&r5);
  PenMode(patXor);
  PenSize(3, 1);
  for (SInt16 i = 0; i < 6; ++i) {
    MoveTo(115, SInt16(52 + i * 8));
    LineTo(155, SInt16(95 - i * 8));
  }
  PenNormal();
#ifdef TOLKA_HAVE_PNG
  EXPECT_TRUE(WritePortPNG(&canvas.port, "quickdraw_scene.png"));
#endif
  // Looked at as quickdraw_scene.png; any change to a shape's pixels changes the hash.
  EXPECT_EQ(Fnv1a(&canvas.port, 160, 100), 0x8c0126eau);
}

TEST(FilledOutlines, HugeShapesDrawTheSameRowsWhateverTheRowsBelowTheClip) {
  // Rows outside the clip's box are passed over without a stroke: a canvas 48 rows tall must show
  // exactly the top 48 rows that a canvas of 400 rows shows, for shapes of tens of thousands of
  // rows reaching into it from above and below.
  struct Shape {
    const char* name;
    void (*draw)();
  };
  static const Rect above{-30000, -20000, 30, 20050};
  static const Rect below{10, -10, 32000, 70};
  const Shape shapes[] = {
      {"PaintOval", [] { PaintOval(&above); }},
      {"FrameOval", [] { FrameOval(&below); }},
      {"InvertOval", [] { InvertOval(&above); }},
      {"FrameRoundRect", [] { FrameRoundRect(&above, 30000, 30000); }},
      {"PaintRoundRect", [] { PaintRoundRect(&below, 20000, 32000); }},
      {"PaintArc", [] { PaintArc(&below, 350, 20); }},
      {"FillOval", [] { FillOval(&below, &gray); }},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    Canvas small(64, 48);
    s.draw();
    const std::string shown = qd_test::Picture(&small.port, 64, 48);
    Canvas tall(64, 400);
    s.draw();
    EXPECT_EQ(qd_test::Picture(&tall.port, 64, 48), shown);
    EXPECT_NE(shown.find_first_not_of(".\n"), std::string::npos);
  }
}
