// Widths and font metrics: carriage returns, spExtra's fractions, style extras, scaled strikes,
// and the answers for a font that cannot be loaded.
#include "graphics/tests/font_test_support.h"

using namespace font_test;

namespace {

// The fixture keeps one strike available, font 3 at size 7, and the expected widths add up its
// advances: a, b and A 4, c 3, I 2, the space 3. SetUp clears the recorded errors so that a test
// can count its own.
class TextMeasure : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFonts();
    ClearRecordedSystemErrors();
  }
  FontFile file_{{FontResource(3, 7, SmallStrike())}};
};

TEST_F(TextMeasure, StyleExtraWidthSumsTheStyles) {
  EXPECT_EQ(styleExtraWidth[0], 0);
  EXPECT_EQ(styleExtraWidth[bold], 1);
  EXPECT_EQ(styleExtraWidth[italic | underline], 0);
  EXPECT_EQ(styleExtraWidth[bold | shadow], 3);
  EXPECT_EQ(styleExtraWidth[condense | extend], 0);
  EXPECT_EQ(styleExtraWidth[condense], -1);
  // With all seven bits set, bold 1, outline 1, shadow 2, condense -1 and extend 1 give 4; italic
  // and underline add nothing.
  EXPECT_EQ(styleExtraWidth[0x7F], 1 + 1 + 2 - 1 + 1);
}

TEST_F(TextMeasure, ACarriageReturnGivesTheWidestLine) {
  TextCanvas c(8, 8, 3, 7);
  const char text[] = {'a', 'b', 13, 'a', 'b', 'c'};
  EXPECT_EQ(TextWidth(text, 0, 6), 4 + 4 + 3);
  const char wideFirst[] = {'a', 'b', 'c', 'A', 13, 'I'};
  EXPECT_EQ(TextWidth(wideFirst, 0, 6), 4 + 4 + 3 + 4);
  // When measuring, a line feed neither adds width nor starts a new line, so both letters count: 4
  // + 4.
  const char lineFeed[] = {'a', 10, 'b'};
  EXPECT_EQ(TextWidth(lineFeed, 0, 3), 8);
}

TEST_F(TextMeasure, SpaceExtraFractionsCarry) {
  TextCanvas c(8, 8, 3, 7);
  SpaceExtra(0x18000);  // 1.5
  // Three times 1.5 is 4.5, cut to 4. Dropping the fraction at each space would give 3.
  EXPECT_EQ(TextWidth("   ", 0, 3), 3 * 3 + 4);
  EXPECT_EQ(TextWidth(" a", 0, 2), 3 + 1 + 4);
  EXPECT_EQ(CharWidth(' '), 3 + 1);
}

TEST_F(TextMeasure, StylesWidenEveryNonSpaceByte) {
  TextCanvas c(8, 8, 3, 7, UInt8(bold | shadow));
  // Bold and shadow add 3 to each A and nothing to the space: 7 + 3 + 7.
  EXPECT_EQ(StringWidth("A A"), 4 + 3 + 3 + 4 + 3);
  EXPECT_EQ(CharWidth('A'), 7);
  EXPECT_EQ(CharWidth(' '), 3);
}

TEST_F(TextMeasure, FirstAndCountSelectTheBytes) {
  TextCanvas c(8, 8, 3, 7);
  EXPECT_EQ(TextWidth("xxIA", 2, 1), 2);
  EXPECT_EQ(TextWidth("xxIA", 2, 0), 0);
}

TEST_F(TextMeasure, ANegativeCountIsRefusedWithTheMessage) {
  TextCanvas c(8, 8, 3, 7);
  EXPECT_EQ(TextWidth("abc", 0, -1), 0);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  // The hex escape ends at the g, which is not a hex digit, so the single byte E9 is followed by
  // "gale".
  EXPECT_EQ(RecordedSystemErrors()[0], "?TextWidth: taille ill\xE9gale !");
}

TEST_F(TextMeasure, AFontThatCannotBeLoaded) {
  TextCanvas c(8, 8, 40, 9);
  EXPECT_EQ(TextWidth("abc", 0, 3), 1);
  EXPECT_EQ(CharWidth('a'), 1);
  FontInfo info{9, 9, 9, 9};
  GetFontInfo(&info);
  // One error after three calls: the two width calls answer 1 silently and GetFontInfo alone
  // reports.
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], "GetFontInfo: erreur de fonte.");
}

TEST_F(TextMeasure, FontInfoScalesAndAddsTheStyles) {
  TextCanvas c(8, 8, 3, 7);
  FontInfo info;
  GetFontInfo(&info);
  EXPECT_EQ(info.ascent, 5);
  EXPECT_EQ(info.descent, 2);
  EXPECT_EQ(info.widMax, 4);
  EXPECT_EQ(info.leading, 1);
  TextFace(UInt8(shadow | outline));
  GetFontInfo(&info);
  // Shadow adds 2 and outline 1, to the descent as well as to the widest advance.
  EXPECT_EQ(info.descent, 2 + 2 + 1);
  EXPECT_EQ(info.widMax, 4 + 3);
  TextFace(0);
  TextSize(14);  // twice the strike: everything doubles
  GetFontInfo(&info);
  EXPECT_EQ(info.ascent, 10);
  EXPECT_EQ(info.descent, 4);
  EXPECT_EQ(info.leading, 2);
  TextSize(10);  // rounded to nearest: 5 * 10 / 7 = 7.14, 2 * 10 / 7 = 2.86
  GetFontInfo(&info);
  EXPECT_EQ(info.ascent, 7);
  EXPECT_EQ(info.descent, 3);
  EXPECT_EQ(CharWidth('A'), 6);  // (4 * 10 + 3) / 7
}

TEST_F(TextMeasure, CharWidthWrapsInEightBits) {
  StrikeDef wide{'W', 'W', 1, 0, 0, {{'W', {"#"}, 255}, {256, {"#"}, 1}}};
  FontFile file({FontResource(4, 9, wide)}, "wide.rsr");
  TextCanvas c(8, 8, 4, 9, UInt8(bold | shadow));
  // The sum 258 keeps its low eight bits, which leaves 2.
  EXPECT_EQ(CharWidth('W'), (255 + 3) % 256);
}

}  // namespace
