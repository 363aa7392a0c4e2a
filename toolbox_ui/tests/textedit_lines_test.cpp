// Line breaking: paragraphs, words with their blanks, words longer than the line, the empty last
// line after a return, and the incremental recomputation agreeing with a full one.
#include "toolbox_ui/tests/textedit_test_support.h"

#include <random>

namespace te_test {
namespace {

using LinesTest = TextEditTest;

TEST_F(LinesTest, BreaksLines) {
  Canvas c(80, 40);
  // Letters are 3 wide, W 5, space 2.
  struct Case {
    const char* text;
    int width;
    std::vector<int> starts;
  };
  const Case cases[] = {
      {"", 30, {0}},
      {"abc", 30, {0, 3}},                          // 9 < 30
      {"abc\rde", 30, {0, 4, 6}},                   // a return ends a line
      {"aaa bbb ccc", 23, {0, 8, 11}},              // "aaa bbb" is 20: its blank stays on the line
      {"aaa bbb ccc", 20, {0, 4, 8, 11}},           // a word whose step reaches the width moves down
      {"aaaaaaaaaa", 12, {0, 3, 6, 9, 10}},         // one word: cut before the character that reaches 12
      {"ab aaaaaaaaaa", 12, {0, 3, 6, 9, 12, 13}},  // the long word starts its own line, then splits
      {"WWW", 4, {0, 1, 2, 3}},                     // at least one character per line
      {"a  \r\rb", 40, {0, 4, 5, 6}},               // blanks before a return stay; an empty paragraph
  };
  for (const Case& k : cases) {
    TEHandle h = Record(R(0, 0, 40, k.width), k.text);
    EXPECT_EQ(Starts(h), k.starts) << '"' << k.text << "\" in " << k.width;
    TEDispose(h);
  }
}

TEST_F(LinesTest, FinalReturnMakesAnEmptyLine) {
  Canvas c(60, 30);
  TEHandle h = Record(R(0, 0, 30, 60), "ab\r");
  EXPECT_EQ((*h)->nLines, 1);
  EXPECT_EQ(Starts(h), (std::vector<int>{0, 3}));
  const Point end = TEGetPoint(3, h);
  EXPECT_EQ(end.h, 0);
  EXPECT_EQ(end.v, kLine + 4);  // baseline of the second line
  EXPECT_EQ(TEGetOffset(Point{SInt16(kLine + 2), 20}, h), 3);
  TEDispose(h);
}

// Every edit recomputes only from its line; the table must equal what a full pass gives.
TEST_F(LinesTest, IncrementalMatchesFull) {
  Canvas c(80, 200);
  TEHandle h = Record(R(0, 0, 200, 31), "the quick brown fox jumps over the lazy dog\rand WWWWWWWW runs");
  std::mt19937 rng(7);
  const char alphabet[] = "ab W\r";
  for (int step = 0; step < 400; ++step) {
    const int length = (*h)->teLength;
    const int a = int(rng() % unsigned(length + 1));
    const int b = std::min(length, a + int(rng() % 4));
    TESetSelect(a, b, h);
    if (rng() % 3 == 0) {
      TEDelete(h);
    } else {
      const char ch = alphabet[rng() % 5];
      TEKey(ch, h);
    }
    const std::vector<int> incremental = Starts(h);
    TECalText(h);
    ASSERT_EQ(incremental, Starts(h)) << "step " << step << " text \"" << Text(h) << '"';
  }
  TEDispose(h);
}

}  // namespace
}  // namespace te_test
