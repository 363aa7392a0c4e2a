/*
 * Checks the font functions against the fonts of the machine: the family list, then metrics, text
 * extents and drawing for Arial. The expectations are ranges and comparisons rather than exact
 * sizes, so a substituted face can pass. Text is drawn into buffers of one byte a pixel; the
 * vectors own the bytes and must outlive the HostPixelBuffer that points into them. Each test
 * skips itself when SdlFontsAvailable says no.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/sdl/sdl_fonts.h"

namespace {

HostFontSpec Spec(const char* face, std::int16_t height, bool bold = false, bool underline = false) {
  return HostFontSpec{face, height, bold, false, underline, 0x22};
}

TEST(SdlFonts, FamiliesIncludeTheWindowsFacesFontconfigSubstitutes) {
  if (!SdlFontsAvailable()) GTEST_SKIP() << "no FreeType or fontconfig";
  std::vector<HostFontFamily> families(512);
  std::size_t n = SdlFontFamilies(families.data(), families.size());
  ASSERT_GT(n, 3u);
  bool arial = false, courier = false;
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_EQ(families[i].kind, 1);
    EXPECT_LT(std::strlen(families[i].faceName), sizeof families[i].faceName);
    // The high four bits of pitchAndFamily hold the Windows family, and 0x20 is the sans-serif
    // one; the low pitch bits are left out for Arial. Courier New is compared whole: 0x30 for the
    // modern family plus 1 for fixed pitch.
    if (std::strcmp(families[i].faceName, "Arial") == 0) arial = (families[i].pitchAndFamily & 0xF0) == 0x20;
    if (std::strcmp(families[i].faceName, "Courier New") == 0) courier = families[i].pitchAndFamily == 0x31;
  }
  EXPECT_TRUE(arial);
  EXPECT_TRUE(courier);
  // The capacity limits the result: with room for two entries the count is 2, though the first
  // call found more than three.
  EXPECT_EQ(SdlFontFamilies(families.data(), 2), 2u);
}

TEST(SdlFonts, MetricsExtentsAndDrawingAgree) {
  if (!SdlFontsAvailable()) GTEST_SKIP() << "no FreeType or fontconfig";
  HostFontSpec arial = Spec("Arial", -16);
  HostFontMetrics m{};
  ASSERT_TRUE(SdlFontMetrics(&arial, &m));
  EXPECT_GE(m.ascent, 12);
  EXPECT_LE(m.ascent, 18);
  EXPECT_GE(m.descent, 2);
  EXPECT_GT(m.maxWidth, 0);
  std::int16_t wide = 0, narrow = 0, h = 0;
  ASSERT_TRUE(SdlTextExtent(&arial, "MMMM", 4, &wide, &h));
  ASSERT_TRUE(SdlTextExtent(&arial, "iiii", 4, &narrow, nullptr));
  EXPECT_GT(wide, narrow);
  EXPECT_EQ(h, m.ascent + m.descent);
  std::int16_t none = 5;
  // An empty text succeeds with width 0, so the 5 put in beforehand must be overwritten.
  EXPECT_TRUE(SdlTextExtent(&arial, "", 0, &none, nullptr));
  EXPECT_EQ(none, 0);

  // Drawn ink stays inside the extent and the cell, in the colour asked for, over the background.
  const int width = 100, height = 30;
  std::vector<std::uint8_t> pixels(width * height, 10);
  HostPixelBuffer buffer{pixels.data(), width, width, height, nullptr};
  std::int16_t w = 0;
  SdlTextExtent(&arial, "Tolk\xE9", 5, &w, nullptr);
  ASSERT_TRUE(SdlDrawText(&arial, "Tolk\xE9", 5, &buffer, 2, 3, 200));
  int ink = 0, minX = width, maxX = -1, minY = height, maxY = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t p = pixels[std::size_t(y * width + x)];
      // Just two values may occur, so glyph edges must not be blended between 10 and 200.
      ASSERT_TRUE(p == 10 || p == 200);
      if (p != 200) continue;
      ++ink;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  EXPECT_GT(ink, 20);
  EXPECT_GE(minX, 2);
  EXPECT_LE(maxX, 2 + w);
  EXPECT_GE(minY, 3);
  EXPECT_LT(maxY, 3 + m.ascent + m.descent);

  // Drawing past the buffer's edges touches nothing outside it.
  std::vector<std::uint8_t> small(8 * 4 + 8, 10);
  HostPixelBuffer tiny{small.data(), 8, 8, 4, nullptr};
  EXPECT_TRUE(SdlDrawText(&arial, "WWWW", 4, &tiny, -3, -5, 1));
  // The image is 8 x 4 = 32 bytes; the 8 bytes after it must keep their 10, although the text
  // starts left of and above the image.
  for (std::size_t i = 32; i < small.size(); ++i) EXPECT_EQ(small[i], 10);
}

TEST(SdlFonts, BoldIsNotNarrowerAndUnderlineDrawsALine) {
  if (!SdlFontsAvailable()) GTEST_SKIP() << "no FreeType or fontconfig";
  HostFontSpec plain = Spec("Arial", -14), bold = Spec("Arial", -14, true), under = Spec("Arial", -14, false, true);
  std::int16_t pw = 0, bw = 0;
  SdlTextExtent(&plain, "Tolka", 5, &pw, nullptr);
  SdlTextExtent(&bold, "Tolka", 5, &bw, nullptr);
  EXPECT_GE(bw, pw);
  const int width = 80, height = 24;
  std::vector<std::uint8_t> a(width * height, 10), b(width * height, 10);
  HostPixelBuffer ba{a.data(), width, width, height, nullptr}, bb{b.data(), width, width, height, nullptr};
  SdlDrawText(&plain, "ab", 2, &ba, 0, 0, 5);
  SdlDrawText(&under, "ab", 2, &bb, 0, 0, 5);
  int extra = 0;
  // Counts the pixels that are ink in one picture and not in the other, whichever of the two has
  // it.
  for (std::size_t i = 0; i < a.size(); ++i) extra += (b[i] == 5) != (a[i] == 5);
  EXPECT_GE(extra, 5);  // the underline
  HostFontSpec nothing = Spec("Arial", 0);
  HostFontMetrics m{};
  EXPECT_FALSE(SdlFontMetrics(&nothing, &m));
}

}  // namespace
