// LClick: double clicks at the same pixel and one pixel away, the selection flags with Shift and
// Ctrl, dragging with and without extension, automatic scrolling, and the scroll bars.
#include "shell/events.h"
#include "toolbox_ui/lists/tests/list_test_support.h"

namespace list_test {
namespace {

std::int32_t fakeTicks = 1000;

class ListClick : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    fakeTicks = 1000;
    TheToolboxEventHooks().tickCount = [] { return fakeTicks; };
  }
  ListHandle Rows(UInt8 flags = 0) {
    return Column(R(10, 10, 106, 150), {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}, flags);
  }
};

TEST_F(ListClick, ASecondClickAtTheSamePixelInTimeIsADoubleClick) {
  ListHandle l = Rows();
  EXPECT_FALSE(Click(l, Cell{2, 0}));
  fakeTicks += 5;
  EXPECT_TRUE(Click(l, Cell{2, 0}));
  EXPECT_EQ(Selected(l), "2");
}

TEST_F(ListClick, ASecondClickOnePixelAwayIsASingleClick) {
  ListHandle l = Rows();
  EXPECT_FALSE(Click(l, Cell{2, 0}, 0, 5));
  fakeTicks += 5;
  EXPECT_FALSE(Click(l, Cell{2, 0}, 0, 6));
}

TEST_F(ListClick, ASecondClickAfterTheDoubleClickTimeIsASingleClick) {
  ListHandle l = Rows();
  EXPECT_FALSE(Click(l, Cell{2, 0}));
  fakeTicks += 31;
  EXPECT_FALSE(Click(l, Cell{2, 0}));
}

TEST_F(ListClick, AClickBelowTheLastRowChangesNothing) {
  ListHandle l = Column(R(10, 10, 106, 150), {"a", "b"});
  LSetSelect(true, Cell{1, 0}, l);
  EXPECT_FALSE(LClick(Point{90, 20}, 0, l));
  EXPECT_EQ(Selected(l), "1");
}

// A click on row 3 with rows 1 and 5 selected first, under each flag and modifier.
TEST_F(ListClick, SelectionFlagsWithShiftAndCtrl) {
  struct Case {
    UInt8 flags;
    SInt16 modifiers;
    bool row3SelectedBefore;
    const char* after;
    SInt16 lastClick;
  } cases[] = {
      {0, 0, false, "3", 3},              // a plain click selects only the cell
      {0, 0, true, "1 3 5", 3},           // a click on a selected cell keeps the others
      {0, cmdKey, false, "1 3 5", 3},     // Ctrl adds the cell
      {0, cmdKey, true, "1 3 5", 3},      // ... and sets it (no toggle without lUseSense)
      {0, shiftKey, false, "1 2 3", 1},   // Shift: the rectangle from the first selected cell
      {lOnlyOne, cmdKey, false, "3", 3},  // one cell at most, whatever the modifier
      {lOnlyOne, shiftKey, false, "3", 3},
      {lNoExtend, shiftKey, false, "3", 3},   // Shift does not extend: only the cell
      {lNoDisjoint, cmdKey, false, "3", 3},   // no disjoint selections: the others go
      {lExtendDrag, 0, false, "1 3 5", 3},    // with extend-drag a plain click keeps the others
      {lUseSense, 0, true, "1 5", 3},         // use-sense toggles a selected cell off
      {lUseSense, 0, false, "3", 3},          // ... and an unselected one on, alone
      {lUseSense, cmdKey, true, "1 3 5", 3},  // Ctrl sets even with use-sense
      {lNoRect, shiftKey, false, "3", 1},     // no rectangle: Shift selects the cell alone
  };
  for (const Case& c : cases) {
    ListHandle l = Rows(c.flags);
    LSetSelect(true, Cell{1, 0}, l);
    LSetSelect(true, Cell{5, 0}, l);
    if (c.row3SelectedBefore) LSetSelect(true, Cell{3, 0}, l);
    EXPECT_FALSE(Click(l, Cell{3, 0}, c.modifiers));
    EXPECT_EQ(Selected(l), c.after) << "flags " << int(c.flags) << " modifiers " << c.modifiers << " row 3 before "
                                    << c.row3SelectedBefore;
    EXPECT_EQ(LLastClick(l).v, c.lastClick);
    lists.pop_back();
    LDispose(l);
  }
}

TEST_F(ListClick, DraggingSelectsTheCellsOnTheWay) {
  ListHandle l = Rows();
  EXPECT_FALSE(Drag(l, Cell{1, 0}, {CellPoint(l, Cell{2, 0}), CellPoint(l, Cell{4, 0})}, 0));
  EXPECT_EQ(Selected(l), "1 2 4");
}

TEST_F(ListClick, DraggingAListOfOnlyOneMovesTheSelection) {
  ListHandle l = Rows(lOnlyOne);
  Drag(l, Cell{1, 0}, {CellPoint(l, Cell{2, 0}), CellPoint(l, Cell{4, 0})}, 0);
  EXPECT_EQ(Selected(l), "4");
}

TEST_F(ListClick, ExtendDragSelectsTheRectangleAndGivesBackWhatItLeaves) {
  ListHandle l = Rows(lExtendDrag);
  Drag(l, Cell{1, 0}, {CellPoint(l, Cell{4, 0}), CellPoint(l, Cell{2, 0})}, 0);
  EXPECT_EQ(Selected(l), "1 2");
}

TEST_F(ListClick, UseSenseDragDeselectsFromASelectedCell) {
  ListHandle l = Rows(lUseSense);
  for (SInt16 r = 1; r <= 4; ++r) LSetSelect(true, Cell{r, 0}, l);
  Drag(l, Cell{2, 0}, {CellPoint(l, Cell{3, 0})}, 0);
  EXPECT_EQ(Selected(l), "1 4");
}

TEST_F(ListClick, ShiftDragStretchesFromFirstSelected) {
  ListHandle l = Rows();
  LSetSelect(true, Cell{2, 0}, l);
  Drag(l, Cell{4, 0}, {CellPoint(l, Cell{5, 0}), CellPoint(l, Cell{3, 0})}, shiftKey);
  EXPECT_EQ(Selected(l), "2 3");
}

TEST_F(ListClick, DraggingBelowTheViewScrollsOneRowAtATime) {
  ListHandle l = Rows(lOnlyOne);  // 6 rows of 10 in view
  const Point below = Global(40, 130);
  Drag(l, Cell{5, 0}, {below, below, below}, 0);
  EXPECT_EQ((*l)->visible.top, 3);
  EXPECT_EQ(GetCtlValue((*l)->vScroll), 3);
  EXPECT_EQ(Selected(l), "8") << "the last row shown follows the mouse";
}

TEST_F(ListClick, TheArrowsAndPagesOfTheBarScrollTheList) {
  ListHandle l = Rows();  // bar at h 150..166, v 9..107
  ASSERT_NE((*l)->vScroll, nullptr);
  EXPECT_EQ(GetCtlMax((*l)->vScroll), 4);
  script.Move(Global(158, 100).h, Global(158, 100).v);
  EXPECT_FALSE(LClick(Point{100, 158}, 0, l));
  EXPECT_GE((*l)->visible.top, 1);
  const SInt16 afterArrow = (*l)->visible.top;
  script.Move(Global(158, 80).h, Global(158, 80).v);
  LClick(Point{80, 158}, 0, l);
  EXPECT_EQ((*l)->visible.top, std::min(4, afterArrow + 5)) << "a page is the rows in view less one";
  script.Move(Global(158, 12).h, Global(158, 12).v);
  LClick(Point{12, 158}, 0, l);
  EXPECT_EQ((*l)->visible.top, std::min(4, afterArrow + 5) - 1);
  EXPECT_EQ(GetCtlValue((*l)->vScroll), (*l)->visible.top);
}

}  // namespace
}  // namespace list_test
