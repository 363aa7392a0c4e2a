// Modeless accessory dialogs and the item-value helpers of the layer's own dialogs.
#include "toolbox_ui/dialogs/dialog_accessory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/grafport.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/dialogs/dialog_item_list.h"
#include "toolbox_ui/dialogs/dialog_template.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

// The records opened here: a window is only read as the longer record when it is one of them,
// so that an ordinary window or dialog is never read past its end.
std::vector<DialogAccRecord*>& OpenRecords() {
  // The list is created on first use and shared by opening, lookup and closing.
  static std::vector<DialogAccRecord*> records;
  return records;
}

DialogAccRecord* Checked(WindowPtr w, const char* error) {
  DialogAccRecord* r = orva_dialogue_acc(w);
  if (r == nullptr) orva_erreur_systeme(error);
  return r;
}

// The control of a button, check box or radio button item, or null with the message.
ControlHandle ButtonOf(DialogPtr d, SInt16 itemNo, const char* format) {
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(d, itemNo, &type, &h, &box);
  // Both tests are needed before the cast, because other item types keep a different kind of
  // handle in the same place.
  if (h != nullptr && HasControl(UInt8(type))) return reinterpret_cast<ControlHandle>(h);
  char text[96];
  std::snprintf(text, sizeof text, format, int(itemNo), int(type));
  orva_erreur_systeme(text);
  return nullptr;
}

}  // namespace

// The pointer is compared with the list before anything is read through it, so any window, or
// null, may be passed. The magic number is a second check on a record already known to be open.
DialogAccRecord* orva_dialogue_acc(WindowPtr w) {
  auto& open = OpenRecords();
  auto it = std::find(open.begin(), open.end(), reinterpret_cast<DialogAccRecord*>(w));
  if (w == nullptr || it == open.end() || (*it)->dialogMagic != kDialogMagic) return nullptr;
  return *it;
}

void orva_oublie_dialogue_acc(WindowPtr w) {
  auto& open = OpenRecords();
  auto it = std::find(open.begin(), open.end(), reinterpret_cast<DialogAccRecord*>(w));
  // CloseDialog calls this for ordinary dialogs too, so an unknown window is passed over without
  // an error.
  if (it == open.end()) return;
  (*it)->dialogMagic = 0;
  open.erase(it);
}

// Opens the dialog and returns its record, or null when memory or the resource is lacking. Any
// procedure may be null, since each call to one is guarded. The record is freed through
// orva_ferme_dialogue or DisposDialog.
DialogAccRecord* OrvaOuvreDialogueAcc(SInt16 dialogID, DialogAccInitProc initProc, DialogAccItemProc itemProc,
                                      DialogAccCloseProc closeProc, DialogAccUpdateProc updateProc,
                                      DialogAccFilterProc filterProc, DialogAccSpareProc proc6,
                                      DialogAccSpareProc proc7, DialogAccActivateProc activateProc) {
  auto* r = reinterpret_cast<DialogAccRecord*>(NewPtr(Size(sizeof(DialogAccRecord))));
  if (r == nullptr) return nullptr;
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  // The record itself serves as the window's storage. That works because the dialog is its first
  // member, so the same address is both the window and the longer record.
  DialogPtr d = GetNewDialog(dialogID, r, reinterpret_cast<WindowPtr>(-1));
  if (d == nullptr) {
    orva_erreur_systeme(kOuvreDialogueAccError);
    // NewDialog does not free storage it was given, so the record is released here.
    DisposPtr(reinterpret_cast<Ptr>(r));
    return nullptr;
  }
  r->dialogMagic = kDialogMagic;
  r->dialogResID = dialogID;
  r->initProc = initProc;
  r->itemProc = itemProc;
  r->updateProc = updateProc;
  r->closeProc = closeProc;
  r->filterProc = filterProc;
  r->spare6 = proc6;
  r->spare7 = proc7;
  r->activateProc = activateProc;
  // Registering comes before initProc, so that the helpers which look up the record already accept
  // the dialog there. initProc must leave it open, as it is shown and returned right after.
  OpenRecords().push_back(r);
  if (initProc) initProc(d);
  ShowWindow(d);
  SelectWindow(d);
  return r;
}

// False means that d is not an open accessory dialog. Otherwise the result is true, even when the
// event hit no item.
bool orva_gere_dialogue(const EventRecord* event, DialogPtr d) {
  DialogAccRecord* r = Checked(d, kGereDialogueError);
  if (r == nullptr) return false;
  if (r->filterProc && r->filterProc(d, event) != 0) return true;
  DialogPtr which = nullptr;
  SInt16 item = 0;
  if (DialogSelect(event, &which, &item) && r->itemProc && orva_dialogue_acc(d)) r->itemProc(d, item);
  return true;
}

bool orva_ferme_dialogue(DialogPtr d) {
  DialogAccRecord* r = Checked(d, kFermeDialogueError);
  if (r == nullptr) return false;
  // A closeProc that returns 0 keeps the dialog open, and the caller gets false.
  if (r->closeProc && r->closeProc(d) == 0) return false;
  // This leads through CloseDialog to orva_oublie_dialogue_acc, which takes the record off the
  // list before its memory is freed.
  DisposDialog(d);
  return true;
}

void orva_activate_dialogue(const EventRecord* event, bool active) {
  DialogPtr d = reinterpret_cast<DialogPtr>(event->message);
  DialogAccRecord* r = Checked(d, kActivateDialogueError);
  if (r == nullptr) return;
  DialogPtr which = nullptr;
  SInt16 item = 0;
  // DialogSelect does the standard activation first, so activateProc runs after it and can adjust
  // the result.
  DialogSelect(event, &which, &item);
  if (r->activateProc) r->activateProc(d, active);
}

void orva_mise_a_jour_dialogue(DialogPtr d) {
  DialogAccRecord* r = orva_dialogue_acc(d);
  // No error is reported here: an ordinary dialog has no record and simply goes on to DrawDialog.
  if (r && r->updateProc && r->updateProc(d) == 0) return;
  DrawDialog(d);
}

bool OrvaSetValBouton(DialogPtr d, SInt16 itemNo, SInt16 value) {
  ControlHandle c = ButtonOf(d, itemNo, kSetValBoutonError);
  if (c == nullptr) return false;
  SetCtlValue(c, value);
  return true;
}

SInt16 OrvaGetValBouton(DialogPtr d, SInt16 itemNo) {
  ControlHandle c = ButtonOf(d, itemNo, kGetValBoutonError);
  // Here -1 stands for an item that is not a button, after the message has been shown.
  return c ? GetCtlValue(c) : SInt16(-1);
}

// Counts the items from the resources alone, without opening the dialog: the DLOG gives the ID of
// the DITL, whose first word gives the count. Any failure along the way ends in one message and
// -1.
SInt16 GetNbItemInDialog(SInt16 dialogID) {
  Handle dlog = GetResource(FourCC("DLOG"), dialogID);
  DialogTemplate t;
  const bool ok = dlog && orva_lit_dlog(reinterpret_cast<const UInt8*>(*dlog), GetHandleSize(dlog), &t);
  if (dlog) ReleaseResource(dlog);
  Handle ditl = ok ? GetResource(FourCC("DITL"), t.itemsID) : nullptr;
  ByteReader countField = ditl != nullptr ? ByteReader(*ditl, GetHandleSize(ditl)) : ByteReader();
  const SInt16 stored = countField.S16();
  if (ditl == nullptr || !countField.Ok()) {
    if (ditl) ReleaseResource(ditl);
    orva_erreur_systeme(kNbItemError);
    return -1;
  }
  // The stored word is the count minus one: 4 means five items, and -1 means an empty list.
  const SInt16 count = SInt16(stored + 1);
  ReleaseResource(ditl);
  return count;
}
