// The layer's open dialog: its filter (Return, Enter, Escape, type-ahead, the path band), the
// file list's clicks and double clicks, and the items of DITL -4000.
#include <cctype>
#include <cstring>

#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "memory_resources/file_services.h"
#include "memory_resources/working_directories.h"
#include "platform/ticks.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/standard_file/file_dialog_internal.h"
#include "toolbox_ui/windows/window_manager.h"

namespace standard_file {

namespace {

// Runs the modal loop in which the user picks an existing file. The filter turns keys into item
// numbers; the loop passes each item to the caller's hook, when there is one, and acts on what the
// hook returns. Entering a directory keeps the loop going, while confirming a file fills the reply
// from the selected row and the directory current at that moment. The caller's own directory,
// noted before the dialog opens, is put back only after that.
constexpr SInt16 kOpenItem = 1;
constexpr SInt16 kCancelItem = 3;
constexpr std::size_t kMaxTyped = 20;
constexpr SInt32 kTypingPause = 30;

// Key events all end here, so the caller's filter never sees them. A character travels in the
// item's high byte with 255 in the low one: "A" (65) becomes 65 * 256 + 255 = 16895, which the
// loop takes apart again.
bool OpenFilter(DialogPtr dialog, EventRecord* event, SInt16* itemHit) {
  FileDialog* fd = Current();
  if (!fd) return false;
  if (event->what == keyDown || event->what == autoKey) {
    const UInt8 ch = UInt8(event->message & 0xFF);
    if (ch == 13 || ch == 3)
      *itemHit = kOpenItem;
    else if (ch == 27)
      *itemHit = kCancelItem;
    else
      *itemHit = SInt16(UInt16(ch) << 8 | UInt16(kTypedItem));
    return true;
  }
  if (CommonEvent(*fd, event, itemHit)) return true;
  if (event->what != nullEvent && fd->userFilter) return fd->userFilter(dialog, event, itemHit);
  return false;
}

// Type-ahead's comparison: 0 for the first name at or after the typed prefix (the list is in
// alphabetical order), letter case ignored; the cell's icon digit and mark are skipped.
SInt16 AtOrAfterPrefix(const char* cell, const char* typed, SInt16 cellLen, SInt16 typedLen) {
  if (cellLen < 2) return 1;
  const SInt16 nameLen = SInt16(cellLen - 2);
  const SInt16 n = nameLen < typedLen ? nameLen : typedLen;
  const SInt16 order = orva_compare_cellule(cell + 2, typed, n, typedLen);
  return order >= 0 ? 0 : 1;
}

void TypeAhead(FileDialog& fd, UInt8 ch) {
  if (!fd.list) return;
  const SInt16 rows = (*fd.list)->dataBounds.bottom;
  if (rows == 0) return;
  if (ch == 31 || ch == 30) {
    const SInt16 row = SelectedRow(fd);
    // With nothing selected (-1) both arrows go to row 0; at either end the selection stays put.
    SelectRow(fd, ch == 31 ? SInt16(row < 0 ? 0 : row + 1 < rows ? row + 1 : row) : SInt16(row > 0 ? row - 1 : 0));
    return;
  }
  if (std::islower(ch)) ch = UInt8(std::toupper(ch));
  if (!std::isalnum(ch)) return;
  const SInt32 now = toolbox_events::Ticks();
  if (TicksReached(now, fd.lastKey, kTypingPause + 1)) fd.typed.clear();
  // Noted even for a character dropped because the prefix already holds 20, so steady typing never
  // starts a new prefix.
  fd.lastKey = now;
  if (fd.typed.size() < kMaxTyped) fd.typed += char(ch);
  Cell c{0, 0};
  // When every name sorts before the prefix, the last row is taken.
  if (!LSearch(fd.typed.data(), SInt16(fd.typed.size()), AtOrAfterPrefix, &c, fd.list)) c.v = SInt16(rows - 1);
  SelectRow(fd, c.v);
}

// Item 1 (or a double click) on a row: a directory is entered, a file confirmed.
bool Choose(FileDialog& fd, SInt16 row, SFReply* reply) {
  // No selection (-1) ends the dialog with good 0, just as Cancel does.
  if (row < 0 || std::size_t(row) >= fd.entries.size()) {
    reply->good = 0;
    return true;
  }
  const Entry& e = fd.entries[std::size_t(row)];
  if (e.directory) {
    Enter(fd, e.name);
    return false;
  }
  reply->good = 1;
  std::strncpy(reply->fName, e.name.c_str(), sizeof reply->fName - 1);
  reply->fName[sizeof reply->fName - 1] = '\0';
  GetVol(nullptr, &reply->vRefNum);
  return true;
}

}  // namespace

void RunOpenDialog(Point where, FileFilterProcPtr fileFilter, DlgHookProcPtr dlgHook, SFReply* reply, SInt16 dlgID,
                   ModalFilterProcPtr filterProc) {
  SInt16 noted = 0;
  GetVol(nullptr, &noted);
  PortScope caller;
  FileDialog fd;
  fd.listItem = 7;
  fd.fileFilter = fileFilter;
  fd.userFilter = filterProc;
  if (!Open(fd, dlgID, where, kGetFileIconsMissing, kGetFileDialogMissing)) return;
  bool done = false;
  while (!done) {
    SInt16 item = 0;
    ModalDialog(OpenFilter, &item);
    if (dlgHook) item = dlgHook(item, fd.dialog);
    // Only the low byte is tested, and the item goes through UInt16 before the shift, because a
    // character of 128 or more makes the item negative.
    if ((item & 0xFF) == kTypedItem) {
      TypeAhead(fd, UInt8(UInt16(item) >> 8));
      continue;
    }
    switch (item) {
      case kOpenItem:
        done = Choose(fd, SelectedRow(fd), reply);
        break;
      case kCancelItem:
        reply->good = 0;
        done = true;
        break;
      case 7:
        // LClick tracks the click and returns true for a double click; a single one only changes
        // the selection.
        if (fd.list && LClick(fd.clickAt, fd.clickModifiers, fd.list)) done = Choose(fd, SelectedRow(fd), reply);
        break;
      default:
        CommonItem(fd, item);
        break;
    }
  }
  Close(fd);
  SetVol(nullptr, noted);
}

}  // namespace standard_file
