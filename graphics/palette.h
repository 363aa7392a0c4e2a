// The one 256-colour palette every buffer shares, and colour matching. Layout: 0-9 and 246-255
// the system's static colours, 10 the transparent (and highlight) colour, 11-226 a 6 x 6 x 6
// cube (11 black, 226 white), 227-245 a ramp of 19 grays. It realises as an identity palette.
#pragma once

#include "graphics/pixel_buffer_service.h"
#include "graphics/quickdraw_types.h"

struct ColorSpec {
  SInt16 value;
  RGBColor rgb;
};

struct ColorTable {
  SInt32 ctSeed;
  SInt16 ctFlags;
  SInt16 ctSize;  // the number of entries: always 256 here
  ColorSpec ctTable[256];
};
using CTabPtr = ColorTable*;
using CTabHandle = ColorTable**;

// The seed of the screen colour table; it names this palette layout to the colour matcher.
constexpr SInt32 kLayerPaletteSeed = 4;
constexpr UInt8 kTransparentIndex = 10;
constexpr UInt8 kCubeBlack = 11;
constexpr UInt8 kCubeWhite = 226;
constexpr int kGrayRampFirst = 227;
constexpr int kGrayRampCount = 19;

struct InverseTable {
  SInt32 iTabSeed;
  SInt16 iTabRes;
  UInt8 iTTable[1 << 15];
};

extern PaletteEntry layerPalette[256];
extern UInt8 invertTable[256];
extern bool highlightDistinct;
extern CTabHandle screenColorTable;  // the screen pixel map's pmTable; null before the first build
extern InverseTable inverseTable;    // iTabSeed 0 until Color2Index first needs it
extern SInt16 classicColorIndex[13];

// The "CouleurInvert" setting (three numbers 0 to 255); the settings code stores it here before
// it rebuilds the palette. Default 0 0 0.
void SetInvertColorSetting(int red, int green, int blue);

UInt8 RGB16To8(UInt16 c16);
UInt16 RGB8To16(UInt8 c8);

// Builds the palette, hands it to the pixel-buffer service, copies it into the buffers' colour
// table header, then rebuilds the screen colour table, the classic colour indexes and invertTable.
void OrvaCreePaletteWindows();
// Gives the buffers' colour table to the selected buffer (after the highlight colour changed).
void UpdateDIBColorTable();

SInt16 Color2Index(const RGBColor* rgb);
void Index2Color(SInt16 index, RGBColor* out);
// The palette index of a 16-bit colour under this layout, without the inverse table.
UInt8 ClosestLayerIndex(UInt16 red, UInt16 green, UInt16 blue);
// The highlight mode's partner of white: 10 when the highlight colour is distinct, else black.
inline UInt8 HighlightIndex() { return highlightDistinct ? kTransparentIndex : kCubeBlack; }
