// Bitmap-font glyphs on a port: plain, at another size, coloured, and in each style, as text pictures.
#include "graphics/tests/font_test_support.h"

#include <cstring>

#include "graphics/pen.h"

using namespace font_test;
using qd_test::Rows;

namespace {

// Draws short strings from a small bitmap font and compares the result with text pictures, the pen
// position, the glyph cache count or the recorded opcodes. The fixture holds a font file with one
// strike, font 3 at size 7, and SetUp then initialises the fonts and clears the recorded errors. A
// test makes a TextCanvas with a font, size and face, moves the pen to a baseline and draws
// through the current port. The canvas therefore has to exist before any drawing call.
class TextDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFonts();
    ClearRecordedSystemErrors();
  }
  FontFile file_{{FontResource(3, 7, SmallStrike())}};
};

// The pen starts at column 2 with the baseline at row 6, so a 5-row capital fills rows 1 to 5.
std::string Draw(const char* text, UInt8 face, int width, int height, SInt16 size = 7) {
  TextCanvas c(width, height, 3, size, face);
  MoveTo(2, 6);
  DrawString(text);
  return c.Text();
}

TEST_F(TextDraw, PlainGlyphsSitOnTheBaselineAndAdvance) {
  TextCanvas c(12, 9, 3, 7);
  MoveTo(1, 6);
  DrawString("Ag");
  // The A ends on row 5, just above the baseline row, and the tail of the g reaches down to row 7.
  EXPECT_EQ(c.Text(), Rows({"............", "..#.........", ".#.#.###....", ".###.#.#....", ".#.#.###....",
                            ".#.#...#....", ".......#....", ".....##.....", "............"}));
  Point pen;
  GetPen(&pen);
  // The start column plus an advance of 4 for each glyph.
  EXPECT_EQ(pen.h, 1 + 4 + 4);
  EXPECT_EQ(pen.v, 6);
}

TEST_F(TextDraw, MissingCodesDrawTheMissingGlyph) {
  EXPECT_EQ(Draw("Z", 0, 7, 8),
            Rows({".......", "..###..", "..#.#..", "..#.#..", "..#.#..", "..###..", ".......", "......."}));
}

// Outline and shadow are hollow: the glyph's own ink takes the background colour.
TEST_F(TextDraw, EachStyleOnAGlyph) {
  struct Case {
    UInt8 face;
    const char* text;
    std::string picture;
  };
  // Each picture is the plain glyph reworked. Bold repeats the ink one column to the right. Italic
  // shifts the A by 2 columns on row 5, 3 on rows 3 and 4, and 4 on rows 1 and 2. The underline
  // runs on row 7 from one column left of the glyph, and leaves a gap on both sides of the g's
  // tail, but stays whole under "_". Shadow is the outline with extra ink to the right and below.
  const Case cases[] = {
      {bold, "A",
       Rows({"................", "....##..........", "...####.........", "...####.........", "...####.........",
             "...####.........", "................", "................", "................", "................",
             "................"})},
      {italic, "A",
       Rows({"................", "........#.......", ".......#.#......", "......###.......", "......#.#.......",
             ".....#.#........", "................", "................", "................", "................",
             "................"})},
      {underline, "A",
       Rows({"................", "....#...........", "...#.#..........", "...###..........", "...#.#..........",
             "...#.#..........", "................", "..#####.........", "................", "................",
             "................"})},
      {underline, "g",
       Rows({"................", "................", "...###..........", "...#.#..........", "...###..........",
             ".....#..........", ".....#..........", "...##.#.........", "................", "................",
             "................"})},
      {underline, "_",
       Rows({"................", "................", "................", "................", "................",
             "................", "................", "..#####.........", "................", "................",
             "................"})},
      {outline, "A",
       Rows({"....###.........", "...##.##........", "...#.#.#........", "...#...#........", "...#.#.#........",
             "...#.#.#........", "...#####........", "................", "................", "................",
             "................"})},
      {outline, "g",
       Rows({"................", "...#####........", "...#...#........", "...#.#.#........", "...#...#........",
             "...###.#........", "...###.#........", "...#..##........", "...####.........", "................",
             "................"})},
      {shadow, "A",
       Rows({"....###.........", "...##.##........", "...#.#.##.......", "...#...##.......", "...#.#.##.......",
             "...#.#.##.......", "...######.......", "....#####.......", "................", "................",
             "................"})},
      {UInt8(bold | italic | underline), "Ag",
       Rows({"................", "........##......", ".......####.####", "......####.####.", "......####.####.",
             ".....####...##..", "............##..", "..###########..#", "................", "................",
             "................"})},
  };
  for (const Case& k : cases) {
    // Starting at column 3 leaves room on the left for the outline and the underline, which begin
    // before the pen.
    TextCanvas c(16, 11, 3, 7, k.face);
    MoveTo(3, 6);
    DrawString(k.text);
    EXPECT_EQ(c.Text(), k.picture) << "face " << int(k.face) << " text " << k.text;
  }
}

// Enlarged strikes go through the smoothing sampler: a size 11 request from the size 7 strike.
TEST_F(TextDraw, AGlyphScaledUpFromTheNearestSmallerStrike) {
  // Scaling 5 rows by 11/7 gives about 7.9, and the A fills the 8 rows from 5 to 12.
  TextCanvas c(16, 17, 3, 11);
  MoveTo(2, 12);
  DrawString("A");
  EXPECT_EQ(c.Text(),
            Rows({"................", "................", "................", "................", "................",
                  "....##..........", "...####.........", "..#####.........", "..#####.........", "..#####.........",
                  "..##..#.........", "..##..#.........", "...#..#.........", "................", "................",
                  "................", "................"}));
}

TEST_F(TextDraw, InkTakesTheForegroundIndexAndTheRestIsLeftAlone) {
  TextCanvas c(8, 8, 3, 7);
  ForeColor(redColor);
  MoveTo(1, 6);
  DrawString("I");
  const UInt8 red = UInt8(thePort->fgIndex);
  // 11 is what ink holds when no colour has been set, so the loop below proves nothing unless red
  // is a different index.
  ASSERT_NE(red, 11);
  for (int y = 1; y <= 5; ++y) EXPECT_EQ(c.At(1, y), red);
  EXPECT_EQ(c.At(2, 3), 226);
}

TEST_F(TextDraw, ReturnAndLineFeedGoBackToTheLineStartOneLineLower) {
  TextCanvas c(12, 20, 3, 7);
  MoveTo(2, 6);
  DrawString("A\rI");
  Point pen;
  GetPen(&pen);
  // Line height: ascent 5 + descent 2 + leading 1.
  EXPECT_EQ(pen.v, 14);
  EXPECT_EQ(pen.h, 2 + 2);
  EXPECT_EQ(c.At(2, 9), 11);
  EXPECT_EQ(c.At(2, 13), 11);
}

TEST_F(TextDraw, AHiddenPenOnlyAdvances) {
  TextCanvas c(12, 8, 3, 7);
  HidePen();
  MoveTo(1, 6);
  DrawString("AB");
  ShowPen();
  Point pen;
  GetPen(&pen);
  // The same 1 + 4 + 4 a visible pen would reach.
  EXPECT_EQ(pen.h, 9);
  EXPECT_EQ(c.Text().find('#'), std::string::npos);
}

TEST_F(TextDraw, AFontWithNoStrikeDrawsNothingAndKeepsThePen) {
  // The fixture's file has nothing for font 40. Unlike the hidden pen above, the pen here must not
  // advance at all.
  TextCanvas c(12, 8, 40, 7);
  MoveTo(1, 6);
  DrawString("AB");
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, 1);
  EXPECT_EQ(c.Text().find('#'), std::string::npos);
}

TEST_F(TextDraw, RecordingAddsLongTextWithTheStartAndTheBytes) {
  TextCanvas c(12, 8, 3, 7);
  qd_test::OpcodeLog log;
  MoveTo(1, 6);
  log.Start();
  DrawString("AB");
  log.Stop();
  ASSERT_FALSE(log.entries.empty());
  // The last entry is the one examined, so opcodes recorded ahead of the text do not matter.
  const auto& e = log.entries.back();
  EXPECT_EQ(e.opcode, kOpLongText);
  Point start;
  std::memcpy(&start, e.data.data(), 4);
  EXPECT_EQ(start.h, 1);
  EXPECT_EQ(start.v, 6);
  // Four bytes of start point, one count byte and two characters.
  ASSERT_EQ(e.data.size(), 7u);
  EXPECT_EQ(e.data[4], 2);
  EXPECT_EQ(e.data[5], 'A');
  EXPECT_EQ(e.data[6], 'B');
}

TEST_F(TextDraw, TextsLongerThanALongTextAreRecordedInPieces) {
  TextCanvas c(12, 8, 3, 7);
  qd_test::OpcodeLog log;
  MoveTo(1, 6);
  // The count is a single byte, so 300 characters split into 255 and 45.
  const std::string text(300, 'I');
  log.Start();
  DrawText(text.c_str(), 0, SInt16(text.size()));
  log.Stop();
  ASSERT_EQ(log.entries.size(), 2u);
  Point second;
  std::memcpy(&second, log.entries[1].data.data(), 4);
  EXPECT_EQ(log.entries[0].data[4], 255);
  EXPECT_EQ(log.entries[1].data[4], 45);
  // The second piece starts where the first one ended, at 511, far beyond the 12-pixel canvas:
  // recording does not stop at the edge.
  EXPECT_EQ(second.h, 1 + 255 * 2);  // 'I' advances 2
  EXPECT_EQ(second.v, 6);
}

// Glyphs outside the clip are not built, so they never reach the cache.
TEST_F(TextDraw, GlyphsOutsideTheClipAreSkippedButAdvance) {
  TextCanvas c(12, 8, 3, 7);
  Rect clip{0, 0, 8, 4};
  ClipRect(&clip);
  MoveTo(20, 6);
  // A blank picture could not tell a skipped glyph from one built and then clipped away, so the
  // cache count is compared instead.
  const SInt16 before = glyphCacheCount;
  DrawString("AB");
  EXPECT_EQ(glyphCacheCount, before);
  Point pen;
  GetPen(&pen);
  // 20 + 4 + 4.
  EXPECT_EQ(pen.h, 28);
}

}  // namespace
