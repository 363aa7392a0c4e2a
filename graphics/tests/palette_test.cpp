// The palette layout, colour matching, the invert table and the transparent colour setting.
#include <gtest/gtest.h>

#include "graphics/port_colors.h"
#include "graphics/tests/quickdraw_canvas.h"

using namespace qd_test;

TEST(Palette, LayoutOfCubeAndGrayRamp) {
  // The setting only reaches entry 10 when the palette is created, so it has to come first.
  SetInvertColorSetting(0, 0, 0);
  OrvaCreePaletteWindows();
  const UInt8 levels[6] = {1, 67, 114, 161, 208, 254};
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) {
        // The cube fills 11 to 226 with blue changing fastest: pure red (5, 0, 0) is 11 + 180 =
        // 191.
        const PaletteEntry& e = layerPalette[11 + 36 * r + 6 * g + b];
        EXPECT_EQ(e.red, levels[r]);
        EXPECT_EQ(e.green, levels[g]);
        EXPECT_EQ(e.blue, levels[b]);
        EXPECT_EQ(e.flags, PC_NOCOLLAPSE);
      }
  // The ramp fills 227 to 245 and leaves out the grays the cube already has: the wider steps, such
  // as 57 to 76, pass over 67, 114, 161 and 208.
  const UInt8 grays[19] = {29, 38, 48, 57, 76, 86, 95, 104, 123, 133, 142, 152, 170, 180, 189, 199, 218, 227, 236};
  for (int i = 0; i < 19; ++i) {
    EXPECT_EQ(layerPalette[227 + i].red, grays[i]) << i;
    EXPECT_EQ(layerPalette[227 + i].blue, grays[i]) << i;
  }
  // The static colours come from the platform (the Windows default palette here).
  EXPECT_EQ(layerPalette[1].red, 128);
  EXPECT_EQ(layerPalette[9].blue, 240);
  EXPECT_EQ(layerPalette[255].green, 255);
  EXPECT_EQ(layerPalette[0].flags, 0);
  EXPECT_EQ(layerPalette[10].flags, PC_RESERVED);
  // The service got the same palette and the screen colour table follows it.
  EXPECT_EQ(ThePortablePixelBuffers().InstalledPalette()[200].red, layerPalette[200].red);
  RGBColor c;
  Index2Color(226, &c);
  EXPECT_EQ(c.red, RGB8To16(254));
  // Indexes outside 0 to 255 give black instead of reading past the table.
  Index2Color(300, &c);
  EXPECT_EQ(c.red, 0);
  Index2Color(-1, &c);
  EXPECT_EQ(c.green, 0);
}

TEST(Palette, ComponentConversions) {
  struct Case {
    UInt16 c16;
    UInt8 c8;
  } to8[] = {{0, 1}, {278, 1}, {279, 21}, {13107, 67}, {65535, 254}, {0x8000, 137}};
  for (const Case& c : to8) EXPECT_EQ(RGB16To8(c.c16), c.c8) << c.c16;
  EXPECT_EQ(RGB8To16(20), 20 * 278);
  // Values above 20 lose 20 before the multiplication and smaller ones do not, so 20 gives 5560
  // but 21 only 278.
  EXPECT_EQ(RGB8To16(21), 278);
  EXPECT_EQ(RGB8To16(254), 234 * 278);
}

TEST(Palette, Color2IndexOnCellCentres) {
  struct Case {
    RGBColor rgb;
    SInt16 index;
  } cases[] = {
      {{0xFFFF, 0xFFFF, 0xFFFF}, 226},
      {{0, 0, 0}, 11},
      {{0xFFFF, 0, 0}, 191},
      {{0x8000, 0x8000, 0x8000}, 237},
      {{0x4000, 0x4000, 0x4000}, 231},
      {{0xC000, 0xC000, 0xC000}, 242},
      {{0, 0xFFFF, 0}, 41},
      {{0, 0, 0xFFFF}, 16},
  };
  // Nearness follows the 16-bit scale. 0x8000 is 32768, closer to gray 142 (33916, index 237) than
  // to gray 133 (31414), although RGB16To8 makes it 137, which is closer to 133.
  for (const Case& c : cases) EXPECT_EQ(Color2Index(&c.rgb), c.index) << c.rgb.red << " " << c.rgb.green;
  EXPECT_EQ(inverseTable.iTabSeed, kLayerPaletteSeed);
  EXPECT_EQ(inverseTable.iTabRes, 5);
}

TEST(Palette, InvertTableIsAnInvolutionOnCubeAndRamp) {
  OrvaCreePaletteWindows();
  for (int i = 11; i <= 245; ++i) EXPECT_EQ(invertTable[invertTable[i]], i) << i;
  EXPECT_EQ(invertTable[kCubeWhite], kCubeBlack);
  EXPECT_EQ(invertTable[227], 245);
  // Entries outside the cube and ramp do not come back when inverted twice: 5 goes to 10, and 10
  // goes to 0.
  for (int i : {0, 5, 9, 246, 255}) EXPECT_EQ(invertTable[i], 10);
  EXPECT_EQ(invertTable[10], 0);
}

TEST(Palette, TransparentColourSetting) {
  struct Case {
    int r, g, b;
    PaletteEntry entry;
    bool distinct;
  } cases[] = {
      {0, 0, 0, {1, 1, 1, PC_RESERVED}, false},
      {255, 255, 255, {1, 1, 1, PC_RESERVED}, false},
      {200, 0, 0, {200, 1, 1, PC_RESERVED}, true},
      {19, 19, 251, {39, 39, 251, PC_RESERVED}, true},  // the two conversions lift small values
  };
  // Each component goes to 16 bits and back: 19 * 278 = 5282, then 5282 / 278 + 20 = 39, while 251
  // returns unchanged. Black and white are not distinct, so entry 10 becomes 1, 1, 1 and
  // highlighting uses index 11, black.
  for (const Case& c : cases) {
    SetInvertColorSetting(c.r, c.g, c.b);
    OrvaCreePaletteWindows();
    const PaletteEntry& e = layerPalette[10];
    EXPECT_EQ(e.red, c.entry.red) << c.r;
    EXPECT_EQ(e.green, c.entry.green) << c.r;
    EXPECT_EQ(e.blue, c.entry.blue) << c.r;
    EXPECT_EQ(highlightDistinct, c.distinct) << c.r;
    EXPECT_EQ(HighlightIndex(), c.distinct ? 10 : 11);
  }
  // The palette is global, so the default setting is put back for the tests that follow.
  SetInvertColorSetting(0, 0, 0);
  OrvaCreePaletteWindows();
}

TEST(Palette, ClassicColoursGiveTheirClosestIndexes) {
  Canvas canvas(2, 2);
  ForeColor(redColor);
  // fgIndex is the palette index that drawing uses; fgColor keeps the classic colour number.
  EXPECT_EQ(canvas.port.fgIndex, 191);
  EXPECT_EQ(canvas.port.fgColor, redColor);
  RGBColor blue{0, 0, 0xFFFF};
  RGBForeColor(&blue);
  EXPECT_EQ(canvas.port.fgIndex, 16);
  EXPECT_EQ(canvas.port.fgColor, redColor);  // RGB colours leave the number alone
  BackColor(GetDialogBackColor());
  // The dialog background lands on the same ramp gray as 0xC000 in the matching test.
  EXPECT_EQ(canvas.port.bkIndex, 242);
  ForeColor(-40);  // outside the table: black
  EXPECT_EQ(canvas.port.fgIndex, 11);
  ForeColor(5000);
  EXPECT_EQ(canvas.port.fgIndex, 11);
  ForeColor(blackColor);
  BackColor(whiteColor);
  EXPECT_EQ(canvas.port.bkIndex, 226);
}
