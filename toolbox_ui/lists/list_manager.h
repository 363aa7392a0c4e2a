// The List Manager: two-dimensional arrays of variable-length cells shown in a rectangle of a
// window, with optional scroll bars (real controls of the window), mouse selection under the
// Toolbox selection flags, searching, and a built-in text cell definition.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/quickdraw_types.h"
#include "memory_resources/toolbox_types.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/windows/window_record.h"

using Cell = Point;  // v = row, h = column

struct ListRec;
using ListPtr = ListRec*;
using ListHandle = ListRec**;

// A cell definition: (message, selected, cell rectangle, cell, data offset, data length, list).
using ListDefProc = void (*)(SInt16 lMessage, Boolean lSelect, const Rect* lRect, Cell lCell, SInt16 lDataOffset,
                             SInt16 lDataLen, ListHandle lHandle);
// Called repeatedly while LClick tracks the mouse; false ends the tracking.
using ListClickLoop = Boolean (*)();
// LSearch's comparison: 0 when the cell's data (a) matches the searched bytes (b).
using ListSearchProc = SInt16 (*)(const char* aPtr, const char* bPtr, SInt16 aLen, SInt16 bLen);

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct ListRec {
  Rect rView;  // the list's rectangle in the window; the scroll bars lie outside it
  GrafPtr port;
  Point indent;
  Point cellSize;  // v height, h width
  Rect visible;    // top row, left column, bottom row, right column (exclusive)
  ControlHandle vScroll;
  ControlHandle hScroll;
  UInt8 selFlags;
  UInt8 lActive;
  UInt8 lReserved;  // rows or columns were added since the last recomputation
  UInt8 listFlags;
  SInt32 clikTime;
  Point clikLoc;
  Point mouseLoc;
  ListClickLoop lClikLoop;
  Cell lastClick;
  SInt32 refCon;
  ListDefProc listDefProc;
  Handle userHandle;
  Rect dataBounds;    // top row, left column, bottom row, right column (exclusive)
  Handle cells;       // the data of all cells, concatenated (the handle may hold spare room)
  SInt16 maxIndex;    // entries of cellArray: rows x columns + 1
  SInt16* cellArray;  // per cell (row-major): bit 15 selected, bits 0..14 data offset; then the end
  SInt16 doDraw;
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(sizeof(ListRec) == 92);
static_assert(offsetof(ListRec, selFlags) == 36);
static_assert(offsetof(ListRec, dataBounds) == 72);
static_assert(offsetof(ListRec, doDraw) == 90);
#endif

// Selection flags.
constexpr UInt8 lOnlyOne = 0x80;
constexpr UInt8 lExtendDrag = 0x40;
constexpr UInt8 lNoDisjoint = 0x20;
constexpr UInt8 lNoExtend = 0x10;
constexpr UInt8 lNoRect = 0x08;
constexpr UInt8 lUseSense = 0x04;

// Definition messages.
constexpr SInt16 lInitMsg = 0;
constexpr SInt16 lDrawMsg = 1;
constexpr SInt16 lHiliteMsg = 2;
constexpr SInt16 lCloseMsg = 3;

// Bit 15 of an offset-table entry marks the cell selected; the other bits hold the offset, so a
// list holds at most this many bytes of cell data.
constexpr UInt16 kCellSelectedBit = 0x8000;
constexpr SInt32 kMaxListData = 0x7FFF;

// Messages to the user.
constexpr const char* kLAddRowCountError = "LAddRow count <=0";
constexpr const char* kLAddColumnCountError = "LAddColumn count <=0";
constexpr const char* kListOffsetTableError = "Plus de place pour le tableau d'offset de la liste";
constexpr const char* kLAddToCellError = "Sethandlesize fail";
constexpr const char* kLSetCellError1 = "LSetCell: Sethandlesize fail (1)";
constexpr const char* kLSetCellError2 = "LSetCell: Sethandlesize fail (2)";
constexpr const char* kLUpdateNilError = "LUpdate rgn NULL";
constexpr const char* kListMessageError = "orva_vectList : Bad lMessage";

// Creation and disposal.
ListHandle LNew(const Rect* rView, const Rect* dataBounds, Point cSize, SInt16 theProc, WindowPtr theWindow,
                bool drawIt, bool hasGrow, bool scrollHoriz, bool scrollVert);
void LDispose(ListHandle lHandle);

// Rows and columns.
SInt16 LAddRow(SInt16 count, SInt16 rowNum, ListHandle lHandle);
SInt16 LAddColumn(SInt16 count, SInt16 colNum, ListHandle lHandle);
void LDelRow(SInt16 count, SInt16 rowNum, ListHandle lHandle);
void LDelColumn(SInt16 count, SInt16 colNum, ListHandle lHandle);

// Cell data.
void LSetCell(const void* dataPtr, SInt16 dataLen, Cell theCell, ListHandle lHandle);
void LAddToCell(const void* dataPtr, SInt16 dataLen, Cell theCell, ListHandle lHandle);
void LClrCell(Cell theCell, ListHandle lHandle);
void LGetCell(void* dataPtr, SInt16* dataLen, Cell theCell, ListHandle lHandle);
// The cell's data offset in `cells` and its length; false for a cell outside dataBounds.
bool LFind(SInt16* offset, SInt16* len, Cell theCell, ListHandle lHandle);

// Selection and walking.
void LSetSelect(bool setIt, Cell theCell, ListHandle lHandle);
bool LGetSelect(bool next, Cell* theCell, ListHandle lHandle);
bool LNextCell(bool hNext, bool vNext, Cell* theCell, ListHandle lHandle);
bool LSearch(const void* dataPtr, SInt16 dataLen, ListSearchProc searchProc, Cell* theCell, ListHandle lHandle);
// The default comparison of LSearch: letter case (the 0x20 bit) ignored, the first differing
// byte orders, a prefix sorts first. Negative, 0 or positive.
SInt16 orva_compare_cellule(const char* aPtr, const char* bPtr, SInt16 aLen, SInt16 bLen);

// The mouse.
bool LClick(Point pt, SInt16 modifiers, ListHandle lHandle);
Cell LLastClick(ListHandle lHandle);

// Display.
void LUpdate(RgnHandle theRgn, ListHandle lHandle);
void LDraw(Cell theCell, ListHandle lHandle);
void LDoDraw(bool drawIt, ListHandle lHandle);
void LScroll(SInt16 dCols, SInt16 dRows, ListHandle lHandle);
void LAutoScroll(ListHandle lHandle);
void LSize(SInt16 listWidth, SInt16 listHeight, ListHandle lHandle);
void LActivate(bool act, ListHandle lHandle);
// The rectangle of a cell in the list's window (it may lie outside rView).
void LRect(Rect* cellRect, Cell theCell, ListHandle lHandle);

// The built-in text cell definition.
void orva_vectList(SInt16 lMessage, Boolean lSelect, const Rect* lRect, Cell lCell, SInt16 lDataOffset, SInt16 lDataLen,
                   ListHandle lHandle);
