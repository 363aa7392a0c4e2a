// Drawing lists: the picture of a list with a selection, a condensed cell and a clipped cell with
// its continuation mark (compared with golden/list_selection_and_clipped_cell.png), the inactive bar of a list whose
// rows all fit, scrolling that leaves the same pixels as a full redraw, updates and activation.
#include "graphics/grafport.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "toolbox_ui/lists/tests/list_test_support.h"
#include "toolbox_ui/windows/window_manager.h"

namespace list_test {
namespace {

// Checks what lists put on the screen by reading pixels back, and how the scroll bar follows the
// rows, the view's size and activation. Each test builds a list through Column, then changes or
// redraws it and compares captured pixels, control fields or recorded errors with what is
// expected. Rows are 16 pixels high, so a view from 10 to 106 shows six of them. Lists work in
// window coordinates and captures in global ones, which is why GlobalRect stands between them.
class ListDrawing : public ListTest {
 protected:
  // Erasing between BeginUpdate and EndUpdate uses up the window's pending update and gives the
  // tests a plain background before the first capture.
  void SetUp() override {
    ListTest::SetUp();
    BeginUpdate(w);
    EraseRect(&w->portRect);
    EndUpdate(w);
  }
  // Converts the two corners separately; Rect's fields run top, left, bottom, right, so v comes
  // before h.
  Rect GlobalRect(const Rect& local) {
    Point tl = Global(local.left, local.top), br = Global(local.right, local.bottom);
    return Rect{tl.v, tl.h, br.v, br.h};
  }
  std::vector<std::string> Lines(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("Line " + std::to_string(i));
    return v;
  }
};

TEST_F(ListDrawing, SelectionCondensedAndClippedCells) {
  ListHandle l = Column(R(10, 10, 106, 130), {"Alpha", "Beta", "Gamma delta ep", "A line far too long to fit", "Omega",
                                              "Zeta", "Eta", "Theta"});
  LSetSelect(true, Cell{1, 0}, l);
  LSetSelect(true, Cell{3, 0}, l);
  // Reaches past the view's right edge at 130, so the scroll bar is part of the picture too.
  const Rect shot = GlobalRect(R(0, 0, 116, 156));
  EXPECT_MATCHES_GOLDEN(menu_test::ScreenImage(shot), "list_selection_and_clipped_cell");
  // Eight rows with six in view leave something to scroll, so the bar must be active.
  EXPECT_EQ((*(*l)->vScroll)->contrlHilite, 0);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(ListDrawing, ABarIsInactiveWhileAllRowsFit) {
  ListHandle l = Column(R(10, 10, 106, 150), Lines(6));
  EXPECT_EQ(GetCtlMax((*l)->vScroll), 0);
  EXPECT_EQ((*(*l)->vScroll)->contrlHilite, kInactiveHilite);
  // Row 100 is past the end, so the row is appended: seven rows less six in view give a maximum of
  // 1.
  LAddRow(1, 100, l);
  EXPECT_EQ(GetCtlMax((*l)->vScroll), 1);
  EXPECT_EQ((*(*l)->vScroll)->contrlHilite, 0) << "a row that does not fit makes it active";
  LDelRow(1, 6, l);
  EXPECT_EQ((*(*l)->vScroll)->contrlHilite, kInactiveHilite);
  LActivate(false, l);
  // Nine rows would make the bar active, but the list's own inactive state takes precedence until
  // LActivate(true).
  LAddRow(3, 100, l);
  EXPECT_EQ((*(*l)->vScroll)->contrlHilite, kInactiveHilite) << "an inactive list keeps its bar inactive";
  LActivate(true, l);
  EXPECT_EQ((*(*l)->vScroll)->contrlHilite, 0);
}

TEST_F(ListDrawing, ScrollingLeavesThePixelsAFullRedrawGives) {
  ListHandle l = Column(R(10, 10, 106, 150), Lines(30));
  LSetSelect(true, Cell{4, 0}, l);
  LSetSelect(true, Cell{9, 0}, l);
  const Rect view = GlobalRect((*l)->rView);
  // The top row goes 3, 4, 2, 9, 5 and then stops at 24 instead of 25, since 30 rows less 6 in
  // view is the limit. The selected rows 4 and 9 pass in and out of view on the way.
  for (SInt16 d : {3, 1, -2, 7, -4, 20}) {
    LScroll(0, d, l);
    const std::vector<UInt8> scrolled = menu_test::Screen(view);
    wm_test::Rgn all({(*l)->rView});
    LUpdate(all, l);
    EXPECT_EQ(menu_test::Screen(view), scrolled) << "after scrolling by " << d;
  }
  EXPECT_EQ((*l)->visible.top, 24);
}

TEST_F(ListDrawing, AnUpdateDrawsOnlyTheCellsInTheRegion) {
  ListHandle l = Column(R(10, 10, 106, 150), Lines(10));
  // Row n starts at 10 + 16n, so row 2 covers 42 to 58 and row 4 covers 74 to 90.
  const Rect row2 = GlobalRect(R(42, 10, 58, 150)), row4 = GlobalRect(R(74, 10, 90, 150));
  const std::vector<UInt8> before2 = menu_test::Screen(row2), before4 = menu_test::Screen(row4);
  wm_test::FillScreenRect(row2, wm_test::MarkerIndex());
  wm_test::FillScreenRect(row4, wm_test::MarkerIndex());
  wm_test::Rgn only({R(42, 10, 58, 150)});
  LUpdate(only, l);
  EXPECT_EQ(menu_test::Screen(row2), before2);
  // The marker colour surviving in row 4 proves that the cell outside the region was not redrawn.
  EXPECT_TRUE(wm_test::AllPixels(row4, wm_test::MarkerIndex()));
  LUpdate(nullptr, l);
  EXPECT_EQ(RecordedSystemErrors(), std::vector<std::string>{kLUpdateNilError});
}

TEST_F(ListDrawing, DeactivationUninvertsSelection) {
  ListHandle l = Column(R(10, 10, 106, 150), Lines(4));
  const Rect view = GlobalRect((*l)->rView);
  const std::vector<UInt8> plain = menu_test::Screen(view);
  LSetSelect(true, Cell{2, 0}, l);
  const std::vector<UInt8> selected = menu_test::Screen(view);
  EXPECT_NE(selected, plain);
  // Only the highlighting goes: the selection itself is kept, so activating again must give back
  // the same pixels.
  LActivate(false, l);
  EXPECT_EQ(menu_test::Screen(view), plain);
  LActivate(true, l);
  EXPECT_EQ(menu_test::Screen(view), selected);
}

TEST_F(ListDrawing, NothingIsDrawnWhileDrawingIsOff) {
  ListHandle l = Column(R(10, 10, 106, 150), Lines(4));
  const Rect view = GlobalRect((*l)->rView);
  const std::vector<UInt8> before = menu_test::Screen(view);
  LDoDraw(false, l);
  LSetCell("changed", 7, Cell{0, 0}, l);
  LSetSelect(true, Cell{1, 0}, l);
  // Inserting at the top would shift every row in view if drawing were on. The three changes are
  // still stored, and the later LUpdate shows them.
  LAddRow(2, 0, l);
  EXPECT_EQ(menu_test::Screen(view), before);
  LDoDraw(true, l);
  wm_test::Rgn all({(*l)->rView});
  LUpdate(all, l);
  EXPECT_NE(menu_test::Screen(view), before);
}

TEST_F(ListDrawing, AnUnknownMessageToTheTextDefinitionIsReported) {
  ListHandle l = Column(R(10, 10, 106, 150), Lines(1));
  const Rect r = (*l)->rView;
  orva_vectList(7, false, &r, Cell{0, 0}, 0, 0, l);
  EXPECT_EQ(RecordedSystemErrors(), std::vector<std::string>{kListMessageError});
}

TEST_F(ListDrawing, SizingMovesTheBarsWithTheView) {
  ListHandle l = Column(R(10, 10, 106, 150), Lines(10));
  // The size is that of the view, so its right edge becomes 10 + 100 and its bottom 10 + 160. The
  // bar overlaps the view's top and bottom by one pixel each, hence 9 and 171.
  LSize(100, 160, l);
  EXPECT_EQ((*l)->rView.right, 110);
  EXPECT_EQ((*l)->rView.bottom, 170);
  const Rect bar = (*(*l)->vScroll)->contrlRect;
  EXPECT_EQ(bar.left, 110);
  EXPECT_EQ(bar.top, 9);
  EXPECT_EQ(bar.bottom, 171);
  EXPECT_EQ(bar.right, 126);
  EXPECT_EQ(GetCtlMax((*l)->vScroll), 0) << "ten rows fit in 160 pixels";
}

}  // namespace
}  // namespace list_test
