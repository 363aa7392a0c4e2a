// Minimizing to icons: the slot search, the icon's regions and hits, restoring, a dragged icon
// keeping its place, and the control menu's items and actions.
#include "toolbox_ui/tests/window_test_support.h"

#include "graphics/rect_math.h"
#include "toolbox_ui/controls/control_menu.h"
#include "toolbox_ui/windows/frame_routines.h"
#include "toolbox_ui/windows/minimize.h"

namespace wm_test {
namespace {

using MinimizeTest = WindowTest;

TEST_F(MinimizeTest, IconsTakeTheSlotsInRowsOfFourOnA640PixelScreen) {
  const Point expected[] = {{80, 16}, {80, 160}, {80, 304}, {80, 448}, {160, 16}};
  std::vector<WindowPtr> windows;
  for (int i = 0; i < 5; ++i) windows.push_back(Document(R(300 + 10 * i, 100 + 10 * i, 400 + 10 * i, 300 + 10 * i)));
  for (int i = 0; i < 5; ++i) {
    orva_minimise_fenetre(windows[std::size_t(i)]);
    WindowPeek w = Peek(windows[std::size_t(i)]);
    ASSERT_TRUE(w->spareFlag & kMinimized) << i;
    EXPECT_EQ(w->iconTop, expected[i].v) << i;
    EXPECT_EQ(w->iconLeft, expected[i].h) << i;
    // The icon and its label are the structure; there is no content.
    EXPECT_TRUE(EmptyRgn(w->contRgn));
    EXPECT_EQ((*w->strucRgn)->rgnBBox.top, expected[i].v);
    EXPECT_EQ((*w->strucRgn)->rgnBBox.bottom, expected[i].v + 32 + w->iconTitleHeight);
  }
}

TEST_F(MinimizeTest, NoFreeSlotAboveTheBottomLeavesTheWindowAsItIs) {
  // Fill every slot of the screen with remembered icon places.
  std::vector<WindowPtr> windows;
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 4; ++column) {
      WindowPtr w = Document(R(300, 100, 350, 300));
      Peek(w)->iconTop = SInt16(80 * (row + 1));
      Peek(w)->iconLeft = SInt16(16 + 144 * column);
      windows.push_back(w);
    }
  WindowPtr last = Document(R(300, 100, 350, 300));
  orva_minimise_fenetre(last);
  EXPECT_FALSE(Peek(last)->spareFlag & kMinimized);
  EXPECT_EQ(Peek(last)->iconLeft, 0);
}

TEST_F(MinimizeTest, RestoreReturnsToTheSavedPlaceAndADraggedIconKeepsItsNewPlace) {
  WindowPtr w = Document(R(150, 200, 250, 400), "Partie");
  orva_minimise_fenetre(w);
  const Rect saved = Peek(w)->savedPortRect;
  const Rect original = R(150, 200, 250, 400);
  EXPECT_TRUE(EqualRect(&saved, &original));
  // The icon is hit as the go-away part; a double click there restores.
  WindowPtr hit = nullptr;
  const Point onIcon{100, SInt16(16 + Peek(w)->iconTitleWidth / 2)};
  EXPECT_EQ(FindWindow(onIcon, &hit), inGoAway);
  EXPECT_EQ(hit, w);
  // Pressed and held: the icon is dragged.
  mouse.Press(onIcon, {Point{SInt16(onIcon.v + 200), SInt16(onIcon.h + 300)}});
  EXPECT_FALSE(TrackGoAway(w, onIcon));
  EXPECT_EQ(GlobalPortRect(Peek(w)).top, 280);
  EXPECT_EQ(GlobalPortRect(Peek(w)).left, 316);
  mouse.Press(Point{SInt16(onIcon.v + 200), SInt16(onIcon.h + 300)});
  mouse.doubleClick = true;
  EXPECT_FALSE(TrackGoAway(w, Point{SInt16(onIcon.v + 200), SInt16(onIcon.h + 300)}));
  mouse.doubleClick = false;
  EXPECT_FALSE(Peek(w)->spareFlag & kMinimized);
  const Rect back = GlobalPortRect(Peek(w));
  EXPECT_TRUE(EqualRect(&back, &original));
  EXPECT_EQ(Box(Peek(w)->contRgn), "150,200,250,400");
  EXPECT_EQ(FrontWindow(), w);
  EXPECT_TRUE(Peek(w)->hilited);
  // Minimized again, it goes where it was dragged.
  orva_minimise_fenetre(w);
  EXPECT_EQ(Peek(w)->iconTop, 280);
  EXPECT_EQ(Peek(w)->iconLeft, 316);
  // Restoring a window that is not minimized does nothing.
  orva_restaure_fenetre(w);
  orva_restaure_fenetre(w);
  EXPECT_TRUE(EqualRect(&back, &original));
}

TEST_F(MinimizeTest, TheLabelIsTheTitleWrappedAt128Pixels) {
  if (!OpenSystemFiles()) FAIL() << MissingSystemFiles();  // the label's fonts are WINIT.RSR's
  SInt16 shortW = 0, shortH = 0, longW = 0, longH = 0;
  orva_mesure_etiquette("Tolka", &shortW, &shortH);
  orva_mesure_etiquette("Une fen\x90tre au titre bien trop long pour une seule ligne", &longW, &longH);
  EXPECT_GT(shortW, 4);
  EXPECT_LE(longW, 128 + 4);
  EXPECT_GT(longH, shortH);
  EXPECT_EQ((longH - 2) % (shortH - 2), 0);  // whole lines
}

TEST_F(MinimizeTest, ControlMenuItemsAreDisabledByTheWindowsState) {
  WindowPtr plain = Document(R(300, 100, 350, 300), "sans zoom", documentProc);
  WindowPtr zoomable = Document(R(100, 100, 200, 300));
  auto off = [](WindowPtr w) { return orva_items_desactives_menu_controle(Peek(w)); };
  auto bit = [](int item) { return 1u << item; };
  // zoomable is first in the list, plain is the last.
  EXPECT_EQ(off(zoomable), bit(kItemRestore));
  EXPECT_EQ(off(plain), bit(kItemMaximize) | bit(kItemSendBack) | bit(kItemNextWindow));
  ZoomWindow(zoomable, inZoomOut, false);
  EXPECT_EQ(off(zoomable), bit(kItemMaximize));
  ZoomWindow(zoomable, inZoomIn, false);
  orva_minimise_fenetre(zoomable);
  EXPECT_EQ(off(zoomable), bit(kItemMinimize));
  orva_restaure_fenetre(zoomable);
  SelectWindow(plain);
  orva_minimise_fenetre(plain);
  EXPECT_EQ(off(plain), bit(kItemMinimize) | bit(kItemMaximize));
}

TEST_F(MinimizeTest, ControlMenuActions) {
  WindowPtr rear = Document(R(300, 100, 350, 300));
  WindowPtr w = Document(R(100, 100, 200, 300));
  // Close answers 4, nothing else happens.
  EXPECT_EQ(orva_action_menu_controle(Peek(w), kItemClose), 4);
  // Maximize: the zoom goes through the application's own event loop.
  EXPECT_EQ(orva_action_menu_controle(Peek(w), kItemMaximize), 6);
  ASSERT_EQ(mouse.postedClicks.size(), 1u);
  const Point click = mouse.postedClicks[0];
  EXPECT_EQ(click.v, 96);
  EXPECT_EQ(click.h, 272);
  WindowPtr hit = nullptr;
  EXPECT_EQ(FindWindow(click, &hit), inZoomOut);
  EXPECT_TRUE(TrackBox(hit, click, inZoomOut));
  ZoomWindow(hit, inZoomOut, false);
  EXPECT_TRUE(orva_fenetre_zoomee(Peek(w)));
  // Restore goes back to the user state.
  EXPECT_EQ(orva_action_menu_controle(Peek(w), kItemRestore), 0);
  EXPECT_FALSE(orva_fenetre_zoomee(Peek(w)));
  // Minimize, then restore from the icon's menu.
  EXPECT_EQ(orva_action_menu_controle(Peek(w), kItemMinimize), 0);
  EXPECT_TRUE(Peek(w)->spareFlag & kMinimized);
  EXPECT_EQ(orva_action_menu_controle(Peek(w), kItemRestore), 0);
  EXPECT_FALSE(Peek(w)->spareFlag & kMinimized);
  // Next window, then send to the back.
  EXPECT_EQ(orva_action_menu_controle(Peek(w), kItemNextWindow), 0);
  EXPECT_EQ(FrontWindow(), rear);
  EXPECT_EQ(orva_action_menu_controle(Peek(rear), kItemSendBack), 0);
  EXPECT_EQ(FrontWindow(), w);
  EXPECT_EQ(Peek(w)->nextWindow, Peek(rear));
}

TEST_F(MinimizeTest, RightClickOnTheTitleBarOpensTheControlMenu) {
  if (!OpenSystemFiles()) FAIL() << MissingSystemFiles();  // the control menu is WLANG.RSR's
  WindowPtr w = Document(R(100, 100, 200, 300));
  // Released beside the menu: no choice, nothing happens.
  mouse.Press(Point{90, 180}, {Point{150, 500}}, 2);
  EXPECT_FALSE(TrackGoAway(w, Point{90, 180}));
  EXPECT_EQ(FrontWindow(), w);
  // Released on the close item (the fifth line of the pop-up at the content's top-left), found by
  // trying the lines from below: the last window's items 7 and 8 are disabled and the separators
  // answer nothing, so the first line that does anything is the close item.
  MenuHandle menu = GetMenu(kControlMenuId);
  ASSERT_NE(menu, nullptr);
  DisposeMenu(menu);
  bool closed = false;
  for (SInt16 v = 260; v > 100 && !closed; v -= 3) {
    mouse.Press(Point{90, 180}, {Point{v, 130}}, 2);
    closed = TrackGoAway(w, Point{90, 180});
    ASSERT_FALSE(Peek(w)->spareFlag & kMinimized) << "an item above the close item was reached";
  }
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace wm_test
