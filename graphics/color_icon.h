// Colour icons from 'cicn' resources: a header of PixMap, mask BitMap and one-bit BitMap, then the
// mask bits, the one-bit bits and the pixel data in one block; the colour table and the three
// data sizes in handles of their own.
#pragma once

#include "graphics/grafport.h"
#include "graphics/quickdraw_types.h"

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct CIcon {
  PixMap iconPMap;
  BitMap iconMask;
  BitMap iconBMap;
  Handle iconData;  // three native int16: maskSize, iconSize, pixSize
  // mask bits, icon bits and pixel data follow
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(sizeof(CIcon) == 82);
#endif
using CIconPtr = CIcon*;
using CIconHandle = CIcon**;

// The size of the header in memory (82 bytes in the 32-bit build, where PixMap is 50 bytes).
constexpr Size kCIconHeaderSize = Size(sizeof(CIcon));
// The header as stored in a resource.
constexpr Size kCIconResourceHeaderSize = 82;

// GetResource('cicn', id) made into a colour icon; null when the resource is missing, malformed
// (a size, count or depth that does not fit its data) or memory is short. The resource stays loaded.
CIconHandle GetCIcon(SInt16 id);
// The same from the resource's bytes (big-endian, as stored).
CIconHandle ParseCIcon(const void* data, Size size);
// Draws the icon into r through its mask at its own size (the mask is ignored at other sizes),
// its pixels through its colour table.
void PlotCIcon(const Rect* r, CIconHandle icon);
void DisposCIcon(CIconHandle icon);
inline void DisposeCIcon(CIconHandle icon) { DisposCIcon(icon); }
