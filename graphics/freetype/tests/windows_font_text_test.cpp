// Windows-font text through the FreeType font service: which font numbers take that path, where
// the text lands, and that measuring and drawing agree.
#include "graphics/freetype/freetype_fonts.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/font_numbers.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/tests/font_test_support.h"
#include "graphics/text_gdi.h"
#include "platform/host.h"

namespace {

class WindowsFontText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service must be in place before RebuildFontFamilies, which lists whatever service is
    // installed at that moment.
    InstallFreeTypeFonts();
    previous_ = InstallHost(&host_);
    InitFonts();
    RebuildFontFamilies();
  }
  void TearDown() override {
    // host_ is a member of the fixture, so it has to be withdrawn before the fixture is destroyed.
    InstallHost(previous_);
    SetFontService(nullptr);
  }
  HostInterface host_{};
  const HostInterface* previous_ = nullptr;
};

// Ink bounds of a canvas (black index 11).
struct Bounds {
  // Starting values for an empty canvas: without ink, right stays -1, which the tests use to tell
  // whether anything was drawn.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
Bounds InkBounds(font_test::TextCanvas& c) {
  Bounds b;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (c.At(x, y) == 11) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

TEST_F(WindowsFontText, RomanNumbersTakeASerifFaceAndTheOthersASans) {
  // With an empty name only the class nibble chooses the family: 0x10 >> 4 is 1 and asks for
  // serif, 0x20 >> 4 is 2 and asks for sans-serif. The check needs a system whose serif font file
  // has Serif in its name.
  HostFontSpec spec{"", -12, false, false, false, 0x10};
  EXPECT_NE(std::string(FreeTypeFontFile(&spec)).find("Serif"), std::string::npos) << FreeTypeFontFile(&spec);
  spec.pitchAndFamily = 0x20;
  const std::string sans = FreeTypeFontFile(&spec);
  EXPECT_NE(sans, "");
  EXPECT_EQ(sans.find("Serif"), std::string::npos) << sans;
}

TEST_F(WindowsFontText, FontTwentyOneIsDrawnAtThePenAboveTheBaseline) {
  // MapFontNumber turns 21 into 0xE281, whose family class is 1, the roman one.
  font_test::TextCanvas c(120, 30, 21, 12);
  MoveTo(5, 20);
  const char text[] =
      "R\x8F"
      "gle";  // "Règle" in the toolbox character set
  DrawString(text);
  const Bounds b = InkBounds(c);
  ASSERT_GE(b.right, 0) << "nothing drawn";
  EXPECT_GE(b.left, 5);
  // Leaves up to two pixels for the blank space at the left of the R.
  EXPECT_LE(b.left, 7);
  FontInfo info;
  GetFontInfo(&info);
  EXPECT_GE(b.top, 20 - info.ascent);
  EXPECT_LT(b.top, 12);     // the accent reaches well above the x-height
  EXPECT_GT(b.bottom, 20);  // the descender of g
  Point pen;
  GetPen(&pen);
  // Drawing must move the pen by exactly the measured width.
  EXPECT_EQ(pen.h, 5 + StringWidth(text));
  EXPECT_GT(StringWidth(text), 20);
  // Ink may overhang the final pen position by one pixel.
  EXPECT_LE(b.right, pen.h + 1);
}

TEST_F(WindowsFontText, SizeZeroIsTwelveAndStylesWiden) {
  font_test::TextCanvas c(60, 30, 21, 0);
  const SInt16 plain = StringWidth("Tolka");
  TextSize(12);
  EXPECT_EQ(StringWidth("Tolka"), plain);
  // Negative, so SetSize takes 12 as the em height rather than the cell height.
  EXPECT_EQ(selectedGDIFont.spec.height, -12);
  TextFace(shadow);  // k = max(1, (12 + 8) / 16) = 1
  EXPECT_EQ(StringWidth("Tolka"), plain + 1);
  TextFace(extend);
  EXPECT_EQ(StringWidth("Tolka"), plain + 1);
  TextFace(0);
  const SInt16 spaced = StringWidth("a b c");
  SpaceExtra(0x20000);  // 2 for each of the two spaces
  EXPECT_EQ(StringWidth("a b c"), spaced + 4);
}

// Holds whether the bold comes from a face of its own or from LoadGlyph's emboldening, since only
// the ink is counted.
TEST_F(WindowsFontText, BoldInkCoversMoreThanPlain) {
  int counts[2];
  for (int i = 0; i < 2; ++i) {
    font_test::TextCanvas c(80, 24, 21, 14, i ? bold : 0);
    MoveTo(2, 18);
    DrawString("Tolka");
    int n = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) n += c.At(x, y) == 11;
    counts[i] = n;
  }
  EXPECT_GT(counts[1], counts[0]);
}

TEST_F(WindowsFontText, TheFamilyTableListsTheSystemsFamilies) {
  SInt16 num = 0;
  GetFNum("DejaVu Sans", &num);
  // GetFNum leaves 0 for an unknown name, so this stops the test where DejaVu Sans isn't
  // installed.
  ASSERT_NE(num, 0);
  // 32 bytes match faceName, which GetFontName copies without a length check of its own.
  char name[32];
  GetFontName(num, name);
  EXPECT_STREQ(name, "DejaVu Sans");
  font_test::TextCanvas c(80, 24, num, 12);
  MoveTo(2, 18);
  DrawString("Abc");
  EXPECT_GE(InkBounds(c).right, 0);
}

TEST_F(WindowsFontText, AHiddenPenOnlyAdvances) {
  font_test::TextCanvas c(80, 24, 21, 12);
  HidePen();
  MoveTo(2, 18);
  DrawString("Tolka");
  ShowPen();
  // No ink at all, yet the pen below must have moved by the full width.
  EXPECT_EQ(InkBounds(c).right, -1);
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, 2 + StringWidth("Tolka"));
}

// While printing, heights and style extras follow the printer's pixels per inch.
TEST_F(WindowsFontText, PrinterResolutionScalesHeightsAndExtras) {
  font_test::TextCanvas c(80, 24, 21, 12, shadow);
  SetTextPrinterResolution(300);
  SInt16 extraHeight = 0;
  EXPECT_EQ(StyleExtraGDI("ab", 2, &extraHeight), 4);  // 1 * 300 / 72, rounded
  EXPECT_EQ(extraHeight, 4);
  SelectGDIFont();
  // 12 * 300 / 72 = 50, negative as a character height.
  EXPECT_EQ(selectedGDIFont.spec.height, -50);
  // The fixture doesn't reset the resolution, so it is put back here; the font is selected again
  // before its height is read.
  SetTextPrinterResolution(0);
  SelectGDIFont();
  EXPECT_EQ(selectedGDIFont.spec.height, -12);
}

}  // namespace
