// The layer's save dialog: the name field kept to a short name (SysBeep(10) for a key that would
// break the rule), the Save button active only for a usable name, the replace alert, and the
// items of DITL -3999.
#include <cctype>
#include <cstring>
#include <filesystem>

#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "memory_resources/file_services.h"
#include "memory_resources/working_directories.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/dialogs/alert.h"
#include "toolbox_ui/dialogs/dialog_edit_field.h"
#include "toolbox_ui/standard_file/file_dialog_internal.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_manager.h"

namespace standard_file {

namespace {

// Runs the modal loop that asks for a name and a directory, and fills the reply without writing
// the file itself. The filter applies keys to the name field and takes back those whose result
// breaks the short-name rule, so the loop deals with item numbers alone. The list serves only to
// change directory. The test for an existing file and the reply's vRefNum both depend on the
// directory then current, which is why the caller's own is restored last.
constexpr SInt16 kSaveItem = 1;
constexpr SInt16 kCancelItem = 2;
constexpr SInt16 kPromptItem = 3;
constexpr SInt16 kNameItem = 7;
constexpr SInt16 kSaveListItem = 8;

std::string NameText(DialogPtr d) {
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(d, kNameItem, &type, &h, &box);
  char text[256] = {0};
  if (h) GetIText(h, text);
  return text;
}

// The short-name rule allows an empty name and ".TXT" (nothing before the dot, 4 characters from
// it on), so both are refused here.
bool Usable(const std::string& name) { return !name.empty() && name[0] != '.'; }

void UpdateSaveButton(FileDialog& fd) {
  DialogPtr d = fd.dialog;
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(d, kSaveItem, &type, &h, &box);
  if (!h) return;
  const UInt8 want = Usable(NameText(d)) ? 0 : 255;
  ControlHandle c = reinterpret_cast<ControlHandle>(h);
  // This runs on each pass of the loop and after each key applied to the name, so the button and
  // its frame are redrawn only when the state changes.
  if ((*c)->contrlHilite == want) return;
  HiliteControl(c, want);
  DrawDefaultFrame(fd);
}

// Other characters, such as a space or "-", are dropped by the filter without a beep; the beep is
// kept for an accepted key whose result breaks the name rule.
bool Typable(UInt8 ch) {
  return std::isalnum(ch) || ch == '.' || ch == 8 || ch == 127 || ch == 1 || ch == 4 || ch == 5;
}

bool SaveFilter(DialogPtr dialog, EventRecord* event, SInt16* itemHit) {
  FileDialog* fd = Current();
  if (!fd) return false;
  if (event->what == keyDown || event->what == autoKey) {
    const UInt8 ch = UInt8(event->message & 0xFF);
    if (ch == 13 || ch == 3) {
      if (Usable(NameText(fd->dialog))) {
        *itemHit = kSaveItem;
        return true;
      }
      // As a null event, Return neither confirms the unusable name nor reaches the field.
      event->what = nullEvent;
      return false;
    }
    if (ch == 27) {
      *itemHit = kCancelItem;
      return true;
    }
    if (ch >= 28 && ch <= 31) return false;  // the arrows move in the field
    TEHandle te = DPeek(fd->dialog)->textH;
    if (Typable(ch) && te && orva_champ_courant(fd->dialog) == kNameItem) {
      // Whether a key fits depends on the caret and the selection, so it is applied first and its
      // result judged. Typing "3" after "REPORT12" gives 9 characters before the dot and is
      // undone; so is deleting the dot of "REPORT.TXT", which leaves the 9 of "REPORTTXT".
      const std::string before = NameText(fd->dialog);
      const UInt16 selStart = (*te)->selStart, selEnd = (*te)->selEnd;
      PortScope scope(fd->dialog);
      TEKey(SInt16(ch), te);
      if (!orva_nom_court_valide(NameText(fd->dialog))) {
        // Through the Dialog Manager, so the item and the field keep sharing one text.
        SInt16 type = 0;
        Handle h = nullptr;
        Rect box;
        GetDItem(fd->dialog, kNameItem, &type, &h, &box);
        if (h) SetIText(h, before.c_str());
        SelIText(fd->dialog, kNameItem, SInt16(selStart), SInt16(selEnd));
        if (DialogSysBeep) DialogSysBeep(10);
      }
      // The button follows the name while it is typed, not only between items.
      UpdateSaveButton(*fd);
    }
    // The key has been applied or refused above; left as it was, ModalDialog would handle it a
    // second time.
    event->what = nullEvent;
    return false;
  }
  if (CommonEvent(*fd, event, itemHit)) return true;
  if (event->what != nullEvent && fd->userFilter) return fd->userFilter(dialog, event, itemHit);
  return false;
}

// The replace alert's filter: Escape goes back to the dialog (item 1) instead of answering with
// item 2, which replaces the file; everything else as in any alert.
bool ReplaceAlertFilter(DialogPtr dialog, EventRecord* event, SInt16* itemHit) {
  if ((event->what == keyDown || event->what == autoKey) && (event->message & 0xFF) == 27) {
    *itemHit = 1;
    return true;
  }
  return orva_filtre_standard(dialog, event, itemHit);
}

// A directory of that name counts as existing too. The error_code overloads make a failed lookup
// return false instead of throwing.
bool ExistsHere(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::current_path(ec) / name, ec);
}

}  // namespace

void RunSaveDialog(Point where, const char* prompt, const char* origName, DlgHookProcPtr dlgHook, SFReply* reply,
                   SInt16 dlgID, ModalFilterProcPtr filterProc) {
  SInt16 noted = 0;
  GetVol(nullptr, &noted);
  PortScope caller;
  FileDialog fd;
  fd.save = true;
  fd.listItem = kSaveListItem;
  fd.userFilter = filterProc;
  if (!Open(fd, dlgID, where, kPutFileIconsMissing, kPutFileDialogMissing)) return;
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  // A null or empty prompt leaves the text that came with the dialog.
  if (prompt && *prompt) {
    GetDItem(fd.dialog, kPromptItem, &type, &h, &box);
    if (h) SetIText(h, prompt);
  }
  GetDItem(fd.dialog, kNameItem, &type, &h, &box);
  if (h) SetIText(h, origName ? origName : "");
  // The range covers the whole name, so the first character typed replaces the proposal.
  SelIText(fd.dialog, kNameItem, 0, 32767);
  bool done = false;
  while (!done) {
    // Sets the button for the proposed name on the first pass, and later catches changes made
    // outside the filter, for instance by the hook.
    UpdateSaveButton(fd);
    SInt16 item = 0;
    ModalDialog(SaveFilter, &item);
    if (dlgHook) item = dlgHook(item, fd.dialog);
    switch (item) {
      case kSaveItem: {
        const std::string name = NameText(fd.dialog);
        // Tested again because the hook can return item 1 without the filter having checked the
        // name.
        if (!Usable(name)) break;
        if (ExistsHere(name)) {
          ParamText(name.c_str(), "", "", "");
          // This break leaves only the switch: done is still false, so the dialog stays up with
          // the name as typed.
          if (Alert(kReplaceAlertID, ReplaceAlertFilter) == 1) break;
        }
        reply->good = 1;
        std::strncpy(reply->fName, name.c_str(), sizeof reply->fName - 1);
        reply->fName[sizeof reply->fName - 1] = '\0';
        GetVol(nullptr, &reply->vRefNum);
        done = true;
        break;
      }
      case kCancelItem:
        reply->good = 0;
        done = true;
        break;
      case kSaveListItem:
        if (fd.list && LClick(fd.clickAt, fd.clickModifiers, fd.list)) {
          const SInt16 row = SelectedRow(fd);
          // A double click on a file's row does nothing; its name is not copied to the field.
          if (row >= 0 && std::size_t(row) < fd.entries.size() && fd.entries[std::size_t(row)].directory)
            Enter(fd, fd.entries[std::size_t(row)].name);
        }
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
