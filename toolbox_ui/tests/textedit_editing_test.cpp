// Keyboard editing: insertion, backspace and delete at the ends, the overwrite mode, the arrows,
// Home and End, TEInsert and TEDelete, and what the screen shows afterwards.
#include "toolbox_ui/tests/textedit_test_support.h"

namespace te_test {
namespace {

using EditingTest = TextEditTest;
using qd_test::Rows;

void Type(TEHandle h, const char* keys) {
  for (const char* k = keys; *k; ++k) TEKey(UInt8(*k), h);
}

TEST_F(EditingTest, TypingInsertsAndDrawsTheCaret) {
  Canvas c(12, 6);
  TEHandle h = Record(R(0, 0, 6, 12));
  TEActivate(h);
  Type(h, "ab");
  EXPECT_EQ(Text(h), "ab");
  EXPECT_EQ(Sel(h), std::make_pair(2, 2));
  // Two blocks, the caret at 6, one line high.
  EXPECT_EQ(c.Text(),
            Rows({"##.##.#.....", "##.##.#.....", "##.##.#.....", "##.##.#.....", "......#.....", "............"}));
  TEKey(kTELeftArrow, h);
  // The caret inverts the column it stands on.
  EXPECT_EQ(c.Text(),
            Rows({"##..#.......", "##..#.......", "##..#.......", "##..#.......", "...#........", "............"}));
  EXPECT_EQ(Sel(h), std::make_pair(1, 1));
  Type(h, "c");
  EXPECT_EQ(Text(h), "acb");
  TEDispose(h);
}

TEST_F(EditingTest, BackspaceAtStartDeleteAtEnd) {
  Canvas c(20, 6);
  TEHandle h = Record(R(0, 0, 6, 20), "abc");
  TEActivate(h);
  TESetSelect(0, 0, h);
  const std::string before = c.Text();
  TEKey(kTEBackspaceKey, h);
  EXPECT_EQ(Text(h), "abc");
  EXPECT_EQ(c.Text(), before);
  TEKey(kTEEndKey, h);
  const std::string atEnd = c.Text();
  TEKey(kTEDeleteKey, h);
  EXPECT_EQ(Text(h), "abc");
  EXPECT_EQ(c.Text(), atEnd);
  // In the middle both remove one character, on their own side.
  TESetSelect(1, 1, h);
  TEKey(kTEDeleteKey, h);
  EXPECT_EQ(Text(h), "ac");
  TEKey(kTEBackspaceKey, h);
  EXPECT_EQ(Text(h), "c");
  EXPECT_EQ(Sel(h), std::make_pair(0, 0));
  TEDispose(h);
}

TEST_F(EditingTest, OverwriteSparesReturns) {
  Canvas c(40, 12);
  TEHandle h = Record(R(0, 0, 12, 40), "ab\rc");
  TEUpdate(&(*h)->viewRect, h);
  TEActivate(h);
  TESetSelect(0, 0, h);
  TEKey(kTEInsertKey, h);
  EXPECT_EQ(teInsertMode, 0);
  // The caret becomes a bar over the whole of "a" (3 wide): its ink and the blank after it invert.
  EXPECT_EQ(c.At(0, 0), 226);
  EXPECT_EQ(c.At(2, 0), 11);
  EXPECT_EQ(c.At(2, 4), 11);
  EXPECT_EQ(c.At(3, 0), 11);  // "b" untouched
  Type(h, "xy");
  EXPECT_EQ(Text(h), "xy\rc");
  Type(h, "z");  // before the return: inserted
  EXPECT_EQ(Text(h), "xyz\rc");
  TEKey(kTEEndKey, h);
  Type(h, "q");  // at the end: inserted
  EXPECT_EQ(Text(h), "xyz\rcq");
  // A selection is replaced as a whole in either mode.
  TESetSelect(0, 3, h);
  Type(h, "k");
  EXPECT_EQ(Text(h), "k\rcq");
  TEKey(kTEInsertKey, h);
  EXPECT_EQ(teInsertMode, 1);
  TESetSelect(0, 0, h);
  Type(h, "m");
  EXPECT_EQ(Text(h), "mk\rcq");
  TEDispose(h);
}

TEST_F(EditingTest, ArrowsHomeAndEndMoveTheCaret) {
  Canvas c(40, 20);
  // Lines "abc", "de", "fghi" (returns), each 5 high.
  TEHandle h = Record(R(0, 0, 20, 40), "abc\rde\rfghi");
  struct Step {
    UInt8 key;
    int expected;
  };
  TESetSelect(2, 2, h);
  const Step steps[] = {
      {kTEDownArrow, 6},                                           // below "c" (x 6) is the end of "de"
      {kTEDownArrow, 9},                                           // x 6 on "fghi": before "h"
      {kTEDownArrow, 9},                                           // the last line: nothing moves
      {kTEUpArrow, 6},    {kTEUpArrow, 2},   {kTEUpArrow, 2},      // the first line
      {kTERightArrow, 3}, {kTEEndKey, 11},   {kTERightArrow, 11},  // bounded
      {kTEHomeKey, 0},    {kTELeftArrow, 0},
  };
  for (const Step& s : steps) {
    TEKey(s.key, h);
    EXPECT_EQ(Sel(h), std::make_pair(s.expected, s.expected)) << "key " << int(s.key);
  }
  // With a selection the arrows collapse it at its own side.
  TESetSelect(4, 6, h);
  TEKey(kTELeftArrow, h);
  EXPECT_EQ(Sel(h), std::make_pair(4, 4));
  TESetSelect(4, 6, h);
  TEKey(kTERightArrow, h);
  EXPECT_EQ(Sel(h), std::make_pair(6, 6));
  TEDispose(h);
}

TEST_F(EditingTest, InsertGoesAtTheSelectionStart) {
  Canvas c(60, 6);
  TEHandle h = Record(R(0, 0, 6, 60), "abcd");
  TESetSelect(1, 3, h);
  TEInsert("XY", 2, h);
  EXPECT_EQ(Text(h), "aXYbcd");
  EXPECT_EQ(Sel(h), std::make_pair(3, 5));
  TEDelete(h);
  EXPECT_EQ(Text(h), "aXYd");
  EXPECT_EQ(Sel(h), std::make_pair(3, 3));
  // The screen shows the text as it now is.
  Canvas fresh(60, 6);
  TEHandle same = Record(R(0, 0, 6, 60), "aXYd");
  TEUpdate(&(*same)->viewRect, same);
  SetPort(&c.port);
  EXPECT_EQ(c.Text(), fresh.Text());
  TEDispose(same);
  TEDispose(h);
}

}  // namespace
}  // namespace te_test
