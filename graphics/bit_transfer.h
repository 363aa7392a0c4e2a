// Bit transfer: CopyBits and CopyMask into the current port, the source context every transfer
// reads through, the intermediate 8-bit image ("MOB") that scaled transfers and non-buffer sources
// go through, and DrawImage, which puts such an image on the port. Palette index 10 is
// transparent in every transfer: source pixels of that value are never written.
#pragma once

#include "graphics/grafport.h"
#include "graphics/palette.h"
#include "graphics/quickdraw_types.h"

// How a transfer reads its source: bits and stride, depth (1, 2, 4 or 8), the pixel extent that
// may be read (width x height from bits), and the map from source pixel values to palette indexes.
struct TransferSource {
  const UInt8* bits = nullptr;
  SInt32 stride = 0;
  SInt16 depth = 8;
  SInt32 width = 0;
  SInt32 height = 0;
  bool isBuffer = false;  // an offscreen pixel buffer (identity map, the fast path applies)
  UInt8 colorMap[256] = {};
};

// Fills ctx from a BitMap or PixMap (bit 15 of rowBytes) whose baseAddr names a pixel buffer or
// points at pixel data in memory. A one-bit source maps 0 to the port's bkIndex and 1 to its
// fgIndex; a PixMap in memory with a colour table maps through it (MapColorTable); anything else
// maps to itself. False when the source cannot be read (unknown buffer, depth other than 1, 2, 4
// or 8, rowBytes too small for the bounds).
bool SetupTransferSource(const BitMap* src, TransferSource* ctx);

// The colour map of a colour table: every value first maps to black; entry i's key is its value,
// or i when ctFlags has bit 15 set or the value is 256 or more; keys below 256 map to
// Color2Index of the entry's colour. entries points at (ctSize + 1) entries of value, red, green,
// blue (16-bit each, big-endian when bigEndian, else native).
void MapColorTable(const UInt8* entries, SInt32 entryCount, SInt16 ctFlags, bool bigEndian, UInt8 map[256]);

// The palette index of source pixel (x, y), depth-aware, through the colour map. (x, y) must lie
// within the source's extent.
UInt8 FetchSourcePixel(const TransferSource& src, SInt32 x, SInt32 y);

// A fetch of its own (text glyphs): returns the palette index of pixel (x, y) of srcRect's space.
using MobFetchProc = UInt8 (*)(const void* context, SInt32 x, SInt32 y);

// What FABRIQUE_MOB reads: either a transfer source, or a fetch of its own (text). smoothOneBit
// turns on the smoothing of enlarged one-bit text (ink is any value other than 10; ink comes out
// as index 0, to be coloured by the text code).
struct MobSource {
  const TransferSource* source = nullptr;
  MobFetchProc fetch = nullptr;
  const void* fetchContext = nullptr;
  SInt16 depth = 8;  // 1 for a one-bit fetch
  bool smoothOneBit = false;
};

// Builds the width x height image of srcRect (pixel coordinates of the source). buffer, when not
// null, must hold width x height bytes; otherwise a block is allocated (NewPtr; free it with
// DisposPtr), and when that fails the message "Pas de place pour FABRIQUE_MOB Taille : %ld (%dx%d)"
// is shown and null returned. Same size: rows converted at once; enlarging: nearest neighbour in
// 16.16 fixed point (the smoothing variant for one-bit text); shrinking: every source pixel lands
// on its destination pixel over an image first filled with 10 (one-bit: ink wins).
UInt8* FABRIQUE_MOB(const Rect* srcRect, SInt16 width, SInt16 height, const MobSource& source, UInt8* buffer);

// The part `window` (in image coordinates) of the width x height image FABRIQUE_MOB would build,
// pixel for pixel the same: a transfer builds only what its clip lets through.
UInt8* BuildMobWindow(const Rect* srcRect, SInt32 width, SInt32 height, const Rect& window, const MobSource& source,
                      UInt8* buffer);

// Puts an image of width x height bytes (rows without padding) at (left, top) of the current port
// (local coordinates), inside one drawing operation, skipping pixels equal to transparent, clipped
// against the effective clip.
void DrawImage(const UInt8* image, SInt16 width, SInt16 height, UInt8 transparent, SInt16 left, SInt16 top);

// dst, mode and maskRgn are accepted for compatibility: the destination is always the current
// port, the transfer always copies with index 10 transparent, clipped by the effective clip.
void CopyBits(const BitMap* src, const BitMap* dst, const Rect* srcRect, const Rect* dstRect, SInt16 mode,
              RgnHandle maskRgn);
// As CopyBits through a mask: a pixel buffer mask hides source pixels where it is white (226); a
// one-bit mask in memory, when maskRect is (0, 0, dstRect's height, dstRect's width), hides them
// where its bit is 0; any other mask is ignored.
void CopyMask(const BitMap* src, const BitMap* mask, const BitMap* dst, const Rect* srcRect, const Rect* maskRect,
              const Rect* dstRect);

// The layer's transfers of images it holds itself (picture pixel maps, colour icons): the same as
// CopyBits/CopyMask from a prepared source context. mask may be null.
void CopyBitsFromSource(const TransferSource& src, const Rect* srcRect, const Rect* dstRect, const TransferSource* mask,
                        const Rect* maskRect);

// The transparent row copy behind every same-size transfer: count bytes from source to dest,
// skipping bytes equal to transparent: a row without one is a block copy, others are blended
// eight bytes at a time.
void CopyRowTransparent(UInt8* dest, const UInt8* source, SInt32 count, UInt8 transparent);
