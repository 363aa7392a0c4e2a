// The window record, its part codes and definition-routine messages. A window is its GrafPort
// followed by the Window Manager's fields; WindowPtr points at the port, WindowPeek at the record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/quickdraw_types.h"
#include "memory_resources/toolbox_types.h"

struct ControlRecord;
using ControlHandle = ControlRecord**;
struct Picture;
using PicHandle = Picture**;

struct WindowRecord;
using WindowPtr = GrafPort*;
using WindowPeek = WindowRecord*;

// A definition routine: (varCode, window, message, param) -> result.
// param is wide enough for the rectangle pointer of wGrow in a 64-bit build (32 bits in the 32-bit one).
using WindowDefProc = SInt32 (*)(SInt16 varCode, WindowPtr window, SInt16 message, std::intptr_t param);

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct WindowRecord {
  GrafPort port;
  SInt16 windowKind;
  UInt8 visible;
  UInt8 hilited;
  UInt8 goAwayFlag;
  UInt8 spareFlag;
  RgnHandle strucRgn;   // frame and content, global
  RgnHandle contRgn;    // content, global
  RgnHandle updateRgn;  // content still to be redrawn, global
  WindowDefProc windowDefProc;
  Handle dataHandle;  // document windows: the ZoomState record
  char title[256];    // zero-terminated
  ControlHandle controlList;
  WindowPeek nextWindow;
  PicHandle windowPic;  // kept for the record's layout; nothing reads it
  SInt32 refCon;        // negative: a system window
  SInt16 procID;
  RgnHandle visStrucRgn;  // the part of the structure shown on screen, global
  SInt16 contentColor;    // classic colour that erases newly exposed content
  SInt16 fieldColor;      // background of edit fields and lists
  SInt16 iconTop;
  SInt16 iconLeft;  // 0: no icon place yet
  SInt16 smallIconID;
  SInt16 largeIconID;
  Rect savedPortRect;  // global content before minimizing
  SInt16 iconTitleHeight;
  SInt16 iconTitleWidth;
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(sizeof(WindowRecord) == 444);
static_assert(offsetof(WindowRecord, windowKind) == 116);
static_assert(offsetof(WindowRecord, title) == 142);
static_assert(offsetof(WindowRecord, refCon) == 410);
static_assert(offsetof(WindowRecord, savedPortRect) == 432);
#endif

// The zoom state record of document windows (dataHandle): global content rectangles.
struct WStateData {
  Rect userState;
  Rect stdState;
};
static_assert(sizeof(WStateData) == 16);

inline WindowPeek Peek(WindowPtr w) { return reinterpret_cast<WindowPeek>(w); }
inline WindowPtr AsWindow(WindowPeek w) { return reinterpret_cast<WindowPtr>(w); }

constexpr SInt16 userKind = 8;
constexpr SInt16 dialogKind = 2;

// spareFlag bits.
constexpr UInt8 kZoomable = 1;
constexpr UInt8 kZoomHilited = 2;
constexpr UInt8 kHasGrowBox = 4;
constexpr UInt8 kMinimized = 8;
constexpr UInt8 kZoomPending = 16;

// Definition variants (procID & 0x17; bit 8 adds zooming).
constexpr SInt16 documentProc = 0;
constexpr SInt16 dBoxProc = 1;
constexpr SInt16 plainDBox = 2;
constexpr SInt16 altDBoxProc = 3;
constexpr SInt16 noGrowDocProc = 4;
constexpr SInt16 zoomDocProc = 8;
constexpr SInt16 zoomNoGrow = 12;
constexpr SInt16 rDocProc = 16;
constexpr SInt16 kZoomVariantBit = 8;

// Messages.
constexpr SInt16 wDraw = 0;
constexpr SInt16 wHit = 1;
constexpr SInt16 wCalcRgns = 2;
constexpr SInt16 wNew = 3;
constexpr SInt16 wDispose = 4;
constexpr SInt16 wGrow = 5;
constexpr SInt16 wDrawGIcon = 6;

// wDraw parameters.
constexpr SInt32 wDrawFrame = 0;
constexpr SInt32 wDrawGoAway = 4;

// wHit answers.
constexpr SInt32 wNoHit = 0;
constexpr SInt32 wInContent = 1;
constexpr SInt32 wInDrag = 2;
constexpr SInt32 wInGrow = 3;
constexpr SInt32 wInGoAway = 4;
constexpr SInt32 wInZoomIn = 5;
constexpr SInt32 wInZoomOut = 6;

// FindWindow part codes.
constexpr SInt16 inDesk = 0;
constexpr SInt16 inMenuBar = 1;
constexpr SInt16 inSysWindow = 2;
constexpr SInt16 inContent = 3;
constexpr SInt16 inDrag = 4;
constexpr SInt16 inGrow = 5;
constexpr SInt16 inGoAway = 6;
constexpr SInt16 inZoomIn = 7;
constexpr SInt16 inZoomOut = 8;

// The no-offset answer of DragGrayRgn.
constexpr SInt32 kDragAborted = SInt32(0x80008000u);

// A point packed as definition routines and DragGrayRgn take it: v high, h low.
inline SInt32 PackPoint(Point p) { return SInt32((UInt32(UInt16(p.v)) << 16) | UInt16(p.h)); }
inline Point UnpackPoint(SInt32 x) { return Point{SInt16(UInt32(x) >> 16), SInt16(x & 0xFFFF)}; }
