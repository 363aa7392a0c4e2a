// What the List Manager's files share: cell indexing, the offset table's storage, drawing in the
// list's port, and the recomputation of the visible cells and scroll bars.
#pragma once

#include <optional>

#include "graphics/port_scope.h"
#include "graphics/quickdraw_types.h"
#include "toolbox_ui/lists/list_manager.h"

namespace lists {

inline SInt16 Rows(ListPtr l) { return SInt16(l->dataBounds.bottom - l->dataBounds.top); }
inline SInt16 Columns(ListPtr l) { return SInt16(l->dataBounds.right - l->dataBounds.left); }
inline bool InData(ListPtr l, Cell c) {
  return c.v >= l->dataBounds.top && c.v < l->dataBounds.bottom && c.h >= l->dataBounds.left &&
         c.h < l->dataBounds.right;
}
// The offset-table index of a cell inside dataBounds.
inline SInt32 IndexOf(ListPtr l, Cell c) {
  return SInt32(c.v - l->dataBounds.top) * Columns(l) + (c.h - l->dataBounds.left);
}
inline SInt32 OffsetAt(ListPtr l, SInt32 index) { return SInt32(UInt16(l->cellArray[index]) & 0x7FFF); }
inline bool SelectedAt(ListPtr l, SInt32 index) { return (UInt16(l->cellArray[index]) & kCellSelectedBit) != 0; }
inline void SetOffsetAt(ListPtr l, SInt32 index, SInt32 offset) {
  l->cellArray[index] = SInt16((UInt16(l->cellArray[index]) & kCellSelectedBit) | UInt16(offset & 0x7FFF));
}
inline SInt32 DataEnd(ListPtr l) { return OffsetAt(l, l->maxIndex - 1); }

// The offset table grows and shrinks by powers of two, so appending rows one by one costs
// amortised constant time: the room held is a function of the entry count alone.
SInt32 TableRoom(SInt32 entries);
// A table of `entries` entries (zeroed), or null when memory is short.
SInt16* NewTable(SInt32 entries);
void DisposeTable(SInt16* table);
// Makes sure `cells` holds at least `bytes` bytes, with spare room; false when memory is short.
bool ReserveData(ListHandle lHandle, SInt32 bytes);

// Visible cells, cell size defaults and the scroll bars' values, maxima and highlighting.
void Recompute(ListHandle lHandle);
// Drawing is on and the list's window is visible.
bool CanDraw(ListHandle lHandle);
// Sends a message for one cell to the definition routine (cell inside dataBounds).
void CallDefinition(ListHandle lHandle, SInt16 message, Cell c);
// Draws the visible cells meeting `area` (window coordinates), clipped to rView, in the list's
// port and one drawing bracket.
void DrawCellsIn(ListHandle lHandle, const Rect& area);
// Redraws the whole list area and its scroll bars.
void Redraw(ListHandle lHandle);

// Sets the list's port for the life of the object, with its clip limited to rView.
class ListPortScope {
 public:
  explicit ListPortScope(ListHandle lHandle, bool clipToView = true);

 private:
  PortScope port_;  // declared first: the clip goes back in the list's port
  std::optional<NarrowClipScope> clip_;
};

}  // namespace lists
