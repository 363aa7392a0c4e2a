// The pixel routines, reached through a table so that region capture can take over the fill slot
// while it collects a shape. Coordinates are buffer pixels, inclusive unless said otherwise.
#pragma once

#include "graphics/quickdraw_types.h"

using CreateWindowProc = void (*)();
// Fills with the current port's pen pattern in its pen mode; patternRow is the pattern row of the
// first row (taken & 7), phase is added to the column before the pattern is read.
using FillPenRectProc = void (*)(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, SInt16 patternRow, SInt16 phase);
using GetPixelProc = UInt8 (*)(SInt16 x, SInt16 y);
using SaveBitsSizeProc = SInt32 (*)(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
using SaveBitsProc = void (*)(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, void* destination);
using RestoreBitsProc = void (*)(const void* saved);
using CopyRowProc = void (*)(SInt16 x1, SInt16 y, SInt16 x2, SInt16 dstX, SInt16 dstY);
using DrawRowsTransparentProc = void (*)(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, const UInt8* source,
                                         SInt32 sourceStride, UInt8 transparent);

struct PixelDriver {
  CreateWindowProc createWindow;                // slot 0: the shell's orva_cree_fenetre
  FillPenRectProc fillPenRect;                  // slot 1
  GetPixelProc getPixel;                        // slot 9
  SaveBitsSizeProc saveBitsSize;                // slot 10
  SaveBitsProc saveBits;                        // slot 11
  RestoreBitsProc restoreBits;                  // slot 12
  CopyRowProc copyRow;                          // slot 13
  DrawRowsTransparentProc drawRowsTransparent;  // slot 14
};

extern PixelDriver pixelDriver;
// The table with the layer's own routines (createWindow null until the shell sets it).
PixelDriver DefaultPixelDriver();

void FillPenRect(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, SInt16 patternRow, SInt16 phase);
UInt8 GetPixel(SInt16 x, SInt16 y);
SInt32 SaveBitsSize(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void SaveBits(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, void* destination);
void RestoreBits(const void* saved);
void CopyRow(SInt16 x1, SInt16 y, SInt16 x2, SInt16 dstX, SInt16 dstY);
// source points at the pixel for (left, top).
void DrawRowsTransparent(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, const UInt8* source, SInt32 sourceStride,
                         UInt8 transparent);
