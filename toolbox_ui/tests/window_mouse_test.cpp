// The mouse side: part codes over every area of the frames, dragging, growing, the close and
// minimize buttons, the zoom box and the double click on the title bar.
#include "toolbox_ui/tests/window_test_support.h"

#include "graphics/palette.h"
#include "graphics/rect_math.h"
#include "toolbox_ui/windows/frame_routines.h"
#include "toolbox_ui/windows/minimize.h"

namespace wm_test {
namespace {

using WindowMouseTest = WindowTest;

struct PartCase {
  Point where;
  SInt16 part;
  const char* area;
};

TEST_F(WindowMouseTest, FindWindowGivesThePartOfEveryFrameArea) {
  // Rear window well away from the front one; both document windows with every box.
  WindowPtr rear = Document(R(300, 100, 400, 300));
  WindowPtr front = Document(R(100, 100, 200, 300));
  // Front content (100,100)-(200,300), border 4: structure (77,96)-(204,304), title bar from 81.
  const PartCase active[] = {
      {{90, 110}, inGoAway, "control-menu box"}, {{90, 290}, inGoAway, "close box"},
      {{90, 272}, inZoomOut, "maximize box"},    {{90, 256}, inGoAway, "minimize box"},
      {{90, 180}, inDrag, "title bar"},          {{150, 150}, inContent, "content"},
      {{195, 295}, inGrow, "grow box"},          {{150, 97}, inGrow, "left border"},
      {{78, 150}, inGrow, "top border"},         {{202, 150}, inGrow, "bottom border"},
      {{50, 50}, inSysWindow, "desktop"},
  };
  for (const PartCase& c : active) {
    WindowPtr hit = reinterpret_cast<WindowPtr>(1);
    EXPECT_EQ(FindWindow(c.where, &hit), c.part) << c.area;
    EXPECT_EQ(hit, c.part == inSysWindow ? nullptr : front) << c.area;
  }
  // The inactive window: no boxes, and its border counts as content.
  const PartCase inactive[] = {
      {{290, 110}, inDrag, "control-menu box"}, {{290, 290}, inDrag, "close box"},
      {{290, 272}, inDrag, "maximize box"},     {{350, 97}, inContent, "left border"},
      {{395, 295}, inContent, "grow box"},
  };
  for (const PartCase& c : inactive) {
    WindowPtr hit = nullptr;
    EXPECT_EQ(FindWindow(c.where, &hit), c.part) << c.area;
    EXPECT_EQ(hit, rear) << c.area;
  }
  // The menu bar, once there is one.
  MBarHeight = 20;
  WindowPtr hit = front;
  EXPECT_EQ(FindWindow(Point{10, 10}, &hit), inMenuBar);
  EXPECT_EQ(hit, nullptr);
  // A system window answers 2 wherever it is hit.
  SetWRefCon(front, -1);
  EXPECT_EQ(FindWindow(Point{150, 150}, &hit), inSysWindow);
  EXPECT_EQ(hit, front);
  EXPECT_EQ(FindWindow(Point{90, 290}, &hit), inSysWindow);
}

TEST_F(WindowMouseTest, RightButtonOnTheTitleBarAndDoubleClickForZoom) {
  WindowPtr w = Document(R(100, 100, 200, 300));
  mouse.Press(Point{90, 180}, {}, 2);
  WindowPtr hit = nullptr;
  EXPECT_EQ(FindWindow(Point{90, 180}, &hit), inGoAway);
  // A double click on the title bar asks for the zoom, and TrackBox answers at once.
  mouse.Press(Point{90, 180});
  mouse.doubleClick = true;
  EXPECT_EQ(FindWindow(Point{90, 180}, &hit), inZoomOut);
  EXPECT_TRUE(Peek(w)->spareFlag & kZoomPending);
  mouse.doubleClick = false;
  EXPECT_TRUE(TrackBox(w, Point{90, 180}, inZoomOut));
  EXPECT_FALSE(Peek(w)->spareFlag & kZoomPending);
  ZoomWindow(w, inZoomOut, false);
  const Rect zoomed = GlobalPortRect(Peek(w));
  const Rect standard = StandardStateRect();
  EXPECT_TRUE(EqualRect(&zoomed, &standard));
  EXPECT_EQ(FindWindow(Point{SInt16(zoomed.top - 10), SInt16(zoomed.right - 28)}, &hit), inZoomIn);
  ZoomWindow(w, inZoomIn, false);
  const Rect back = GlobalPortRect(Peek(w));
  const Rect original = R(100, 100, 200, 300);
  EXPECT_TRUE(EqualRect(&back, &original));
}

TEST_F(WindowMouseTest, TrackBoxFollowsTheMouseInAndOutOfTheBox) {
  WindowPtr w = Document(R(100, 100, 200, 300));
  mouse.Press(Point{90, 272}, {Point{90, 200}, Point{90, 273}});
  EXPECT_TRUE(TrackBox(w, Point{90, 272}, inZoomOut));
  EXPECT_FALSE(Peek(w)->spareFlag & kZoomHilited);
  mouse.Press(Point{90, 272}, {Point{90, 200}});
  EXPECT_FALSE(TrackBox(w, Point{90, 272}, inZoomOut));
}

TEST_F(WindowMouseTest, DragMovesTheWindowAndItsPixelsAndSelectsIt) {
  WindowPtr a = Document(R(100, 100, 200, 300));
  WindowPtr b = Document(R(300, 350, 400, 550));
  SetEmptyRgn(Peek(a)->updateRgn);
  FillScreenRect(R(100, 100, 200, 300), kMarker);
  mouse.Press(Point{90, 180}, {Point{100, 200}, Point{120, 230}});
  DragWindow(a, Point{90, 180}, &screenBits.bounds);
  const Rect moved = GlobalPortRect(Peek(a));
  const Rect expected = R(130, 150, 230, 350);
  EXPECT_TRUE(EqualRect(&moved, &expected));
  EXPECT_EQ(FrontWindow(), a);
  EXPECT_EQ(Peek(a)->nextWindow, Peek(b));
  // The content's pixels came along; nothing of it is due for an update.
  EXPECT_TRUE(AllPixels(expected, kMarker));
  EXPECT_TRUE(EmptyRgn(Peek(a)->updateRgn));
  // The place it left is desktop again.
  EXPECT_TRUE(NoPixel(R(100, 100, 125, 145), kMarker));
  EXPECT_TRUE(Same(Peek(a)->visStrucRgn, Peek(a)->strucRgn));
}

TEST_F(WindowMouseTest, DragWithCtrlKeepsARearWindowInItsPlace) {
  WindowPtr a = Document(R(100, 100, 200, 300));
  WindowPtr b = Document(R(300, 350, 400, 550));
  mouse.modifiers = cmdKey;
  mouse.Press(Point{90, 180}, {Point{95, 190}});
  DragWindow(a, Point{90, 180}, &screenBits.bounds);
  EXPECT_EQ(FrontWindow(), b);
  EXPECT_EQ(Peek(b)->nextWindow, Peek(a));
  EXPECT_EQ(GlobalPortRect(Peek(a)).left, 110);
  // Released outside the bounds' slop: nothing moves.
  mouse.modifiers = 0;
  const Rect bounds = R(50, 50, 300, 400);
  mouse.Press(Point{85, 190}, {Point{450, 600}});
  DragWindow(a, Point{85, 190}, &bounds);
  EXPECT_EQ(GlobalPortRect(Peek(a)).left, 110);
}

TEST_F(WindowMouseTest, GrowFromTheGrowBoxOrFromTheLeftEdge) {
  WindowPtr w = Document(R(100, 100, 200, 300));
  const Rect limits = R(50, 50, 1000, 1000);  // heights 50..1000, widths 50..1000
  mouse.Press(Point{195, 295}, {Point{210, 330}, Point{215, 345}});
  SInt32 size = GrowWindow(w, Point{195, 295}, &limits);
  EXPECT_EQ(size >> 16, 120);
  EXPECT_EQ(size & 0xFFFF, 250);
  EXPECT_EQ(GlobalPortRect(Peek(w)).left, 100);  // only right and bottom follow
  SizeWindow(w, 250, 120, true);
  EXPECT_EQ(Box(Peek(w)->contRgn), "100,100,220,350");
  // From the left border: the width changes and the window moves.
  mouse.Press(Point{150, 97}, {Point{150, 77}});
  size = GrowWindow(w, Point{150, 97}, &limits);
  EXPECT_EQ(size >> 16, 120);
  EXPECT_EQ(size & 0xFFFF, 270);
  EXPECT_EQ(GlobalPortRect(Peek(w)).left, 80);
  // A limit holds at the moving edge.
  SizeWindow(w, 270, 120, true);
  mouse.Press(Point{150, 77}, {Point{150, 400}});
  size = GrowWindow(w, Point{150, 77}, &limits);
  EXPECT_EQ(size & 0xFFFF, 50);
  EXPECT_EQ(GlobalPortRect(Peek(w)).left, 300);
  // Unchanged: 0.
  mouse.Press(Point{195, 345}, {});
  EXPECT_EQ(GrowWindow(w, Point{195, 345}, &limits), 0);
}

// The resize cursors' question: which grow edges of the front window lie under a point.
SInt16 gEdgeDuringDrag = -1;

TEST_F(WindowMouseTest, GrowEdgesOnlyOfAVisibleFrontWindowAndNotWhileDragging) {
  WindowPtr w = Document(R(100, 100, 200, 300));
  const Rect frame = (*Peek(w)->strucRgn)->rgnBBox;
  const Point corner{SInt16(frame.bottom - 1), SInt16(frame.right - 1)};
  EXPECT_EQ(orva_bord_agrandissement(corner), 12);
  EXPECT_EQ(orva_bord_agrandissement(Point{150, 200}), 0);  // the content is no edge
  HideWindow(w);
  EXPECT_EQ(orva_bord_agrandissement(corner), 0);
  ShowWindow(w);
  EXPECT_EQ(orva_bord_agrandissement(corner), 12);
  // While the window's outline follows the mouse, its edges show no resize cursor.
  gEdgeDuringDrag = -1;
  mouse.Press(Point{90, 180}, {Point{90, 180}, Point{90, 180}});
  DragHook = [] {
    const Rect f = (*Peek(FrontWindow())->strucRgn)->rgnBBox;
    gEdgeDuringDrag = orva_bord_agrandissement(Point{SInt16(f.bottom - 1), SInt16(f.right - 1)});
  };
  DragWindow(w, Point{90, 180}, &screenBits.bounds);
  DragHook = nullptr;
  EXPECT_EQ(gEdgeDuringDrag, 0);
  EXPECT_EQ(orva_bord_agrandissement(corner), 12);  // and again once the drag is over
}

TEST_F(WindowMouseTest, CloseAndMinimizeButtonsCountOnlyWhenReleasedInside) {
  WindowPtr w = Document(R(100, 100, 200, 300));
  mouse.Press(Point{90, 290}, {Point{95, 292}});
  EXPECT_TRUE(TrackGoAway(w, Point{90, 290}));
  mouse.Press(Point{90, 290}, {Point{130, 292}});
  EXPECT_FALSE(TrackGoAway(w, Point{90, 290}));
  mouse.Press(Point{90, 256}, {Point{130, 256}});
  EXPECT_FALSE(TrackGoAway(w, Point{90, 256}));
  EXPECT_FALSE(Peek(w)->spareFlag & kMinimized);
  mouse.Press(Point{90, 256}, {});
  EXPECT_FALSE(TrackGoAway(w, Point{90, 256}));
  EXPECT_TRUE(Peek(w)->spareFlag & kMinimized);
  // A double click on the control-menu box closes.
  orva_restaure_fenetre(w);
  mouse.Press(Point{90, 110});
  mouse.doubleClick = true;
  EXPECT_TRUE(TrackGoAway(w, Point{90, 110}));
}

TEST_F(WindowMouseTest, DragGrayRgnAxisLimitAndSlop) {
  SetPort(WMgrPort);
  Rgn rgn{R(100, 100, 150, 200)};
  const Rect limit = R(50, 50, 300, 400);
  const Rect slop = R(0, 0, 400, 500);
  struct Case {
    Point end;
    SInt16 axis;
    SInt32 expected;
    const char* what;
  };
  const Point start{120, 150};
  const Case cases[] = {
      {{140, 190}, 0, PackPoint(Point{20, 40}), "free"},
      {{140, 190}, 1, PackPoint(Point{0, 40}), "horizontal only"},
      {{140, 190}, 2, PackPoint(Point{20, 0}), "vertical only"},
      {{20, 450}, 0, PackPoint(Point{-70, 250}), "the point held inside the limit"},
      {{450, 190}, 0, kDragAborted, "released outside the slop"},
  };
  for (const Case& c : cases) {
    mouse.Press(start, {Point{130, 170}, c.end});
    EXPECT_EQ(DragGrayRgn(rgn, start, &limit, &slop, c.axis, nullptr), c.expected) << c.what;
  }
  // The outline leaves nothing behind.
  FillScreenRect(R(0, 0, kScreenHeight, kScreenWidth), kMarker);
  mouse.Press(start, {Point{130, 170}, Point{160, 240}, Point{161, 240}});
  DragGrayRgn(rgn, start, &limit, &slop, 0, nullptr);
  EXPECT_TRUE(AllPixels(R(0, 0, kScreenHeight, kScreenWidth), kMarker));
}

}  // namespace
}  // namespace wm_test
