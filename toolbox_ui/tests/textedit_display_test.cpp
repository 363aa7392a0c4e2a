// What records put on the screen: TETextBox with each justification, the caret's blinking, the
// highlight and its removal, scrolling, and an update of part of the view.
#include "toolbox_ui/tests/textedit_test_support.h"

#include "graphics/port_colors.h"
#include "platform/ticks.h"

namespace te_test {
namespace {

using DisplayTest = TextEditTest;
using qd_test::Rows;

TEST_F(DisplayTest, TextBoxJustifiesEachLineAndErasesOnlyTheBox) {
  struct Case {
    SInt16 just;
    std::string picture;
  };
  const Case cases[] = {
      {teJustLeft,
       Rows({"####################", "###.##.............#", "###.##.............#", "###.##.............#",
             "###.##.............#", "#..................#", "#####..............#", "#####..............#",
             "#####..............#", "#####..............#", "#..................#", "####################"})},
      {teJustCenter,
       Rows({"####################", "#......##.##.......#", "#......##.##.......#", "#......##.##.......#",
             "#......##.##.......#", "#..................#", "#......####........#", "#......####........#",
             "#......####........#", "#......####........#", "#..................#", "####################"})},
      {teJustRight,
       Rows({"####################", "#............##.##.#", "#............##.##.#", "#............##.##.#",
             "#............##.##.#", "#..................#", "#.............####.#", "#.............####.#",
             "#.............####.#", "#.............####.#", "#..................#", "####################"})},
  };
  for (const Case& k : cases) {
    Canvas c(20, 12);
    PaintRect(&c.port.portRect);
    const Rect box = R(1, 1, 11, 19);  // 18 wide: "ab" is 6, "W" 5
    TETextBox("ab\rW", 4, &box, k.just);
    EXPECT_EQ(c.Text(), k.picture) << "just " << k.just;
  }
}

TEST_F(DisplayTest, CaretBlinksAtTheCaretTime) {
  Canvas c(10, 6);
  TEHandle h = Record(R(0, 0, 6, 10), "a");
  TEActivate(h);
  const std::string on = c.Text();
  EXPECT_EQ(c.At(3, 0), 11);  // the caret after "a"
  const SInt32 period = GetCaretTime();
  Ticks() += period - 1;
  TEIdle(h);
  EXPECT_EQ(c.Text(), on);
  Ticks() += 1;
  TEIdle(h);
  EXPECT_EQ(c.At(3, 0), 226);
  EXPECT_EQ((*h)->caretState, 0);
  Ticks() += period;
  TEIdle(h);
  EXPECT_EQ(c.Text(), on);
  // Deactivated, nothing blinks and nothing is left on the screen.
  TEDeactivate(h);
  const std::string off = c.Text();
  EXPECT_EQ(c.At(3, 0), 226);
  Ticks() += period;
  TEIdle(h);
  EXPECT_EQ(c.Text(), off);
  TEDispose(h);
}

TEST_F(DisplayTest, HighlightInvertsTheSelectionAcrossLinesAndGoesAway) {
  Canvas c(12, 10);
  TEHandle h = Record(R(0, 0, 10, 12), "abc\rab");
  TEUpdate(&(*h)->viewRect, h);
  const std::string plain = c.Text();
  TEActivate(h);
  TESetSelect(1, 5, h);
  // From "b" to the right edge on the first line, to after "a" on the second.
  EXPECT_EQ(c.Text(), Rows({"##...#..####", "##...#..####", "##...#..####", "##...#..####", "...#########",
                            "..###.......", "..###.......", "..###.......", "..###.......", "###........."}));
  TEDeactivate(h);
  EXPECT_EQ(c.Text(), plain);
  TEDispose(h);
}

TEST_F(DisplayTest, ScrollMovesThePixelsAndDrawsWhatItUncovers) {
  Canvas c(8, 10);
  // Three lines in a view of two.
  TEHandle h = TENew(&(const Rect&)R(0, 0, 15, 8), &(const Rect&)R(0, 0, 10, 8));
  TESetText("a\rW\rb", 5, h);
  TEUpdate(&(*h)->viewRect, h);
  TEScroll(0, -5, h);
  EXPECT_EQ((*h)->destRect.top, -5);
  const std::string scrolled = c.Text();
  EXPECT_EQ(scrolled, Rows({"####....", "####....", "####....", "####....", "........", "##......", "##......",
                            "##......", "##......", "........"}));
  // An update of part of the view draws the same pixels again.
  const Rect lower = R(5, 0, 10, 8);
  EraseRect(&lower);
  TEUpdate(&lower, h);
  EXPECT_EQ(c.Text(), scrolled);
  TEDispose(h);
}

TEST_F(DisplayTest, SelViewScrollsByWholeLinesAndByTheNeededWidth) {
  Canvas c(20, 10);
  // Five lines in a view of two; the destination is wider than the view.
  TEHandle h = TENew(&(const Rect&)R(0, 0, 25, 40), &(const Rect&)R(0, 0, 10, 20));
  TESetText("a\rb\rc\rd\reeeeeeeeee", 18, h);
  TESetSelect(0, 0, h);
  EXPECT_EQ((*h)->destRect.top, 0);  // without autoView nothing moves
  TEAutoView(true, h);
  TESetSelect(6, 6, h);  // "d", the fourth line: two lines up
  EXPECT_EQ((*h)->destRect.top, -10);
  EXPECT_EQ((*h)->destRect.left, 0);
  TESetSelect(18, 18, h);  // the end of "eeeeeeeeee" (x 30): one line up, and left until x 19
  EXPECT_EQ((*h)->destRect.top, -15);
  EXPECT_EQ((*h)->destRect.left, -11);
  TESetSelect(0, 0, h);  // back to the top left
  EXPECT_EQ((*h)->destRect.top, 0);
  EXPECT_EQ((*h)->destRect.left, 0);
  // What the view shows after the moves is what a fresh drawing shows.
  const std::string shown = c.Text();
  TEUpdate(&(*h)->viewRect, h);
  EXPECT_EQ(c.Text(), shown);
  TEDispose(h);
}

}  // namespace
}  // namespace te_test
