// Cell data and selection: setting, appending to and reading a cell, the selected bits, walking
// the cells and searching them.
#include <algorithm>
#include <cstring>

#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/lists/list_internal.h"

using namespace lists;

namespace {

// A list is usable here once its handle, its record and its cell array all exist; bounds and
// offsets are read after this test.
bool Valid(ListHandle lHandle) { return lHandle && *lHandle && (*lHandle)->cellArray; }

// Replaces bytes [from, from + oldLen) of the data by newLen bytes from src and moves every later
// offset. A total beyond what the 15-bit offsets hold is refused rather than wrapped. src may lie
// inside the data itself.
bool Splice(ListHandle lHandle, SInt32 index, SInt32 from, SInt32 oldLen, const void* src, SInt32 newLen,
            const char* growError) {
  ListPtr l = *lHandle;
  const SInt32 end = DataEnd(l);
  const SInt32 newEnd = end - oldLen + newLen;
  // Refusing here comes before any change, so the list keeps its old bytes and offsets.
  if (newEnd > kMaxListData) {
    orva_erreur_systeme(growError);
    return false;
  }
  // Keep the source readable while the block may move: copy it out first when it lies inside.
  const char* bytes = static_cast<const char*>(src);
  char* copy = nullptr;
  if (newLen > 0 && bytes >= *l->cells && bytes < *l->cells + GetHandleSize(l->cells)) {
    copy = NewPtr(newLen);
    if (!copy) {
      orva_erreur_systeme(growError);
      return false;
    }
    // The copy is made before ReserveData, because growing may move the block and leave src
    // pointing at the old place.
    std::memcpy(copy, bytes, std::size_t(newLen));
    bytes = copy;
  }
  if (newEnd > end && !ReserveData(lHandle, newEnd)) {
    if (copy) DisposPtr(copy);
    orva_erreur_systeme(growError);
    return false;
  }
  // Both pointers are taken again from their handles, since ReserveData may have moved the data.
  l = *lHandle;
  char* data = *l->cells;
  // The tail moves before the new bytes go in, or a longer replacement would overwrite it. With
  // from 5, oldLen 3, newLen 6 and end 20, 12 bytes move from 8 to 11.
  if (end - from - oldLen > 0)
    std::memmove(data + from + newLen, data + from + oldLen, std::size_t(end - from - oldLen));
  if (newLen > 0) std::memcpy(data + from, bytes, std::size_t(newLen));
  if (copy) DisposPtr(copy);
  const SInt32 delta = newLen - oldLen;
  // The changed cell keeps its start. Every later entry shifts, including the last one, at
  // maxIndex - 1, which marks the end of the data rather than a cell.
  if (delta != 0)
    for (SInt32 i = index + 1; i < l->maxIndex; ++i) SetOffsetAt(l, i, OffsetAt(l, i) + delta);
  // Shrinking waits until the tail has moved down, otherwise its last bytes could be cut off.
  if (newEnd < end) ReserveData(lHandle, newEnd);
  return true;
}

void RedrawCell(ListHandle lHandle, Cell c) {
  if (CanDraw(lHandle)) LDraw(c, lHandle);
}

}  // namespace

// A cell's length is the distance to the next entry's offset: with offsets 0, 5, 9, the second
// cell gives offset 5 and length 4. Either output pointer may be null, and a failed lookup stores
// -1 in both.
bool LFind(SInt16* offset, SInt16* len, Cell theCell, ListHandle lHandle) {
  if (!Valid(lHandle) || !InData(*lHandle, theCell)) {
    if (offset) *offset = -1;
    if (len) *len = -1;
    return false;
  }
  ListPtr l = *lHandle;
  const SInt32 i = IndexOf(l, theCell);
  if (offset) *offset = SInt16(OffsetAt(l, i));
  if (len) *len = SInt16(OffsetAt(l, i + 1) - OffsetAt(l, i));
  return true;
}

void LSetCell(const void* dataPtr, SInt16 dataLen, Cell theCell, ListHandle lHandle) {
  if (!Valid(lHandle) || !InData(*lHandle, theCell)) return;
  // A negative length or a null source empties the cell instead of failing; LClrCell relies on
  // this.
  if (dataLen < 0 || (dataLen > 0 && !dataPtr)) dataLen = 0;
  ListPtr l = *lHandle;
  const SInt32 i = IndexOf(l, theCell);
  const SInt32 from = OffsetAt(l, i), oldLen = OffsetAt(l, i + 1) - from;
  if (!Splice(lHandle, i, from, oldLen, dataPtr, dataLen, dataLen > oldLen ? kLSetCellError1 : kLSetCellError2)) return;
  RedrawCell(lHandle, theCell);
}

void LAddToCell(const void* dataPtr, SInt16 dataLen, Cell theCell, ListHandle lHandle) {
  if (!Valid(lHandle) || !InData(*lHandle, theCell) || dataLen <= 0 || !dataPtr) return;
  ListPtr l = *lHandle;
  const SInt32 i = IndexOf(l, theCell);
  // Appending is a replacement of zero bytes at the next cell's start, which is where this cell
  // ends.
  if (!Splice(lHandle, i, OffsetAt(l, i + 1), 0, dataPtr, dataLen, kLAddToCellError)) return;
  RedrawCell(lHandle, theCell);
}

void LClrCell(Cell theCell, ListHandle lHandle) { LSetCell(nullptr, 0, theCell, lHandle); }

// On entry *dataLen is the room at dataPtr, on return the number of bytes copied: a 9-byte cell
// read with room for 4 gives its first 4 bytes and the length 4. A null dataPtr gives 0.
void LGetCell(void* dataPtr, SInt16* dataLen, Cell theCell, ListHandle lHandle) {
  if (!dataLen) return;
  SInt16 offset = 0, len = 0;
  if (!LFind(&offset, &len, theCell, lHandle)) {
    *dataLen = 0;
    return;
  }
  const SInt16 n = std::min<SInt16>(len, std::max<SInt16>(*dataLen, 0));
  if (n > 0 && dataPtr) std::memcpy(dataPtr, *(*lHandle)->cells + offset, std::size_t(n));
  *dataLen = dataPtr ? n : 0;
}

void LSetSelect(bool setIt, Cell theCell, ListHandle lHandle) {
  if (!Valid(lHandle) || !InData(*lHandle, theCell)) return;
  ListPtr l = *lHandle;
  const SInt32 i = IndexOf(l, theCell);
  // The next line flips the bit, so it may run only when the state really changes; hiliting also
  // inverts, and a second call would undo the first.
  if (SelectedAt(l, i) == setIt) return;
  l->cellArray[i] = SInt16(UInt16(l->cellArray[i]) ^ kCellSelectedBit);
  // An inactive list changes its bit without drawing; LActivate inverts the selected cells in view
  // later.
  if (l->lActive && CanDraw(lHandle)) {
    // Inside rView only: hiliting a cell outside the view would invert pixels that are not the list's.
    if (theCell.v >= l->visible.top && theCell.v < l->visible.bottom && theCell.h >= l->visible.left &&
        theCell.h < l->visible.right) {
      ListPortScope scope(lHandle);
      CallDefinition(lHandle, lHiliteMsg, theCell);
    }
  }
}

// With next false this tests one cell. With next true it searches row by row, starting at theCell
// itself, so a caller must step past a found cell before searching again.
bool LGetSelect(bool next, Cell* theCell, ListHandle lHandle) {
  if (!Valid(lHandle) || !theCell) return false;
  ListPtr l = *lHandle;
  if (!next) return InData(l, *theCell) && SelectedAt(l, IndexOf(l, *theCell));
  Cell c = *theCell;
  if (c.v < l->dataBounds.top) c = Cell{l->dataBounds.top, l->dataBounds.left};
  if (c.h < l->dataBounds.left) c.h = l->dataBounds.left;
  // A start beyond the right edge continues on the next row: with columns 0 to 2, cell (row 1,
  // column 3) becomes (2, 0).
  if (c.h >= l->dataBounds.right) c = Cell{SInt16(c.v + 1), l->dataBounds.left};
  if (!InData(l, c)) return false;
  const SInt32 last = l->maxIndex - 1;
  for (SInt32 i = IndexOf(l, c); i < last; ++i)
    if (SelectedAt(l, i)) {
      // Index back to cell: with 3 columns and bounds starting at 0, index 7 is row 2, column 1.
      const SInt32 cols = Columns(l);
      *theCell = Cell{SInt16(l->dataBounds.top + i / cols), SInt16(l->dataBounds.left + i % cols)};
      return true;
    }
  return false;
}

// With both flags the walk wraps at the end of a row; with one it stays in its row or column.
// theCell is left unchanged when there is no next cell.
bool LNextCell(bool hNext, bool vNext, Cell* theCell, ListHandle lHandle) {
  if (!Valid(lHandle) || !theCell) return false;
  ListPtr l = *lHandle;
  Cell c = *theCell;
  if (hNext && vNext) {
    if (++c.h >= l->dataBounds.right) {
      c.h = l->dataBounds.left;
      ++c.v;
    }
  } else if (hNext) {
    ++c.h;
  } else if (vNext) {
    ++c.v;
  } else {
    return false;
  }
  if (!InData(l, c)) return false;
  *theCell = c;
  return true;
}

SInt16 orva_compare_cellule(const char* aPtr, const char* bPtr, SInt16 aLen, SInt16 bLen) {
  const SInt16 n = std::min(aLen, bLen);
  for (SInt16 i = 0; i < n; ++i) {
    // Clearing bit 0x20 makes 'a' (0x61) equal to 'A' (0x41); the mask applies to every byte, not
    // just letters.
    const UInt8 a = UInt8(aPtr[i]) & UInt8(~0x20), b = UInt8(bPtr[i]) & UInt8(~0x20);
    if (a != b) return a < b ? SInt16(-1) : SInt16(1);
  }
  // When the common part is equal the shorter text sorts first, so "ab" comes before "abc".
  return aLen == bLen ? SInt16(0) : aLen < bLen ? SInt16(-1) : SInt16(1);
}

// The search includes the starting cell and writes theCell only on a match, so finding the next
// match means stepping on first.
bool LSearch(const void* dataPtr, SInt16 dataLen, ListSearchProc searchProc, Cell* theCell, ListHandle lHandle) {
  if (!Valid(lHandle) || !theCell || dataLen < 0 || (dataLen > 0 && !dataPtr)) return false;
  if (!searchProc) searchProc = orva_compare_cellule;
  Cell c = *theCell;
  ListPtr l = *lHandle;
  if (c.v < l->dataBounds.top) c = Cell{l->dataBounds.top, l->dataBounds.left};
  if (c.h < l->dataBounds.left) c.h = l->dataBounds.left;
  if (!InData(l, c)) return false;
  do {
    SInt16 offset = 0, len = 0;
    LFind(&offset, &len, c, lHandle);
    // The data handle is not locked: the comparison must not move memory (the default one does not).
    if (searchProc(*(*lHandle)->cells + offset, static_cast<const char*>(dataPtr), len, dataLen) == 0) {
      *theCell = c;
      return true;
    }
  } while (LNextCell(true, true, &c, lHandle));
  return false;
}
