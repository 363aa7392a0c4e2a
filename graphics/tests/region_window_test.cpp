// A region captured for drawing only keeps exactly the part inside its window: whatever the
// outline does outside (rows above and below, columns either side, shapes of every size up to the
// coordinates' limits), the window's pixels are the whole capture's. The filled shapes draw through
// such a capture, so they must draw what the whole region draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "graphics/polygon.h"
#include "graphics/region.h"
#include "graphics/tests/quickdraw_canvas.h"

using namespace qd_test;

namespace {

Rect R(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
  return Rect{SInt16(top), SInt16(left), SInt16(bottom), SInt16(right)};
}

struct Shape {
  std::string name;
  std::function<void()> frame;  // the outline, drawn between OpenRgn and CloseRgn
  std::function<void()> paint;  // the filled shape, drawn on its own
};

std::vector<Shape> ShapesOn(const Rect& r, SInt16 ovalW, SInt16 ovalH, SInt16 start, SInt16 arc) {
  std::vector<Shape> shapes;
  shapes.push_back(
      {"round rect", [=] { FrameRoundRect(&r, ovalW, ovalH); }, [=] { PaintRoundRect(&r, ovalW, ovalH); }});
  // A wedge reaches the capture as its recorded opcode, replayed there as its outline.
  shapes.push_back({"wedge", [=] { PaintArc(&r, start, arc); }, [=] { PaintArc(&r, start, arc); }});
  shapes.push_back({"inverted oval", [=] { FrameOval(&r); }, [=] { InvertOval(&r); }});
  const SInt32 ch = (SInt32(r.left) + r.right) / 2, cv = (SInt32(r.top) + r.bottom) / 2;
  auto outline = [=] {
    MoveTo(r.left, r.top);
    LineTo(SInt16(ch), r.bottom);
    LineTo(r.right, SInt16(cv));
    LineTo(SInt16(ch), SInt16(cv));
    LineTo(r.left, r.top);
  };
  shapes.push_back({"polygon", outline, [=] {
                      PolyHandle poly = OpenPoly();
                      outline();
                      ClosePoly();
                      PaintPoly(poly);
                      KillPoly(poly);
                    }});
  return shapes;
}

RgnHandle Capture(const std::function<void()>& frame, const Rect* window) {
  RgnHandle rgn = NewRgn();
  OpenRgn();
  frame();
  CloseRgnWithin(rgn, window);
  return rgn;
}

// The part of rgn inside window.
RgnHandle Inside(RgnHandle rgn, const Rect& window) {
  RgnHandle box = NewRgn(), out = NewRgn();
  RectRgn(box, &window);
  SectRgn(rgn, box, out);
  DisposeRgn(box);
  return out;
}

}  // namespace

TEST(RegionWindow, KeepsTheWholeCaptureInsideTheWindow) {
  Canvas canvas(16, 16);
  std::mt19937 random(1234);
  auto any = [&](SInt32 low, SInt32 high) { return std::uniform_int_distribution<SInt32>(low, high)(random); };
  for (int round = 0; round < 300; ++round) {
    // Small shapes against windows across them, and ones as wide as the coordinates allow seen
    // through small windows. (A whole capture of a shape, or of a round rectangle's corners, tens of
    // thousands of rows high outgrows a region's limit, so it is no reference; the last test covers
    // those.)
    const bool huge = round % 3 == 0;
    const SInt32 reach = huge ? 32000 : 40;
    const SInt32 left = any(-reach, reach / 2), top = any(-40, 20);
    const Rect shape = R(left, top, any(left, reach), any(top, huge ? 1200 : 40));
    const SInt32 wl = any(-60, 60), wt = any(-60, huge ? 1100 : 60);
    const Rect window = R(wl, wt, wl + any(0, 40), wt + any(0, 40));
    const SInt16 ovalW = SInt16(any(0, huge ? 300 : 50)), ovalH = SInt16(any(0, 50));
    for (const Shape& s : ShapesOn(shape, ovalW, ovalH, SInt16(any(-400, 400)), SInt16(any(-400, 400)))) {
      RgnHandle whole = Capture(s.frame, nullptr);
      RgnHandle windowed = Capture(s.frame, &window);
      RgnHandle a = Inside(whole, window), b = Inside(windowed, window);
      EXPECT_TRUE(EqualRgn(a, b)) << s.name << " round " << round << " shape (" << shape.left << ", " << shape.top
                                  << ", " << shape.right << ", " << shape.bottom << ") window (" << window.left << ", "
                                  << window.top << ", " << window.right << ", " << window.bottom << ")";
      // The folded region ends inside the window.
      const Rect& box = (*windowed)->rgnBBox;
      if (!EmptyRgn(windowed)) {
        EXPECT_GE(box.left, window.left) << s.name << " round " << round;
        EXPECT_LE(box.right, window.right) << s.name << " round " << round;
        EXPECT_GE(box.top, window.top) << s.name << " round " << round;
        EXPECT_LE(box.bottom, window.bottom) << s.name << " round " << round;
      }
      for (RgnHandle h : {whole, windowed, a, b}) DisposeRgn(h);
    }
  }
}

TEST(RegionWindow, EmptyWindowKeepsNothing) {
  Canvas canvas(8, 8);
  const Rect shape = R(-5, -5, 30, 30), empty = R(3, 3, 3, 9);
  RgnHandle rgn = Capture([&] { FrameRoundRect(&shape, 8, 8); }, &empty);
  EXPECT_TRUE(EmptyRgn(rgn));
  DisposeRgn(rgn);
}

TEST(RegionWindow, FilledShapesDrawWhatTheirWholeRegionDraws) {
  // Each filled shape against its outline captured whole and painted, through a clip that leaves
  // part of the canvas out, from a pixel to the width of the coordinates (no higher than a whole
  // region can hold).
  const std::vector<Rect> rects = {R(2, 3, 20, 17), R(-5, -7, 30, 12), R(-30000, 4, 30000, 300),
                                   R(-32000, -200, 32000, 10), R(5, 5, 6, 6)};
  for (const Rect& r : rects) {
    for (SInt16 oval : {SInt16(0), SInt16(9), SInt16(150)}) {
      for (std::size_t k = 0; k < 4; ++k) {
        Canvas direct(24, 20), whole(24, 20);
        const Rect clip = R(1, 2, 21, 18);
        const Shape s = ShapesOn(r, oval, SInt16(oval / 2 + 1), SInt16(30 + oval % 7), SInt16(250))[k];
        SetPort(&direct.port);
        ClipRect(&clip);
        s.paint();
        SetPort(&whole.port);
        ClipRect(&clip);
        RgnHandle rgn = Capture(s.frame, nullptr);
        if (s.name == "inverted oval") {
          InvertRgn(rgn);
        } else {
          PaintRgn(rgn);
        }
        DisposeRgn(rgn);
        EXPECT_EQ(direct.Text(), whole.Text())
            << s.name << " (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ") oval " << oval;
      }
    }
  }
}

TEST(RegionWindow, HugeShapesFillWhatTheyCover) {
  // Their whole regions would have tens of thousands of rows, far past a region's limit; the part
  // that can be seen is a handful of them, so a canvas deep inside each is painted through.
  const Rect r = R(-30100, -30100, 29900, 29900);  // centred on (-100, -100)
  const std::vector<std::function<void()>> shapes = {
      [&] { PaintRoundRect(&r, 20000, 20000); }, [&] { PaintOval(&r); }, [&] { PaintArc(&r, 90, 90); },
      [&] { FillArc(&r, 100, 60, &black); },  // about the canvas's own direction from the centre
  };
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    Canvas canvas(12, 8);
    shapes[k]();
    EXPECT_EQ(canvas.Text(), Rows({"############", "############", "############", "############", "############",
                                   "############", "############", "############"}))
        << "shape " << k;
  }
}
