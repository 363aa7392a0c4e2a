// The Dialog Manager: dialogs and alerts built from 'DLOG', 'ALRT' and 'DITL' templates, drawn by
// the layer inside the main window. A dialog is a window (windowKind 2) whose push buttons, check
// boxes and radio buttons are controls and whose edit fields share one TextEdit record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/quickdraw_types.h"
#include "memory_resources/toolbox_types.h"
#include "toolbox_ui/dialogs/param_text.h"
#include "toolbox_ui/event_record.h"
#include "toolbox_ui/windows/window_record.h"

struct TERec;
using TEHandle = TERec**;

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct DialogRecord {
  WindowRecord window;
  Handle items;      // the item list, owned by the dialog
  TEHandle textH;    // shared by every edit-text item
  SInt16 editField;  // current edit-text item minus 1 (-1 none)
  SInt16 editOpen;   // kept for the record's layout
  SInt16 aDefItem;   // the item a typed Return or Enter gives: 1, an alert's framed item, 0 none
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(sizeof(DialogRecord) == 458);
static_assert(offsetof(DialogRecord, items) == 444);
static_assert(offsetof(DialogRecord, editField) == 452);
#endif

using DialogPtr = WindowPtr;
using DialogPeek = DialogRecord*;
inline DialogPeek DPeek(DialogPtr d) { return reinterpret_cast<DialogPeek>(d); }

// Item types (the type byte; itemDisable marks an item that does not answer clicks).
constexpr SInt16 userItem = 0;
constexpr SInt16 ctrlItem = 4;
constexpr SInt16 btnCtrl = 0;
constexpr SInt16 chkCtrl = 1;
constexpr SInt16 radCtrl = 2;
constexpr SInt16 resCtrl = 3;
constexpr SInt16 statText = 8;
constexpr SInt16 editText = 16;
constexpr SInt16 iconItem = 32;
constexpr SInt16 picItem = 64;
constexpr SInt16 itemDisable = 128;
// Set in the type byte of an icon item whose icon is a colour icon.
constexpr SInt16 kColorIconBit = 1;

// Icon kinds of the alert routine.
constexpr SInt16 noIcon = -1;
constexpr SInt16 stopIcon = 0;
constexpr SInt16 noteIcon = 1;
constexpr SInt16 cautionIcon = 2;

// Hidden items have 0x4000 added to their left and right.
constexpr SInt16 kHiddenItemOffset = 0x4000;
constexpr SInt16 kHiddenItemThreshold = 0x2000;

// Classic colour numbers of a dialog's face and of its edit fields.
constexpr SInt16 kDialogContentColor = 224;
constexpr SInt16 kDialogFieldColor = 30;

// A filter: (dialog, event, &itemHit) -> true ends ModalDialog with itemHit.
using ModalFilterProcPtr = bool (*)(DialogPtr dialog, EventRecord* event, SInt16* itemHit);
// A user item's drawing procedure, stored as its item handle by SetDItem.
using UserItemProcPtr = void (*)(DialogPtr dialog, SInt16 itemNo);
// The click-outside procedure of ModalDialog (ErrorSound); its argument is the sound number.
using SoundProcPtr = void (*)(SInt16 sound);
using ResumeProcPtr = void (*)();

// ---- Globals ----
extern SInt16 DAFont;          // text font of each new dialog's TextEdit record
extern SoundProcPtr DABeeper;  // called for a click outside the modal dialog; null: silence
// SysBeep, which belongs to the shell above this library: installed by the program
// (shell/toolbox_connection.h); null: the default click-outside procedure makes no sound.
extern void (*DialogSysBeep)(SInt16 duration);

// ---- Set-up ----
void InitDialogs(ResumeProcPtr resumeProc);
void ErrorSound(SoundProcPtr soundProc);
void SetDAFont(SInt16 font);

// ---- Creation and disposal ----
DialogPtr NewDialog(void* storage, const Rect* boundsRect, const char* title, bool visible, SInt16 procID,
                    WindowPtr behind, bool goAwayFlag, SInt32 refCon, Handle items);
DialogPtr GetNewDialog(SInt16 dialogID, void* storage, WindowPtr behind);
void CloseDialog(DialogPtr d);
void DisposDialog(DialogPtr d);
inline void DisposeDialog(DialogPtr d) { DisposDialog(d); }

// ---- Drawing ----
void DrawDialog(DialogPtr d);
void UpdtDialog(DialogPtr d, RgnHandle rgn);
inline void UpdateDialog(DialogPtr d, RgnHandle rgn) { UpdtDialog(d, rgn); }
// The three-ring frame of edit fields and of an alert's default item, around r.
void orva_cadre_relief(const Rect* r);

// ---- Events ----
DialogPtr orva_dialogue_de_l_evenement(const EventRecord* event);
bool IsDialogEvent(const EventRecord* event);
bool DialogSelect(const EventRecord* event, DialogPtr* dialog, SInt16* itemHit);
void ModalDialog(ModalFilterProcPtr filterProc, SInt16* itemHit);
// The filter ModalDialog uses when given none. Besides the Return and Enter key codes, a typed
// Return or Enter (characters 13 and 3, as both hosts deliver them) gives the default item when no
// edit field is current; with one, they go into the field.
bool orva_filtre_standard(DialogPtr dialog, EventRecord* event, SInt16* itemHit);
void DlgCut(DialogPtr d);
void DlgCopy(DialogPtr d);
void DlgPaste(DialogPtr d);
void DlgDelete(DialogPtr d);
bool SystemEdit(SInt16 editCmd);

// ---- Items ----
void GetDItem(DialogPtr d, SInt16 itemNo, SInt16* itemType, Handle* item, Rect* box);
void SetDItem(DialogPtr d, SInt16 itemNo, SInt16 itemType, Handle item, const Rect* box);
void HideDItem(DialogPtr d, SInt16 itemNo);
void ShowDItem(DialogPtr d, SInt16 itemNo);
SInt16 FindDItem(DialogPtr d, Point pt);  // item number minus 1 under a local point, -1 none
void GetIText(Handle item, char* text);   // text holds at least 256 bytes
void SetIText(Handle item, const char* text);
void SelIText(DialogPtr d, SInt16 itemNo, SInt16 strtSel, SInt16 endSel);
SInt16 CountDITL(DialogPtr d);
// A user item's procedure as a handle for SetDItem, and back.
inline Handle UserItemHandle(UserItemProcPtr p) { return reinterpret_cast<Handle>(p); }
inline UserItemProcPtr UserItemProc(Handle h) { return reinterpret_cast<UserItemProcPtr>(h); }
// Value of a dialog's control item without any type check.
void orva_set_valeur_item(DialogPtr d, SInt16 itemNo, SInt16 value);
SInt16 orva_valeur_item(DialogPtr d, SInt16 itemNo);
// A filter that turns Return into Tab so that Return moves between edit fields.
bool orva_filtre_retour_tab(DialogPtr dialog, EventRecord* event, SInt16* itemHit);

// ---- Messages to the user ----
constexpr const char* kNewDialogError = "NEWDIALOG : fenetre non cree";
constexpr const char* kDlogNoDitlError = "DLOG: DITL inconnu";
constexpr const char* kAlrtNoDitlError = "ALRT: DITL inconnu";
constexpr const char* kModalNoWindowError = "Modal Dialog : pas de fenetre";
constexpr const char* kModalNotDialogError = "Modal Dialog :ce n'est pas un dialog";
constexpr const char* kResourceIdNotFound =
    "Ressource id %d non trouv\xE9"
    "e";
constexpr const char* kTEToScrapCutError = "TEToScrap : erreur  deskmanager ";
constexpr const char* kTEToScrapCopyError = "TEToScrap : erreur deskmanager ";
constexpr const char* kTEFromScrapError = "TEFromScrap : erreur deskmanager ";
