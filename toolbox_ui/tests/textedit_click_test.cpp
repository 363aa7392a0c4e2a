// Mouse selection through the event hooks: a click places the caret, a drag selects, a second
// click within the double-click time selects the word, shift-click extends, and with autoView a
// drag past the view scrolls the text.
#include "toolbox_ui/tests/textedit_test_support.h"

#include "platform/ticks.h"

namespace te_test {
namespace {

using ClickTest = TextEditTest;

Point P(int h, int v) { return Point{SInt16(v), SInt16(h)}; }

// "ab cd\tef" then a second line "WW gh": letters 3 wide, space 2, tab the missing glyph (3).
constexpr const char* kText = "ab cd\tef\rWW gh";

TEST_F(ClickTest, ClickPlacesTheCaretAtTheNearestBoundaryAndActivates) {
  Canvas c(60, 20);
  TEHandle h = Record(R(0, 0, 20, 60), kText);
  struct Case {
    Point where;
    int offset;
  };
  const Case cases[] = {
      {P(0, 1), 0},    {P(1, 1), 0}, {P(2, 1), 1},  // half of "a" decides
      {P(9, 2), 3},                                 // the blank before "cd" (6..8), right half
      {P(59, 2), 8},                                // past the end of the first line: before the return
      {P(4, 7), 10},                                // "W" is 5 wide: 4 is past its half
      {P(50, 19), 14},                              // below the text: the last line
  };
  for (const Case& k : cases) {
    Ticks() += 100;  // far apart: never a double click
    TEClick(k.where, false, h);
    EXPECT_EQ(Sel(h), std::make_pair(k.offset, k.offset)) << k.where.h << "," << k.where.v;
  }
  EXPECT_TRUE((*h)->active);
  TEDispose(h);
}

TEST_F(ClickTest, DraggingSelectsFromTheAnchorToTheMouse) {
  Canvas c(60, 20);
  TEHandle h = Record(R(0, 0, 20, 60), kText);
  // Press in "cd", move right then back to the left of the press.
  mouse.Press(P(12, 2), {P(20, 2), P(1, 7)});
  TEClick(P(12, 2), false, h);
  EXPECT_EQ(Sel(h), std::make_pair(4, 9));  // from "W" at the start of line 2 back to the anchor
  // The highlight is on screen: inverted pixels inside the selection, none outside.
  EXPECT_EQ(c.At(20, 4), 11);  // below the baseline of line 1, past the anchor: inverted white
  EXPECT_EQ(c.At(5, 4), 226);  // before the anchor
  TEDispose(h);
}

TEST_F(ClickTest, DoubleClickSelectsTheWordAroundTheClick) {
  Canvas c(60, 20);
  TEHandle h = Record(R(0, 0, 20, 60), kText);
  const SInt32 dbl = GetDblTime();
  TEClick(P(10, 2), false, h);
  Ticks() += dbl - 1;
  TEClick(P(10, 2), false, h);
  EXPECT_EQ(Sel(h), std::make_pair(3, 5));  // "cd": bytes above 0x20 around it (the tab ends it)
  // The click time stays that of the first click: a third click later than dbl after it is single.
  Ticks() += 2;
  TEClick(P(13, 7), false, h);
  EXPECT_EQ(Sel(h), std::make_pair(12, 12));
  Ticks() += 1;
  TEClick(P(13, 7), false, h);
  EXPECT_EQ(Sel(h), std::make_pair(12, 14));  // "gh"
  TEDispose(h);
}

TEST_F(ClickTest, ShiftClickExtendsFromTheSelectionStart) {
  Canvas c(60, 20);
  TEHandle h = Record(R(0, 0, 20, 60), kText);
  TESetSelect(3, 3, h);
  TEClick(P(59, 7), true, h);
  EXPECT_EQ(Sel(h), std::make_pair(3, 14));
  Ticks() += 100;
  TEClick(P(0, 1), true, h);
  EXPECT_EQ(Sel(h), std::make_pair(0, 3));
  TEDispose(h);
}

TEST_F(ClickTest, DragBelowTheViewScrollsWithAutoView) {
  Canvas c(60, 30);
  // Six lines of 5 pixels in a view of two lines.
  TEHandle h = TENew(&(const Rect&)R(0, 0, 30, 60), &(const Rect&)R(0, 0, 10, 60));
  TESetText("a\rb\rc\rd\re\rf", 11, h);
  TEAutoView(true, h);
  mouse.Press(P(1, 2), {P(1, 12), P(1, 12), P(1, 12)});
  TEClick(P(1, 2), false, h);
  // Each step below the view scrolls one line, never past the last line.
  EXPECT_EQ((*h)->destRect.top, -15);
  EXPECT_GT((*h)->selEnd, 4);
  // Without autoView the text stays.
  TEAutoView(false, h);
  TEScroll(0, 15, h);
  mouse.Press(P(1, 2), {P(1, 12), P(1, 12)});
  Ticks() += 100;
  TEClick(P(1, 2), false, h);
  EXPECT_EQ((*h)->destRect.top, 0);
  TEDispose(h);
}

int gLoopCalls = 0;

TEST_F(ClickTest, ClickLoopFalseEndsTrackingAndWordBreakDecidesWords) {
  Canvas c(60, 20);
  TEHandle h = Record(R(0, 0, 20, 60), "ab-cd ef");
  TEAutoView(true, h);
  SetClikLoop([](TEHandle) -> Boolean { return ++gLoopCalls < 2; }, h);
  mouse.Press(P(1, 2), {P(4, 2), P(10, 2), P(20, 2)});
  TEClick(P(1, 2), false, h);
  EXPECT_EQ(gLoopCalls, 2);
  EXPECT_EQ(Sel(h), std::make_pair(0, 3));  // the second step (x 10) was the last
  // A word routine that also stops at "-".
  SetWordBreak([](Ptr text, SInt16 at) -> Boolean { return UInt8(text[at]) > 0x20 && text[at] != '-'; }, h);
  Ticks() += 100;
  TEClick(P(10, 2), false, h);
  Ticks() += 1;
  TEClick(P(10, 2), false, h);
  EXPECT_EQ(Sel(h), std::make_pair(3, 5));  // "cd"
  TEDispose(h);
}

}  // namespace
}  // namespace te_test
