// Graphics ports: the current port, the default port new ports copy, the screen's BitMap, the
// effective clip every pixel obeys, and coordinate conversion.
#pragma once

#include <cstdint>

#include "graphics/palette.h"
#include "graphics/quickdraw_types.h"

// Packed to its documented 50 bytes in the 32-bit build (a colour icon's header embeds it).
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct PixMap {
  Ptr baseAddr;
  SInt16 rowBytes;
  Rect bounds;
  SInt16 pmVersion;
  SInt16 packType;
  SInt32 packSize;
  SInt32 hRes;  // 72, as a plain integer
  SInt32 vRes;
  SInt16 pixelType;
  SInt16 pixelSize;
  SInt16 cmpCount;
  SInt16 cmpSize;
  SInt32 planeBytes;
  CTabHandle pmTable;
  SInt32 pmReserved;
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(sizeof(PixMap) == 50);
#endif

extern GrafPtr thePort;
extern GrafPort defaultPort;
extern BitMap screenBits;
extern PixMap screenPixMap;
extern bool penChanged;
// The port's visRgn and clipRgn combined, in buffer coordinates (null before the first port).
extern RgnHandle effectiveClip;

void InitGrafScreen(const Rect* screen);
void OpenPort(GrafPtr port);
void InitPort(GrafPtr port);
void ClosePort(GrafPtr port);
void SetPort(GrafPtr port);
void GetPort(GrafPtr* out);
void PortSize(SInt16 width, SInt16 height);
void MovePortTo(SInt16 leftGlobal, SInt16 topGlobal);
void SetOrigin(SInt16 h, SInt16 v);
void ClipRect(const Rect* r);
// Rebuilds effectiveClip from the current port and resets the clipped fill's band cache.
void UpdateEffectiveClip();

void GlobalToLocal(Point* pt);
void LocalToGlobal(Point* pt);
// x + d, or x when the 16-bit sum overflows.
SInt16 GuardedAdd(SInt16 x, SInt16 d);
