// The window list: order, highlighting, what a repaint draws, visible and update regions after
// selecting, hiding, showing and disposing.
#include "toolbox_ui/tests/window_test_support.h"

#include "graphics/palette.h"
#include "graphics/rect_math.h"
#include "graphics/shapes.h"
#include "toolbox_ui/windows/desktop.h"

namespace wm_test {
namespace {

using WindowListTest = WindowTest;

TEST_F(WindowListTest, NewWindowsGoToTheFrontAndTakeTheHighlight) {
  WindowPtr a = Document(R(100, 100, 200, 300));
  WindowPtr b = Document(R(150, 200, 250, 400));
  EXPECT_EQ(FrontWindow(), b);
  EXPECT_EQ(WindowList, Peek(b));
  EXPECT_EQ(Peek(b)->nextWindow, Peek(a));
  EXPECT_TRUE(Peek(b)->hilited);
  EXPECT_FALSE(Peek(a)->hilited);
  // Activate and deactivate events are asked for in that order.
  ASSERT_EQ(mouse.activated.size(), 2u);
  EXPECT_EQ(mouse.activated[1], b);
  ASSERT_EQ(mouse.deactivated.size(), 1u);
  EXPECT_EQ(mouse.deactivated[0], a);
  // The rear window shows what the front one leaves of it; its visRgn is local.
  Rgn expected;
  EXPECT_TRUE(Same(Peek(a)->visStrucRgn, Minus(Peek(a)->strucRgn, Peek(b)->strucRgn, expected)))
      << Box(Peek(a)->visStrucRgn);
  EXPECT_EQ(Box(Peek(b)->port.visRgn), "0,0,100,200");
  // New content is erased and due for an update.
  EXPECT_EQ(Box(Peek(b)->updateRgn), "150,200,250,400");
  EXPECT_EQ(orva_fenetre_a_mettre_a_jour(), b);
}

TEST_F(WindowListTest, BringingTheRearWindowForwardDrawsOnlyWhatWasHidden) {
  WindowPtr a = Document(R(100, 100, 200, 300));
  WindowPtr b = Document(R(150, 200, 250, 400));
  // The application has drawn both contents and answered every update.
  for (WindowPtr w : {a, b}) {
    SetEmptyRgn(Peek(w)->updateRgn);
    Rect c = GlobalPortRect(Peek(w));
    FillScreenRect(c, kMarker);
  }
  FillScreenRect(R(400, 500, 410, 510), kMarker);  // some desktop
  SelectWindow(a);
  EXPECT_EQ(FrontWindow(), a);
  EXPECT_TRUE(Peek(a)->hilited);
  EXPECT_FALSE(Peek(b)->hilited);
  // Only the part of a's content that b's structure (title bar and border included) covered is
  // erased and added to the update region.
  Rgn hidden{R(127, 196, 200, 300)};
  EXPECT_TRUE(Same(Peek(a)->updateRgn, hidden)) << Box(Peek(a)->updateRgn);
  EXPECT_TRUE(AllPixels(R(127, 196, 200, 300), kCubeWhite));
  EXPECT_TRUE(AllPixels(R(100, 100, 127, 300), kMarker));
  EXPECT_TRUE(AllPixels(R(127, 100, 200, 196), kMarker));
  // b's content that stays visible is left alone; nothing of b is due for an update.
  EXPECT_TRUE(AllPixels(R(204, 200, 250, 400), kMarker));
  EXPECT_TRUE(AllPixels(R(150, 305, 204, 400), kMarker));
  EXPECT_TRUE(EmptyRgn(Peek(b)->updateRgn));
  EXPECT_TRUE(AllPixels(R(400, 500, 410, 510), kMarker));  // the desktop is not painted again
  Rgn bShown;
  EXPECT_TRUE(Same(Peek(b)->visStrucRgn, Minus(Peek(b)->strucRgn, Peek(a)->strucRgn, bShown)));
}

TEST_F(WindowListTest, HidingTheFrontWindowSelectsTheNextAndUncoversWhatItHid) {
  WindowPtr a = Document(R(100, 100, 200, 300));
  WindowPtr b = Document(R(150, 200, 250, 400));
  SetEmptyRgn(Peek(a)->updateRgn);
  HideWindow(b);
  EXPECT_FALSE(Peek(b)->visible);
  EXPECT_EQ(FrontWindow(), a);
  EXPECT_EQ(wmActiveWindow, Peek(a));
  EXPECT_TRUE(Peek(a)->hilited);
  EXPECT_TRUE(EmptyRgn(Peek(b)->visStrucRgn));
  EXPECT_TRUE(EmptyRgn(Peek(b)->port.visRgn));
  EXPECT_TRUE(Same(Peek(a)->visStrucRgn, Peek(a)->strucRgn));
  EXPECT_EQ(Box(Peek(a)->updateRgn), "127,196,200,300");
  Rgn desk;
  EXPECT_TRUE(Same(wmPaintedDesktop, Minus(GrayRgn, Peek(a)->strucRgn, desk)));
  // Hidden windows are never hit.
  WindowPtr hit = nullptr;
  EXPECT_EQ(FindWindow(Point{240, 390}, &hit), inSysWindow);
  EXPECT_EQ(hit, nullptr);
  // Shown again behind a: visible where a leaves it, not selected.
  ShowWindow(b);
  EXPECT_TRUE(Peek(b)->visible);
  EXPECT_EQ(FrontWindow(), a);
  EXPECT_FALSE(Peek(b)->hilited);
  Rgn bShown;
  EXPECT_TRUE(Same(Peek(b)->visStrucRgn, Minus(Peek(b)->strucRgn, Peek(a)->strucRgn, bShown)));
}

TEST_F(WindowListTest, DisposingTheActiveWindowSelectsTheFrontMostVisibleOne) {
  WindowPtr a = Document(R(100, 100, 200, 300));
  WindowPtr hidden = Document(R(300, 300, 350, 350), "cach\x8E", zoomDocProc, false);
  WindowPtr b = Document(R(150, 200, 250, 400));
  ASSERT_EQ(FrontWindow(), b);
  mouse.activated.clear();
  SetEmptyRgn(Peek(a)->updateRgn);
  DisposeWindow(b);
  EXPECT_EQ(FrontWindow(), a);  // the hidden window in the list is passed over
  EXPECT_EQ(wmActiveWindow, Peek(a));
  EXPECT_TRUE(Peek(a)->hilited);
  EXPECT_EQ(Box(Peek(a)->updateRgn), "127,196,200,300");
  ASSERT_FALSE(mouse.activated.empty());
  EXPECT_EQ(mouse.activated.back(), a);
  DisposeWindow(hidden);
  DisposeWindow(a);
  EXPECT_EQ(WindowList, nullptr);
  EXPECT_EQ(FrontWindow(), nullptr);
  EXPECT_TRUE(Same(wmPaintedDesktop, GrayRgn));
}

TEST_F(WindowListTest, SendBehindAndBringToFront) {
  WindowPtr a = Document(R(100, 100, 200, 300));
  WindowPtr b = Document(R(150, 200, 250, 400));
  WindowPtr c = Document(R(300, 50, 350, 150));
  SendBehind(c, nullptr);
  EXPECT_EQ(WindowList, Peek(b));
  EXPECT_EQ(Peek(b)->nextWindow, Peek(a));
  EXPECT_EQ(Peek(a)->nextWindow, Peek(c));
  EXPECT_EQ(wmActiveWindow, Peek(b));
  BringToFront(c);
  EXPECT_EQ(WindowList, Peek(c));
  EXPECT_FALSE(Peek(c)->hilited);  // highlighting does not follow
  EXPECT_EQ(wmActiveWindow, Peek(b));
}

TEST_F(WindowListTest, UnknownDefinitionVariantIsRefusedWithAMessage) {
  const Rect r = R(100, 100, 200, 200);
  EXPECT_EQ(NewWindow(nullptr, &r, "x", true, 5, reinterpret_cast<WindowPtr>(-1), false, 0), nullptr);
  ASSERT_FALSE(RecordedSystemErrors().empty());
  EXPECT_EQ(RecordedSystemErrors().back(), "NEW WINDOW: Type (5) non impl\xE9ment\xE9");
  EXPECT_EQ(WindowList, nullptr);
}

TEST_F(WindowListTest, UpdateRegionsFollowInvalValidAndTheUpdateBracket) {
  WindowPtr a = Document(R(100, 100, 200, 300));
  SetEmptyRgn(Peek(a)->updateRgn);
  SetPort(a);
  Rect local = R(10, 10, 20, 20);
  InvalRect(&local);
  Rect beyond = R(90, 190, 150, 250);  // runs past the content
  InvalRect(&beyond);
  Rgn expected{R(110, 110, 120, 120), R(190, 290, 200, 300)};
  EXPECT_TRUE(Same(Peek(a)->updateRgn, expected)) << Box(Peek(a)->updateRgn);
  Rect part = R(10, 10, 20, 15);
  ValidRect(&part);
  Rgn left{R(110, 115, 120, 120), R(190, 290, 200, 300)};
  EXPECT_TRUE(Same(Peek(a)->updateRgn, left));
  BeginUpdate(a);
  Rgn localUpdate{R(10, 15, 20, 20), R(90, 190, 100, 200)};
  EXPECT_TRUE(Same(Peek(a)->port.visRgn, localUpdate)) << Box(Peek(a)->port.visRgn);
  EXPECT_TRUE(EmptyRgn(Peek(a)->updateRgn));
  EXPECT_EQ(orva_fenetre_a_mettre_a_jour(), nullptr);
  EndUpdate(a);
  EXPECT_EQ(Box(Peek(a)->port.visRgn), "0,0,100,200");
}

}  // namespace
}  // namespace wm_test

namespace wm_test {
namespace {

TEST_F(WindowListTest, AResizedScreenKeepsEveryWindowInPlaceAndDrawsAllAgain) {
  WindowPtr a = Document(R(100, 100, 200, 300));
  SetEmptyRgn(Peek(a)->updateRgn);
  ThePortablePixelBuffers().SetWindowSize(800, 600);
  const Rect bigger{0, 0, 600, 800};
  InitGrafScreen(&bigger);
  orva_ecran_change();
  orva_repeint_fenetres();
  EXPECT_EQ(Peek(a)->port.portBits.baseAddr, screenBits.baseAddr);
  EXPECT_EQ(Peek(a)->port.portBits.rowBytes, screenBits.rowBytes);
  const Rect c = GlobalPortRect(Peek(a));
  const Rect expected = R(100, 100, 200, 300);
  EXPECT_TRUE(EqualRect(&c, &expected));
  EXPECT_EQ(Box(Peek(a)->updateRgn), "100,100,200,300");  // the content is due again
  // Drawing in the window lands in the new buffer at the window's place.
  SetPort(a);
  const Rect dot = R(0, 0, 1, 1);
  PaintRect(&dot);
  EXPECT_EQ(Pixel(100, 100), kCubeBlack);
  // Back to the size the other tests use.
  ThePortablePixelBuffers().SetWindowSize(kScreenWidth, kScreenHeight);
  const Rect normal{0, 0, kScreenHeight, kScreenWidth};
  InitGrafScreen(&normal);
  orva_ecran_change();
}

TEST_F(WindowListTest, AResizedScreenIsFramedWithItsBottomEdgeBelowIt) {
  const Rect all = R(0, 0, kScreenHeight, kScreenWidth);
  FillScreenRect(all, kMarker);
  orva_cadre_bureau(&screenBits.bounds);
  const UInt8 black = 11;
  EXPECT_TRUE(AllPixels(R(0, 0, 1, kScreenWidth), black));
  EXPECT_TRUE(AllPixels(R(0, 0, kScreenHeight, 1), black));
  EXPECT_TRUE(AllPixels(R(0, kScreenWidth - 1, kScreenHeight, kScreenWidth), black));
  // The bottom edge lies one pixel below the screen: the last row keeps what it had.
  EXPECT_TRUE(AllPixels(R(1, 1, kScreenHeight, kScreenWidth - 1), kMarker));
  // The repaint a resize brings covers the frame with the desktop again.
  orva_ecran_change();
  orva_redessine_tout();
  EXPECT_TRUE(NoPixel(R(0, 0, 1, kScreenWidth), kMarker));
}

TEST_F(WindowListTest, NewWindowsClipAtTheMenuBarsBottom) {
  MBarHeight = 20;
  WindowPtr low = Document(R(50, 100, 150, 300));
  WindowPtr high = Document(R(8, 100, 150, 300));
  // In each port's coordinates: 30 rows above the content of the first, 12 rows into the second.
  EXPECT_EQ(Box(Peek(low)->port.clipRgn), "-30,-32767,32767,32767");
  EXPECT_EQ(Box(Peek(high)->port.clipRgn), "12,-32767,32767,32767");
  MBarHeight = 0;
  WindowPtr barless = Document(R(8, 100, 150, 300));
  EXPECT_EQ(Box(Peek(barless)->port.clipRgn), "-32767,-32767,32767,32767");
}

}  // namespace
}  // namespace wm_test
