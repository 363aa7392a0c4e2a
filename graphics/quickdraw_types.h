// QuickDraw's records with the Toolbox's field order and widths. Pointer-holding records are
// packed to the documented sizes on 32-bit builds; 64-bit builds keep the order and let the
// pointers widen.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

#include "graphics/geometry.h"
#include "memory_resources/toolbox_types.h"

struct Region;  // the region block: rgnSize, rgnBBox, then scan-line records
using RgnPtr = Region*;
using RgnHandle = Region**;

struct Pattern {
  UInt8 pat[8];  // top row first; bit 7 is the leftmost pixel of the cell
};
static_assert(sizeof(Pattern) == 8);

struct RGBColor {
  UInt16 red;
  UInt16 green;
  UInt16 blue;
};
static_assert(sizeof(RGBColor) == 6);

struct PenState {
  Point pnLoc;
  Point pnSize;  // v = height, h = width
  SInt16 pnMode;
  Pattern pnPat;
};
static_assert(sizeof(PenState) == 18);

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif

struct BitMap {
  Ptr baseAddr;  // an offscreen buffer identifier (odd), never an address of pixels
  SInt16 rowBytes;
  Rect bounds;
};

struct GrafPort {
  SInt16 device;
  BitMap portBits;
  Rect portRect;
  RgnHandle visRgn;
  RgnHandle clipRgn;
  Pattern bkPat;
  Pattern fillPat;
  Point pnLoc;
  Point pnSize;
  SInt16 pnMode;
  Pattern pnPat;
  SInt16 pnVis;
  SInt16 txFont;
  UInt8 txFace;
  UInt8 txFaceFiller;
  SInt16 txMode;
  SInt16 txSize;
  SInt32 spExtra;
  SInt32 fgColor;
  SInt32 bkColor;
  SInt16 colrBit;
  SInt16 patStretch;
  Handle picSave;
  Handle rgnSave;
  Handle polySave;
  void* grafProcs;
  SInt32 fgIndex;
  SInt32 bkIndex;
};

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(sizeof(BitMap) == 14);
static_assert(sizeof(GrafPort) == 116);
static_assert(offsetof(GrafPort, portRect) == 16);
static_assert(offsetof(GrafPort, pnLoc) == 48);
static_assert(offsetof(GrafPort, picSave) == 92);
static_assert(offsetof(GrafPort, fgIndex) == 108);
#endif

using GrafPtr = GrafPort*;

// The polygon block: polySize counts the whole block; (polySize - 10) / 4 points follow.
struct Polygon {
  SInt16 polySize;
  Rect polyBBox;
  Point polyPoints[1];
};
using PolyPtr = Polygon*;
using PolyHandle = Polygon**;
constexpr SInt16 kPolygonHeaderSize = 10;

// Transfer modes: low two bits the operation, bit 2 inverts the pattern, bit 7 highlights.
constexpr SInt16 srcCopy = 0;
constexpr SInt16 srcOr = 1;
constexpr SInt16 srcXor = 2;
constexpr SInt16 srcBic = 3;
constexpr SInt16 notSrcCopy = 4;
constexpr SInt16 notSrcOr = 5;
constexpr SInt16 notSrcXor = 6;
constexpr SInt16 notSrcBic = 7;
constexpr SInt16 patCopy = 8;
constexpr SInt16 patOr = 9;
constexpr SInt16 patXor = 10;
constexpr SInt16 patBic = 11;
constexpr SInt16 notPatCopy = 12;
constexpr SInt16 notPatOr = 13;
constexpr SInt16 notPatXor = 14;
constexpr SInt16 notPatBic = 15;
constexpr SInt16 hilite = 0x8A;  // the layer's highlight mode

// Classic colour numbers.
constexpr SInt32 whiteColor = 30;
constexpr SInt32 blackColor = 33;
constexpr SInt32 yellowColor = 69;
constexpr SInt32 magentaColor = 137;
constexpr SInt32 redColor = 205;
constexpr SInt32 cyanColor = 273;
constexpr SInt32 greenColor = 341;
constexpr SInt32 blueColor = 409;

// The built-in patterns.
extern const Pattern white;
extern const Pattern black;
extern const Pattern gray;
