/*
 * Builds the shared 256-entry palette and the tables derived from it, then matches colours by
 * arithmetic or lookup instead of searching the entries. OrvaCreePaletteWindows fills layerPalette
 * and passes it to the buffers' colours, the service and the screen colour table; the classic
 * indexes and invertTable follow from the fixed layout. Color2Index goes through inverseTable,
 * rebuilt when its seed or resolution does not match, and Index2Color reads the screen colour
 * table.
 */
#include "graphics/palette.h"

#include <cstring>

#include "graphics/offscreen.h"
#include "memory_resources/memory_manager.h"

PaletteEntry layerPalette[256];
UInt8 invertTable[256];
bool highlightDistinct = false;
CTabHandle screenColorTable = nullptr;
InverseTable inverseTable = {0, 0, {}};
SInt16 classicColorIndex[13];

namespace {

int invertSetting[3] = {0, 0, 0};

// The RGB of each band of classic colour numbers (colour >> 5).
constexpr RGBColor kClassicColors[13] = {
    {0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0},
    {0xFFFF, 0xFFFF, 0},      {0x4000, 0x4000, 0x4000},
    {0xFFFF, 0, 0xFFFF},      {0x8000, 0x8000, 0x8000},
    {0xFFFF, 0, 0},           {0xC000, 0xC000, 0xC000},
    {0, 0xFFFF, 0xFFFF},      {0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0xFFFF, 0},           {0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0, 0xFFFF},
};

// The six levels are fifths of full intensity: k = 2 gives 26214 in 16 bits, which RGB16To8 turns
// into 114. The ends become 1 and 254, not 0 and 255.
UInt8 CubeLevel(int k) { return RGB16To8(UInt16(k * 51 * 257)); }

// The handle is allocated once and refilled by later builds. If the allocation fails it stays
// null, which ScreenSeed and Index2Color both allow for.
void BuildScreenColorTable() {
  if (!screenColorTable) {
    screenColorTable = reinterpret_cast<CTabHandle>(NewHandle(Size(sizeof(ColorTable))));
    if (!screenColorTable) return;
  }
  ColorTable* ct = *screenColorTable;
  ct->ctSeed = kLayerPaletteSeed;
  ct->ctFlags = 0;
  ct->ctSize = 256;
  for (int i = 0; i < 256; ++i) {
    ct->ctTable[i].value = SInt16(i);
    ct->ctTable[i].rgb =
        RGBColor{RGB8To16(layerPalette[i].red), RGB8To16(layerPalette[i].green), RGB8To16(layerPalette[i].blue)};
  }
}

// Cube and ramp entries are mirrored within their own range: black 11 pairs with white 226, gray
// 227 with 245, red 191 with cyan 46. The static colours all go to 10, and 10 goes to 0.
void BuildInvertTable() {
  for (int i = 0; i < 256; ++i) invertTable[i] = kTransparentIndex;
  invertTable[kTransparentIndex] = 0;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        invertTable[11 + 36 * r + 6 * g + b] = UInt8(11 + 36 * (5 - r) + 6 * (5 - g) + (5 - b));
  for (int i = 0; i < kGrayRampCount; ++i) invertTable[kGrayRampFirst + i] = UInt8(245 - i);
}

SInt32 ScreenSeed() { return screenColorTable ? (*screenColorTable)->ctSeed : kLayerPaletteSeed; }

void BuildInverseTable() {
  inverseTable.iTabSeed = ScreenSeed();
  inverseTable.iTabRes = 5;
  auto centre = [](int c) {
    int v = (2 * c + 1) << 10;
    return UInt16(v > 65535 ? 65535 : v);
  };
  for (int r = 0; r < 32; ++r)
    for (int g = 0; g < 32; ++g)
      for (int b = 0; b < 32; ++b)
        inverseTable.iTTable[(r << 10) + (g << 5) + b] = ClosestLayerIndex(centre(r), centre(g), centre(b));
}

}  // namespace

void SetInvertColorSetting(int red, int green, int blue) {
  auto clamp = [](int c) { return c < 0 ? 0 : c > 255 ? 255 : c; };
  invertSetting[0] = clamp(red);
  invertSetting[1] = clamp(green);
  invertSetting[2] = clamp(blue);
}

// The result stays within 1 to 254. Above 278 the scale is shifted up by 20, so 279 gives 21, and
// 65535 gives 255, which is capped.
UInt8 RGB16To8(UInt16 c16) {
  int c8 = c16 > 278 ? c16 / 278 + 20 : 1;
  if (c8 >= 255) c8 = 254;
  return UInt8(c8);
}

UInt16 RGB8To16(UInt8 c8) { return UInt16(c8 > 20 ? (c8 - 20) * 278 : c8 * 278); }

UInt8 ClosestLayerIndex(UInt16 red, UInt16 green, UInt16 blue) {
  int r6 = (red + 6400) / 13056, g6 = (green + 6400) / 13056, b6 = (blue + 6400) / 13056;
  // Equal cube levels count as gray, graded in steps 0 to 25. Every fifth step lies on the cube's
  // diagonal, 36 + 6 + 1 = 43 apart; the others are in the ramp. 0x8000 in all three components
  // gives 128, then step 13, then index 227 + 8 + 2 = 237. Step 24 has no entry and becomes white.
  if (r6 == g6 && g6 == b6) {
    int level = ((red + green + blue) / 768) * 100 / 981;
    if (level >= 24) level = 25;
    if (level % 5 == 0) return UInt8(11 + 43 * (level / 5));
    return UInt8(kGrayRampFirst + 4 * ((level - 1) / 5) + (level - 1) % 5);
  }
  return UInt8(11 + 36 * r6 + 6 * g6 + b6);
}

void OrvaCreePaletteWindows() {
  PixelBufferService& service = ThePixelBufferService();
  PaletteEntry system[256];
  service.ReadSystemPalette(system);
  for (int i = 0; i < 10; ++i) {
    layerPalette[i] = system[i];
    layerPalette[i].flags = 0;
    layerPalette[246 + i] = system[246 + i];
    layerPalette[246 + i].flags = 0;
  }

  const int* n = invertSetting;
  if ((n[0] > 250 && n[1] > 250 && n[2] > 250) || (n[0] < 20 && n[1] < 20 && n[2] < 20)) {
    layerPalette[kTransparentIndex] = PaletteEntry{1, 1, 1, PC_RESERVED};
    highlightDistinct = false;
  } else {
    layerPalette[kTransparentIndex] = PaletteEntry{RGB16To8(RGB8To16(UInt8(n[0]))), RGB16To8(RGB8To16(UInt8(n[1]))),
                                                   RGB16To8(RGB8To16(UInt8(n[2]))), PC_RESERVED};
    highlightDistinct = true;
  }

  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        layerPalette[11 + 36 * r + 6 * g + b] = PaletteEntry{CubeLevel(r), CubeLevel(g), CubeLevel(b), PC_NOCOLLAPSE};

  for (int i = 0; i < kGrayRampCount; ++i) {
    int k = i + i / 4 + 1;  // 1, 2, 3, 4, 6, 7, ...: the cube holds every fifth step
    UInt8 c = RGB16To8(UInt16(k * 26214 / 10));
    layerPalette[kGrayRampFirst + i] = PaletteEntry{c, c, c, PC_NOCOLLAPSE};
  }

  for (int i = 0; i < 256; ++i)
    offscreenFormat.colors[i] = DibColor{layerPalette[i].blue, layerPalette[i].green, layerPalette[i].red, 0};

  service.InstallPalette(layerPalette);

  BuildScreenColorTable();
  for (int i = 0; i < 13; ++i) classicColorIndex[i] = Color2Index(&kClassicColors[i]);
  BuildInvertTable();
}

void UpdateDIBColorTable() {
  PixelBufferService& service = ThePixelBufferService();
  if (service.HasContext()) service.SetColorTable(0, 256, offscreenFormat.colors);
}

SInt16 Color2Index(const RGBColor* rgb) {
  // An unbuilt table has resolution 0, so the first call builds it. The seed stands for the
  // layout: a new highlight colour needs no rebuild, because ClosestLayerIndex does not return 10.
  if (inverseTable.iTabRes != 5 || inverseTable.iTabSeed != ScreenSeed()) BuildInverseTable();
  int cell = ((rgb->red >> 11) << 10) + ((rgb->green >> 11) << 5) + (rgb->blue >> 11);
  return inverseTable.iTTable[cell];
}

// Values come back through the 8-bit palette and are not exact: cube white is stored as 254 and
// reads as 65052.
void Index2Color(SInt16 index, RGBColor* out) {
  // The table has 256 entries; anything outside them reads as black.
  if (!screenColorTable || index < 0 || index >= 256 || index >= (*screenColorTable)->ctSize) {
    *out = RGBColor{0, 0, 0};
    return;
  }
  *out = (*screenColorTable)->ctTable[index].rgb;
}
