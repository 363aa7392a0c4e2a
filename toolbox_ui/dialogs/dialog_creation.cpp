// Creating and disposing of dialogs, and the Dialog Manager's set-up.
#include <cstring>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/dialogs/dialog_accessory.h"
#include "toolbox_ui/dialogs/dialog_edit_field.h"
#include "toolbox_ui/dialogs/dialog_item_list.h"
#include "toolbox_ui/dialogs/dialog_menus.h"
#include "toolbox_ui/dialogs/dialog_template.h"
#include "toolbox_ui/dialogs/param_text.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_internal.h"
#include "toolbox_ui/windows/window_template.h"

// Creates dialogs on top of windows and takes them apart again. GetNewDialog reads the DLOG and
// DITL resources and calls NewDialog, which makes the window, its items and a single TextEdit
// record. The item list stays the caller's until NewDialog succeeds, then goes with the dialog.
// CloseDialog undoes the parts but leaves the list and the record's memory, which DisposDialog
// frees.
SInt16 DAFont = 1;
SoundProcPtr DABeeper = nullptr;
void (*DialogSysBeep)(SInt16 duration) = nullptr;

namespace {

// The duration passed in is ignored in favor of 10, and nothing sounds while DialogSysBeep is
// null.
void TenTickBeep(SInt16) {
  if (DialogSysBeep) DialogSysBeep(10);
}

}  // namespace

void InitDialogs(ResumeProcPtr) {
  DABeeper = TenTickBeep;
  orva_vide_param_text();
}

void ErrorSound(SoundProcPtr soundProc) { DABeeper = soundProc; }

void SetDAFont(SInt16 font) { DAFont = font; }

DialogPtr NewDialog(void* storage, const Rect* boundsRect, const char* title, bool visible, SInt16 procID,
                    WindowPtr behind, bool goAwayFlag, SInt32 refCon, Handle items) {
  DrawingScope bracket;
  const bool ownStorage = storage == nullptr;
  if (ownStorage) {
    storage = NewPtr(Size(sizeof(DialogRecord)));
    if (storage == nullptr) return nullptr;
    std::memset(storage, 0, sizeof(DialogRecord));
  }
  // The window starts hidden whatever visible says, and is shown at the end, once its items exist
  // to be drawn.
  WindowPtr window = NewWindow(storage, boundsRect, title, false, procID, behind, goAwayFlag, refCon);
  if (window == nullptr) {
    orva_erreur_systeme(kNewDialogError);
    if (ownStorage) DisposPtr(static_cast<Ptr>(storage));
    return nullptr;
  }
  DialogPeek d = DPeek(window);
  d->window.windowKind = dialogKind;
  d->items = nullptr;
  d->textH = nullptr;
  d->editOpen = 0;
  d->aDefItem = 1;
  // A missing or malformed item list: the window goes and the caller keeps its handle.
  if (items == nullptr || !orva_construit_items(window, items)) {
    orva_erreur_systeme(kDlogNoDitlError);
    // DisposeWindow also frees the storage, so it is right just for memory allocated here. With
    // the caller's storage, CloseWindow leaves the memory for the caller to free.
    if (ownStorage)
      DisposeWindow(window);
    else
      CloseWindow(window);
    return nullptr;
  }
  d->items = items;
  d->editField = 0;
  {
    PortScope keep;
    SetPort(window);
    // TENew takes its font from the current port, so DAFont is set around the call and the port's
    // own font is put back.
    const SInt16 portFont = window->txFont;
    TextFont(DAFont);
    const Rect none{0, 0, 0, 0};
    d->textH = TENew(&none, &none);
    TextFont(portFont);
  }
  if (d->textH) {
    // The record's own text is freed because it will borrow the text of an item instead, and
    // keeping both would leak this one.
    if ((*d->textH)->hText) DisposHandle((*d->textH)->hText);
    (*d->textH)->hText = nullptr;
    TEAutoView(true, d->textH);
  }
  orva_champ_suivant(window);
  d->window.contentColor = kDialogContentColor;
  d->window.fieldColor = kDialogFieldColor;
  if (visible) {
    ShowWindow(window);
    DrawDialog(window);
  }
  return window;
}

DialogPtr GetNewDialog(SInt16 dialogID, void* storage, WindowPtr behind) {
  Handle h = GetResource(FourCC("DLOG"), dialogID);
  if (h == nullptr) return nullptr;
  DialogTemplate t;
  const bool ok = orva_lit_dlog(reinterpret_cast<const UInt8*>(*h), GetHandleSize(h), &t);
  ReleaseResource(h);
  if (!ok) return nullptr;
  if (t.hasPosition) orva_positionne_fenetre(&t.boundsRect, t.position);
  Handle items = GetResource(FourCC("DITL"), t.itemsID);
  if (items == nullptr) {
    orva_erreur_systeme(kDlogNoDitlError);
    return nullptr;
  }
  // Once detached, the list can be owned and freed by this dialog without touching the resource.
  DetachResource(items);
  DialogPtr d = NewDialog(storage, &t.boundsRect, t.title, t.visible, t.procID, behind, t.goAwayFlag, t.refCon, items);
  if (d == nullptr) {
    DisposHandle(items);
    return nullptr;
  }
  WindowPeek w = Peek(d);
  w->smallIconID = orva_id_icone_fenetre(FourCC("wicn"), dialogID, -9999);
  w->largeIconID = orva_id_icone_fenetre(FourCC("wcic"), dialogID, -9997);
  // A visible dialog's frame was drawn with the default icon: draw it again with its own.
  if (w->visible) {
    DrawingScope bracket;
    orva_dessine_cadre_visible(w, wDrawFrame);
  }
  return d;
}

void CloseDialog(DialogPtr d) {
  if (d == nullptr) return;
  DialogPeek dp = DPeek(d);
  // This must run while the record is still valid, since it clears the magic number inside it.
  orva_oublie_dialogue_acc(d);
  orva_libere_donnees_items(d);
  if (dp->textH) {
    (*dp->textH)->hText = nullptr;  // the text belonged to an item
    TEDispose(dp->textH);
    dp->textH = nullptr;
  }
  CloseWindow(d);
  orva_restaure_menus_dialogue();
}

void DisposDialog(DialogPtr d) {
  if (d == nullptr) return;
  CloseDialog(d);
  // The handle is still readable here because CloseDialog does not free the record.
  if (DPeek(d)->items) DisposHandle(DPeek(d)->items);
  DPeek(d)->items = nullptr;
  // The record must have come from NewPtr. A dialog kept in other storage is ended with
  // CloseDialog, and its owner frees the item list.
  DisposPtr(reinterpret_cast<Ptr>(d));
}
