// Lists as records: creation and disposal, the offset table and its growth, rows and columns
// added and deleted, and the recomputation of the visible cells and scroll bars.
#include <algorithm>
#include <bit>
#include <cstring>

#include "graphics/grafport.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/lists/list_internal.h"

namespace lists {

namespace {

// Creates and disposes of lists, and keeps the offset table, cell data and scroll bars in step as
// rows and columns come and go. A cell's length is the next entry's offset minus its own, so the
// table holds one entry past the last cell for the data's end. Adding changes only the table;
// deleting also compacts the data through Remove. Both install the new table, then adjust
// dataBounds, call Recompute, and redraw last if CanDraw allows. Memory calls may move the record,
// so its pointer is taken from the handle again after them.
constexpr SInt32 kMinTableRoom = 16;
constexpr SInt32 kMinDataRoom = 64;
// maxIndex is 16 bits wide.
constexpr SInt32 kMaxEntries = 0x7FFF;
constexpr SInt16 kBarWidth = 16;
constexpr SInt16 kGrowRoom = 13;

// Replaces the table by one of `entries` entries when the room changes; the first `keep` entries
// are carried over. Null when memory is short (the old table is then untouched).
SInt16* Regrow(ListPtr l, SInt32 entries, SInt32 keep) {
  // Same room means the same block is returned, so the caller must compare pointers before
  // disposing of the old table. Going from 16 to 17 entries doubles the room and gives a new
  // block.
  if (TableRoom(entries) == TableRoom(l->maxIndex)) return l->cellArray;
  SInt16* table = NewTable(entries);
  if (!table) return nullptr;
  std::memcpy(table, l->cellArray, std::size_t(std::min(keep, entries)) * sizeof(SInt16));
  return table;
}

// A null bar is one the list was made without. A bar with nothing to scroll (max 0) is inactive
// even when the list is active.
void SetBar(ControlHandle bar, SInt16 max, SInt16 value, bool active, bool draw) {
  if (!bar) return;
  const UInt8 hilite = max > 0 && active ? 0 : kInactiveHilite;
  // With drawing off the fields are written directly, so no control call can draw; the clamp keeps
  // the value within the bar's range.
  if (!draw) {
    (*bar)->contrlMax = max;
    (*bar)->contrlValue = std::clamp<SInt16>(value, (*bar)->contrlMin, max);
    (*bar)->contrlHilite = hilite;
    return;
  }
  // Only what changed is passed on, which spares needless redrawing. The maximum goes first so
  // that the value is set against the new range.
  if ((*bar)->contrlMax != max) SetCtlMax(bar, max);
  if ((*bar)->contrlValue != value) SetCtlValue(bar, value);
  if ((*bar)->contrlHilite != hilite) HiliteControl(bar, hilite);
}

}  // namespace

// Up to 16 entries give 16, 17 give 32, 10001 give 16384. Regrow compares such results instead of
// storing the room, so this must depend on nothing but the count.
SInt32 TableRoom(SInt32 entries) {
  return std::max<SInt32>(kMinTableRoom, SInt32(std::bit_ceil(UInt32(std::max<SInt32>(entries, 1)))));
}

// A zeroed table describes cells that are all empty and unselected, with the data end at 0, which
// is how LNew starts a list.
SInt16* NewTable(SInt32 entries) {
  const SInt32 room = TableRoom(entries);
  Ptr p = NewPtr(Size(room * SInt32(sizeof(SInt16))));
  if (!p) return nullptr;
  std::memset(p, 0, std::size_t(room) * sizeof(SInt16));
  return reinterpret_cast<SInt16*>(p);
}

void DisposeTable(SInt16* table) {
  if (table) DisposPtr(reinterpret_cast<Ptr>(table));
}

// The handle is kept while it is large enough and at least a quarter used, so small edits rarely
// resize it. With 1024 bytes held, a need of 256 changes nothing and 200 shrinks it to 256. A
// resize may move the data, so pointers into it must be taken again.
bool ReserveData(ListHandle lHandle, SInt32 bytes) {
  Handle cells = (*lHandle)->cells;
  const Size have = GetHandleSize(cells);
  if (bytes <= have && bytes >= have / 4) return true;
  const SInt32 room = std::max<SInt32>(kMinDataRoom, SInt32(std::bit_ceil(UInt32(std::max<SInt32>(bytes, 1)))));
  if (room == have) return true;
  SetHandleSize(cells, room);
  if (MemError() == noErr) return true;
  return bytes <= have;  // shrinking that fails keeps the larger block
}

bool CanDraw(ListHandle lHandle) {
  ListPtr l = *lHandle;
  return l->doDraw != 0 && l->port && Peek(l->port)->visible;
}

// Call this once dataBounds has its new value: it pulls the top row and left column back into
// range, so a list scrolled to its end stays filled after rows are deleted.
void Recompute(ListHandle lHandle) {
  ListPtr l = *lHandle;
  const SInt16 height = SInt16(l->rView.bottom - l->rView.top);
  const SInt16 width = SInt16(l->rView.right - l->rView.left);
  // A height of 0 or less asks for one line of the port's font. Since fi starts zeroed, a list
  // without a port gets height 1, never a zero divisor below.
  if (l->cellSize.v <= 0) {
    FontInfo fi{};
    {
      PortScope scope(l->port);
      if (thePort) GetFontInfo(&fi);
    }
    l = *lHandle;
    l->cellSize.v = SInt16(std::max(1, fi.ascent + fi.descent + fi.leading));
  }
  // The columns share the width: 140 pixels and 2 columns give 70. Once set the width stays, so
  // columns added later don't narrow the others.
  if (l->cellSize.h <= 0) {
    const SInt16 cols = Columns(l);
    l->cellSize.h = SInt16(std::max(1, cols > 1 ? width / cols : int(width)));
  }
  // Whole cells only, as these limit the scrolling: height 100 with cells of 16 fits 6 rows, so 10
  // rows scroll by at most 4.
  const SInt16 fitRows = SInt16(std::max(0, height / l->cellSize.v));
  const SInt16 fitCols = SInt16(std::max(0, width / l->cellSize.h));
  const SInt16 maxV = SInt16(std::max(0, Rows(l) - fitRows));
  const SInt16 maxH = SInt16(std::max(0, Columns(l) - fitCols));
  const SInt16 top = std::clamp<SInt16>(l->visible.top, l->dataBounds.top, SInt16(l->dataBounds.top + maxV));
  const SInt16 left = std::clamp<SInt16>(l->visible.left, l->dataBounds.left, SInt16(l->dataBounds.left + maxH));
  l->visible.top = top;
  l->visible.left = left;
  // Rounded up so that a partly shown last row counts as visible: (100 + 15) / 16 = 7. The result
  // may pass the end of dataBounds.
  l->visible.bottom = SInt16(top + (std::max<SInt16>(height, 0) + l->cellSize.v - 1) / l->cellSize.v);
  l->visible.right = SInt16(left + (std::max<SInt16>(width, 0) + l->cellSize.h - 1) / l->cellSize.h);
  l->lReserved = 0;
  const bool draw = CanDraw(lHandle);
  const bool active = l->lActive != 0;
  const ControlHandle v = l->vScroll, h = l->hScroll;
  const SInt16 valueV = SInt16(top - l->dataBounds.top), valueH = SInt16(left - l->dataBounds.left);
  SetBar(v, maxV, valueV, active, draw);
  SetBar(h, maxH, valueH, active, draw);
}

}  // namespace lists

using namespace lists;

ListHandle LNew(const Rect* rView, const Rect* dataBounds, Point cSize, SInt16 /*theProc*/, WindowPtr theWindow,
                bool drawIt, bool hasGrow, bool scrollHoriz, bool scrollVert) {
  if (!rView || !dataBounds) return nullptr;
  // Reversed bounds count as empty; the corrected edges are stored in the record below.
  const SInt32 rows = std::max(0, dataBounds->bottom - dataBounds->top);
  const SInt32 cols = std::max(0, dataBounds->right - dataBounds->left);
  if (rows * cols + 1 > kMaxEntries) {
    orva_erreur_systeme(kListOffsetTableError);
    return nullptr;
  }
  ListHandle lHandle = reinterpret_cast<ListHandle>(NewHandle(Size(sizeof(ListRec))));
  if (!lHandle) return nullptr;
  std::memset(*lHandle, 0, sizeof(ListRec));
  Handle cells = NewHandle(0);
  SInt16* table = NewTable(rows * cols + 1);
  if (!cells || !table) {
    if (cells) DisposHandle(cells);
    DisposeTable(table);
    DisposHandle(reinterpret_cast<Handle>(lHandle));
    return nullptr;
  }
  ListPtr l = *lHandle;
  l->rView = *rView;
  l->port = theWindow;
  l->cellSize = cSize;
  l->dataBounds = *dataBounds;
  l->dataBounds.bottom = SInt16(dataBounds->top + rows);
  l->dataBounds.right = SInt16(dataBounds->left + cols);
  l->visible = Rect{l->dataBounds.top, l->dataBounds.left, l->dataBounds.top, l->dataBounds.left};
  l->lActive = 1;
  l->doDraw = drawIt ? 1 : 0;
  l->cells = cells;
  l->cellArray = table;
  l->maxIndex = SInt16(rows * cols + 1);
  l->lastClick = Cell{-1, -1};
  l->listDefProc = orva_vectList;
  // A lone bar is shortened at its end to leave the grow box free. With both bars the corner
  // between them is already free.
  const SInt16 s = hasGrow && (scrollHoriz != scrollVert) ? kGrowRoom : 0;
  if (theWindow && scrollHoriz) {
    const Rect r{rView->bottom, SInt16(rView->left - 1), SInt16(rView->bottom + kBarWidth),
                 SInt16(rView->right + 1 - s)};
    ControlHandle c = NewControl(theWindow, &r, "ListScrollH", true, 0, 0, 100, scrollBarProc, 0);
    (*lHandle)->hScroll = c;
  }
  if (theWindow && scrollVert) {
    const Rect r{SInt16(rView->top - 1), rView->right, SInt16(rView->bottom + 1 - s), SInt16(rView->right + kBarWidth)};
    ControlHandle c = NewControl(theWindow, &r, "ListScrollV", true, 0, 0, 100, scrollBarProc, 0);
    (*lHandle)->vScroll = c;
  }
  if (drawIt && theWindow) {
    ListPortScope scope(lHandle, false);
    EraseRect(&(*lHandle)->rView);
  }
  // Comes before the init message, so the definition routine finds the cell size and visible cells
  // settled.
  Recompute(lHandle);
  (*lHandle)->listDefProc(lInitMsg, false, &(*lHandle)->rView, Cell{0, 0}, 0, 0, lHandle);
  return lHandle;
}

void LDispose(ListHandle lHandle) {
  if (!lHandle || !*lHandle) return;
  // The definition routine hears of the closing first, while the record, data and table still
  // exist. The record goes last because it holds the pointers to the rest.
  if (ListDefProc proc = (*lHandle)->listDefProc) proc(lCloseMsg, false, &(*lHandle)->rView, Cell{0, 0}, 0, 0, lHandle);
  ListPtr l = *lHandle;
  if (l->cells) DisposHandle(l->cells);
  if (l->vScroll) DisposeControl(l->vScroll);
  if (l->hScroll) DisposeControl((*lHandle)->hScroll);
  DisposeTable((*lHandle)->cellArray);
  DisposHandle(reinterpret_cast<Handle>(lHandle));
}

SInt16 LAddRow(SInt16 count, SInt16 rowNum, ListHandle lHandle) {
  if (!lHandle || !*lHandle) return -1;
  if (count < 1) {
    orva_erreur_systeme(kLAddRowCountError);
    return (*lHandle)->dataBounds.bottom;
  }
  ListPtr l = *lHandle;
  const SInt32 cols = Columns(l);
  // A row outside the bounds means append; the bottom row itself is accepted and appends too.
  if (rowNum < l->dataBounds.top || rowNum > l->dataBounds.bottom) rowNum = l->dataBounds.bottom;
  const SInt32 entries = l->maxIndex + SInt32(count) * cols;
  if (entries > kMaxEntries || l->dataBounds.bottom + SInt32(count) > 0x7FFF) {
    orva_erreur_systeme(kListOffsetTableError);
    return -1;
  }
  const SInt32 at = SInt32(rowNum - l->dataBounds.top) * cols;  // first new entry
  const SInt32 added = SInt32(count) * cols;
  SInt16* table = Regrow(l, entries, at);
  if (!table) return -1;
  l = *lHandle;
  // The entries from `at` on (the end entry included) move up; the new cells start where the
  // data that follows them starts, so they are empty.
  const SInt16 follow = SInt16(OffsetAt(l, at));
  // With offsets 0, 4, 7, 10, inserting two rows at row 1 of a one-column list gives 0, 4, 4, 4,
  // 7, 10. The ranges overlap when the table was kept, hence memmove, and it must run before the
  // new entries are filled in.
  std::memmove(table + at + added, l->cellArray + at, std::size_t(l->maxIndex - at) * sizeof(SInt16));
  if (table != l->cellArray) DisposeTable(l->cellArray);
  for (SInt32 i = 0; i < added; ++i) table[at + i] = follow;
  l->cellArray = table;
  l->maxIndex = SInt16(entries);
  l->dataBounds.bottom = SInt16(l->dataBounds.bottom + count);
  l->lReserved = 1;
  Recompute(lHandle);
  if (CanDraw(lHandle)) Redraw(lHandle);
  return rowNum;
}

SInt16 LAddColumn(SInt16 count, SInt16 colNum, ListHandle lHandle) {
  if (!lHandle || !*lHandle) return -1;
  if (count < 1) {
    orva_erreur_systeme(kLAddColumnCountError);
    return (*lHandle)->dataBounds.right;
  }
  ListPtr l = *lHandle;
  const SInt32 rows = Rows(l), cols = Columns(l);
  if (colNum < l->dataBounds.left || colNum > l->dataBounds.right) colNum = l->dataBounds.right;
  const SInt32 newCols = cols + count;
  const SInt32 entries = rows * newCols + 1;
  if (entries > kMaxEntries || l->dataBounds.right + SInt32(count) > 0x7FFF) {
    orva_erreur_systeme(kListOffsetTableError);
    return -1;
  }
  // A new table is built even if the room is unchanged, because the entries of each row move by a
  // different distance.
  SInt16* table = NewTable(entries);
  if (!table) return -1;
  l = *lHandle;
  const SInt32 at = colNum - l->dataBounds.left;
  // Cell data keeps its row-major order, so only the table changes: each new cell starts where
  // the data of the cell after it starts.
  SInt32 out = 0;
  // Offsets 0, 2, 4 for two rows become 0, 0, 2, 2, 4 when a column is added at the left. Existing
  // entries are copied whole, so selections move along; OffsetAt strips the bit for the new ones.
  for (SInt32 r = 0; r < rows; ++r) {
    for (SInt32 c = 0; c < at; ++c) table[out++] = l->cellArray[r * cols + c];
    const SInt16 follow = SInt16(OffsetAt(l, r * cols + at));
    for (SInt32 c = 0; c < count; ++c) table[out++] = follow;
    for (SInt32 c = at; c < cols; ++c) table[out++] = l->cellArray[r * cols + c];
  }
  table[out] = SInt16(DataEnd(l));
  DisposeTable(l->cellArray);
  l->cellArray = table;
  l->maxIndex = SInt16(entries);
  l->dataBounds.right = SInt16(l->dataBounds.right + count);
  l->lReserved = 1;
  Recompute(lHandle);
  if (CanDraw(lHandle)) Redraw(lHandle);
  return colNum;
}

namespace {

// Rebuilds the table and the data keeping only the cells `keep` accepts; the new shape is
// rows x cols. The data is compacted in place (it only ever moves down).
template <typename Keep>
bool Remove(ListHandle lHandle, SInt32 newRows, SInt32 newCols, Keep keep) {
  // The caller changes dataBounds only after this returns, since the loops read the old shape from
  // it. On failure the list is untouched.
  ListPtr l = *lHandle;
  const SInt32 entries = newRows * newCols + 1;
  SInt16* table = NewTable(entries);
  if (!table) {
    orva_erreur_systeme(kListOffsetTableError);
    return false;
  }
  l = *lHandle;
  const SInt32 rows = Rows(l), cols = Columns(l);
  char* data = *l->cells;
  SInt32 out = 0, write = 0;
  for (SInt32 r = 0; r < rows; ++r)
    for (SInt32 c = 0; c < cols; ++c) {
      const SInt32 i = r * cols + c;
      if (!keep(r, c)) continue;
      // Lengths come from the old table, which stays intact until the loops end. Row and column
      // passed to keep count from 0, not from dataBounds.
      const SInt32 from = OffsetAt(l, i), len = OffsetAt(l, i + 1) - from;
      if (len > 0 && from != write) std::memmove(data + write, data + from, std::size_t(len));
      table[out++] = SInt16((UInt16(l->cellArray[i]) & kCellSelectedBit) | UInt16(write));
      write += len;
    }
  table[out] = SInt16(write);
  DisposeTable(l->cellArray);
  l->cellArray = table;
  l->maxIndex = SInt16(entries);
  ReserveData(lHandle, write);
  return true;
}

}  // namespace

void LDelRow(SInt16 count, SInt16 rowNum, ListHandle lHandle) {
  if (!lHandle || !*lHandle) return;
  ListPtr l = *lHandle;
  if (count != 0 && (rowNum < l->dataBounds.top || rowNum >= l->dataBounds.bottom)) return;
  const SInt32 first = count == 0 ? 0 : rowNum - l->dataBounds.top;
  // Count 0 takes every row and ignores rowNum, a negative count takes none, and a larger one
  // stops at the last row: 10 from row 2 of 3 deletes one.
  const SInt32 n = count == 0 ? Rows(l) : std::min<SInt32>(count < 0 ? 0 : count, Rows(l) - first);
  if (n <= 0) return;
  if (!Remove(lHandle, Rows(l) - n, Columns(l), [&](SInt32 r, SInt32) { return r < first || r >= first + n; })) return;
  l = *lHandle;
  l->dataBounds.bottom = SInt16(l->dataBounds.bottom - n);
  Recompute(lHandle);
  if (CanDraw(lHandle)) Redraw(lHandle);
}

void LDelColumn(SInt16 count, SInt16 colNum, ListHandle lHandle) {
  if (!lHandle || !*lHandle) return;
  ListPtr l = *lHandle;
  if (count != 0 && (colNum < l->dataBounds.left || colNum >= l->dataBounds.right)) return;
  const SInt32 first = count == 0 ? 0 : colNum - l->dataBounds.left;
  // The same rules as for rows. Deleting every column keeps the row count, with only the end entry
  // left in the table.
  const SInt32 n = count == 0 ? Columns(l) : std::min<SInt32>(count < 0 ? 0 : count, Columns(l) - first);
  if (n <= 0) return;
  if (!Remove(lHandle, Rows(l), Columns(l) - n, [&](SInt32, SInt32 c) { return c < first || c >= first + n; })) return;
  l = *lHandle;
  l->dataBounds.right = SInt16(l->dataBounds.right - n);
  Recompute(lHandle);
  if (CanDraw(lHandle)) Redraw(lHandle);
}
