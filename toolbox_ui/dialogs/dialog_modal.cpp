// The modal loop, its standard filter, and the edit commands of dialogs.
#include <cctype>

#include "graphics/grafport.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/dialogs/dialog_edit_field.h"
#include "toolbox_ui/dialogs/dialog_menus.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/menus/menu_internal.h"
#include "toolbox_ui/scrap/scrap.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_internal.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

// Runs the event loop of a modal dialog and carries out edit commands on its current field. Each
// event goes to the filter, then to DialogSelect, and the loop ends when either returns true;
// other mouse downs go to the menu bar or the beeper. Menu choices and the standard filter's
// command keys meet in the same Dlg calls. ModalDialog saves the menu flags but does not restore
// them, so they stay held from one call to the next.
constexpr UInt8 kReturnKeyCode = 0x24;
constexpr UInt8 kEnterKeyCode = 0x4C;
constexpr char kEscape = 0x1B;
constexpr char kReturn = 13;
constexpr char kEnter = 3;
constexpr char kTab = 9;
constexpr SInt16 kCutItem = 3;
constexpr SInt16 kCopyItem = 4;
constexpr SInt16 kPasteItem = 5;

bool IsDialog(WindowPtr w) { return w != nullptr && Peek(w)->windowKind == dialogKind; }
bool HasField(DialogPtr d) { return IsDialog(d) && orva_champ_courant(d) != 0; }

// Every menu disabled, then the edit menu's Cut, Copy and Paste for a dialog with a field.
void PrepareMenus(DialogPtr d) {
  HiliteMenu(0);
  // ModalDialog may be called many times for one dialog, so only the first call saves and clears
  // the flags.
  if (!orva_menus_dialogue_sauves()) {
    orva_sauve_menus_dialogue();
    MenuListEntry* entries = MenuList ? orva_entrees_liste() : nullptr;
    const SInt16 count = entries ? orva_nombre_menus_liste() : 0;
    for (SInt16 i = 0; i < count; ++i)
      if (MenuHandle m = entries[i].menu) (*m)->enableFlags = 0;
  }
  if (HasField(d)) {
    if (MenuHandle edit = orva_menu_edition()) {
      EnableItem(edit, 0);
      EnableItem(edit, kCutItem);
      EnableItem(edit, kCopyItem);
      EnableItem(edit, kPasteItem);
    }
  }
  if (MenuList) DrawMenuBar();
}

void MenuCommand(DialogPtr d, SInt16 item) {
  switch (item) {
    case kCutItem:
      DlgCut(d);
      break;
    case kCopyItem:
      DlgCopy(d);
      break;
    case kPasteItem:
      DlgPaste(d);
      break;
    default:
      break;
  }
}

// Makes the system resource file current for its lifetime.
struct SystemResFile {
  // Initialized before the constructor body runs, so it holds the file that was current before the
  // switch.
  short saved = CurResFile();
  SystemResFile() { UseResFile(orva_fichier_systeme()); }
  ~SystemResFile() { UseResFile(saved); }
};

}  // namespace

bool orva_filtre_standard(DialogPtr dialog, EventRecord* event, SInt16* itemHit) {
  if (event->what != keyDown) return false;
  // A message of 0x240D splits into key code 0x24 and character 13.
  const UInt8 keyCode = UInt8((event->message >> 8) & 0xFF);
  const char ch = char(event->message & 0xFF);
  if (keyCode == kReturnKeyCode || keyCode == kEnterKeyCode) {
    *itemHit = 1;
    return true;
  }
  if (ch == kEscape) {
    *itemHit = 2;
    return true;
  }
  // The hosts leave the key code 0, so the codes above never come from a keyboard: a typed Return
  // or Enter confirms too, unless it is text for the current edit field.
  // A dialog whose aDefItem names no item has no default button: the key then does nothing.
  if ((ch == kReturn || ch == kEnter) && (event->modifiers & cmdKey) == 0 && IsDialog(dialog) && !HasField(dialog)) {
    const SInt16 preferred = DPeek(dialog)->aDefItem;
    if (preferred < 1 || preferred > CountDITL(dialog)) return false;
    *itemHit = preferred;
    return true;
  }
  if ((event->modifiers & cmdKey) == 0) return false;
  // The cast matters: toupper is undefined for a negative char other than EOF, which an accented
  // letter could give.
  const char key = char(std::toupper(UInt8(ch)));
  if (key != 'C' && key != 'V' && key != 'X') return false;
  *itemHit = IsDialog(dialog) ? orva_champ_courant(dialog) : 0;
  if (key == 'C') DlgCopy(dialog);
  if (key == 'V') DlgPaste(dialog);
  if (key == 'X') DlgCut(dialog);
  // Command C, V or X ends ModalDialog even with no field: the item is then 0 and the Dlg calls do
  // nothing.
  return true;
}

// Changes the event in place and returns false, so ModalDialog goes on to give DialogSelect a Tab.
// The key code is cleared along with the character: 0x240D becomes 9. Passed to ModalDialog, this
// filter replaces the standard one, whose keys then go unhandled unless the caller's filter calls
// both.
bool orva_filtre_retour_tab(DialogPtr, EventRecord* event, SInt16*) {
  if (event->what == keyDown && char(event->message & 0xFF) == kReturn)
    event->message = (event->message & ~std::intptr_t(0xFFFF)) | kTab;
  return false;
}

void ModalDialog(ModalFilterProcPtr filterProc, SInt16* itemHit) {
  SInt16 hit = -1;
  SInt16* out = itemHit ? itemHit : &hit;
  *out = -1;
  WindowPtr front = FrontWindow();
  if (front == nullptr) {
    orva_erreur_systeme(kModalNoWindowError);
    return;
  }
  if (!IsDialog(front)) {
    orva_erreur_systeme(kModalNotDialogError);
    return;
  }
  PortScope keep;
  SetPort(front);
  PrepareMenus(front);
  const ModalFilterProcPtr filter = filterProc ? filterProc : orva_filtre_standard;
  for (;;) {
    SystemTask();
    // Read afresh on each turn, since a filter may have changed which window is in front.
    DialogPtr d = FrontWindow();
    if (HasField(d)) TEIdle(DPeek(d)->textH);
    EventRecord event;
    // Null events never reach the filter, so periodic work belongs in SystemTask's routine.
    if (!toolbox_events::Next(everyEvent, &event) || event.what == nullEvent) continue;
    if (filter(FrontWindow(), &event, out)) return;
    if (IsDialogEvent(&event)) {
      DialogPtr which = nullptr;
      if (DialogSelect(&event, &which, out)) return;
      continue;
    }
    if (event.what != mouseDown) continue;
    WindowPtr w = nullptr;
    if (FindWindow(event.where, &w) == inMenuBar) {
      const SInt32 choice = MenuSelect(event.where);
      // Only the item number in the low word is used; the menu in the high word is not checked,
      // because PrepareMenus enables at most the edit menu. No choice gives 0, which MenuCommand
      // ignores.
      if (IsDialog(FrontWindow())) MenuCommand(FrontWindow(), SInt16(choice & 0xFFFF));
      HiliteMenu(0);
    } else if (DABeeper) {
      DABeeper(1);
    }
  }
}

void DlgCut(DialogPtr d) {
  if (!HasField(d)) return;
  // Comes after the field test, so a cut without a field leaves the scrap as it was.
  ZeroScrap();
  TECut(DPeek(d)->textH);
}

void DlgCopy(DialogPtr d) {
  if (!HasField(d)) return;
  ZeroScrap();
  TECopy(DPeek(d)->textH);
}

void DlgPaste(DialogPtr d) {
  if (!HasField(d)) return;
  TEPaste(DPeek(d)->textH);
}

void DlgDelete(DialogPtr d) {
  if (!HasField(d)) return;
  TEDelete(DPeek(d)->textH);
}

bool SystemEdit(SInt16 editCmd) {
  WindowPtr front = FrontWindow();
  if (front == nullptr || GetWRefCon(front) >= 0) return false;
  SystemResFile useSystem;
  // Commands are numbered one below the menu items: Cut is 2 here and item 3 in MenuCommand. Cut
  // and Copy export the text after the edit, while Paste must import the scrap before it.
  switch (editCmd) {
    case 2:
      DlgCut(front);
      if (TEToScrap() != noErr) orva_erreur_systeme(kTEToScrapCutError);
      break;
    case 3:
      DlgCopy(front);
      if (TEToScrap() != noErr) orva_erreur_systeme(kTEToScrapCopyError);
      break;
    case 4:
      if (TEFromScrap() != noErr) orva_erreur_systeme(kTEFromScrapError);
      DlgPaste(front);
      break;
    case 5:
      DlgDelete(front);
      break;
    default:
      break;
  }
  return true;
}
