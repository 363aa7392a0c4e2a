// The dirty rectangle and the copies to the window that the outermost EndDrawing makes.
#include <gtest/gtest.h>

#include "graphics/fill.h"
#include "graphics/tests/quickdraw_canvas.h"
#include "graphics/window_surface.h"

using namespace qd_test;

namespace {

// Starts each test from an empty copy list and an empty dirty rectangle, both of which are shared
// by all tests. The destructor makes defaultPort current again, because the port used here is a
// member that ends with the object.
struct ScreenPort {
  GrafPort port{};
  ScreenPort() {
    EnsureScreen();
    OpenPort(&port);  // a copy of the default port: it draws on the screen
    ThePortablePixelBuffers().ClearCopies();
    dirtyRect = Rect{0, 0, 0, 0};
  }
  ~ScreenPort() {
    ClosePort(&port);
    SetPort(&defaultPort);
  }
};

// Installs itself on construction and puts the previous surface back on destruction, so nested
// instances must end in reverse order.
struct FakeSurface : WindowSurface {
  Point scroll{0, 0};
  SInt16 menuBar = 0;
  bool repaint = false;
  int redraws = 0;
  WindowSurface* previous;
  FakeSurface() { previous = SetWindowSurface(this); }
  ~FakeSurface() override { SetWindowSurface(previous); }
  Point ScrollPosition() override { return scroll; }
  SInt16 MenuBarBottom() override { return menuBar; }
  // Reading the request also clears it, so one request leads to one redraw however many flushes
  // follow.
  bool TakeFullRepaintRequest() override {
    bool r = repaint;
    repaint = false;
    return r;
  }
  void RedrawEverything() override { ++redraws; }
};

bool SameCopy(const WindowCopy& c, int dstX, int dstY, int w, int h, int srcX, int srcY) {
  return c.dstX == dstX && c.dstY == dstY && c.width == w && c.height == h && c.srcX == srcX && c.srcY == srcY;
}

}  // namespace

TEST(DrawingBracket, NestedOperationsCopyOnceAtTheOutermostEnd) {
  ScreenPort screen;
  const auto& copies = ThePortablePixelBuffers().Copies();
  BeginDrawing();
  Rect a{2, 3, 4, 6}, b{10, 20, 12, 22};
  PaintRect(&a);
  PaintRect(&b);
  EXPECT_TRUE(copies.empty());
  // Rect lists top, left, bottom, right. The union takes the smaller top and left (2, 3) and the
  // larger bottom and right (12, 22), which also covers the gap between the two rectangles.
  EXPECT_EQ(dirtyRect, (Rect{2, 3, 12, 22}));
  EndDrawing();
  ASSERT_EQ(copies.size(), 1u);
  // The copy takes x before y: left 3, top 2, width 22 - 3 = 19, height 12 - 2 = 10. With no
  // scrolling, source and destination agree.
  EXPECT_TRUE(SameCopy(copies[0], 3, 2, 19, 10, 3, 2));
  EXPECT_EQ(dirtyRect, (Rect{0, 0, 0, 0}));
  // The pixels reached the window image.
  const auto& window = ThePortablePixelBuffers().WindowPixels();
  EXPECT_EQ(window[std::size_t(2 * kScreenWidth + 3)], 11);
  // More ends than begins never go negative.
  EndDrawing();
  EndDrawing();
  EXPECT_EQ(drawDepth, 0);
  // Had the two extra ends been counted, the depth would be -1 after this call and the bracket
  // would no longer be outermost.
  BeginDrawing();
  EXPECT_EQ(drawDepth, 1);
  EndDrawing();
}

TEST(DrawingBracket, OffscreenDrawingLeavesTheDirtyRectangleAlone) {
  ScreenPort screen;
  Canvas canvas(8, 8);  // current port: an offscreen one
  Rect r{1, 1, 3, 3};
  PaintRect(&r);
  EXPECT_EQ(dirtyRect, (Rect{0, 0, 0, 0}));
  EXPECT_TRUE(ThePortablePixelBuffers().Copies().empty());
}

TEST(DrawingBracket, BlitDisabledAccumulatesUntilEnabled) {
  ScreenPort screen;
  FakeSurface surface;
  surface.scroll = Point{0, 5};  // h 5 across
  SetBlitEnabled(0);
  Rect a{1, 10, 3, 12};
  PaintRect(&a);
  Rect b{6, 10, 8, 12};
  PaintRect(&b);
  EXPECT_TRUE(ThePortablePixelBuffers().Copies().empty());
  // Enabling makes no copy of its own. The next paint makes the single copy expected below, and it
  // includes the two earlier rectangles.
  SetBlitEnabled(1);
  Rect c{20, 30, 21, 31};
  PaintRect(&c);
  const auto& copies = ThePortablePixelBuffers().Copies();
  ASSERT_EQ(copies.size(), 1u);
  // Everything since blitting stopped, in buffer coordinates (1,10)-(21,31), shown 5 left.
  EXPECT_TRUE(SameCopy(copies[0], 5, 1, 21, 20, 10, 1));
}

TEST(DrawingBracket, MenuBarBandStaysWhenScrolledVertically) {
  ScreenPort screen;
  FakeSurface surface;
  surface.scroll = Point{8, 0};  // v 8
  surface.menuBar = 20;
  surface.repaint = true;
  Rect r{0, 0, 40, 10};  // window client rectangle
  FlushToWindow(&r);
  EXPECT_EQ(surface.redraws, 1);
  const auto& copies = ThePortablePixelBuffers().Copies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_TRUE(SameCopy(copies[0], 0, 8, 10, 12, 0, 8));    // band (8..20): r.top + s < m
  // Below the menu bar, window rows 20 to 39 come from buffer rows 8 further down, starting at 20
  // + 8 = 28. The band above has equal source and destination rows.
  EXPECT_TRUE(SameCopy(copies[1], 0, 20, 10, 20, 0, 28));  // the rest, scrolled
  ThePortablePixelBuffers().ClearCopies();
  Rect empty{5, 5, 5, 5};
  FlushToWindow(&empty);
  EXPECT_TRUE(copies.empty());
}

TEST(DrawingBracket, StrokeOutsideTheClipChangesNothing) {
  ScreenPort screen;
  Rect clip{10, 10, 20, 20};
  ClipRect(&clip);
  BeginDrawing();
  MoveTo(0, 0);
  LineTo(30, 0);  // row 0: above the clip
  Rect far{30, 30, 40, 40};
  PaintRect(&far);
  // Checked before EndDrawing, which empties the rectangle after a copy and would hide a wrong
  // union.
  EXPECT_EQ(dirtyRect, (Rect{0, 0, 0, 0}));
  EndDrawing();
  EXPECT_TRUE(ThePortablePixelBuffers().Copies().empty());
}
