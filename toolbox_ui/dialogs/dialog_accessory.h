// The layer's modeless "system" dialogs: an extended dialog record with its own procedures, whose
// events the event code routes here (their DLOG refCon is negative, which makes them system
// windows), and the helpers that go with them.
#pragma once

#include "toolbox_ui/dialogs/dialog_manager.h"

using DialogAccInitProc = void (*)(DialogPtr d);
using DialogAccItemProc = void (*)(DialogPtr d, SInt16 item);
using DialogAccUpdateProc = SInt16 (*)(DialogPtr d);                            // non-zero: DrawDialog afterwards
using DialogAccCloseProc = SInt16 (*)(DialogPtr d);                             // 0: the dialog stays open
using DialogAccFilterProc = SInt16 (*)(DialogPtr d, const EventRecord* event);  // non-zero: consumed
using DialogAccSpareProc = void (*)();
using DialogAccActivateProc = void (*)(DialogPtr d, bool active);

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct DialogAccRecord {
  DialogRecord dialog;
  SInt32 dialogMagic;
  SInt16 dialogResID;
  DialogAccInitProc initProc;
  DialogAccItemProc itemProc;
  DialogAccUpdateProc updateProc;
  DialogAccCloseProc closeProc;
  DialogAccFilterProc filterProc;
  DialogAccSpareProc spare6;  // stored, never called
  DialogAccSpareProc spare7;  // stored, never called
  DialogAccActivateProc activateProc;
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(sizeof(DialogAccRecord) == 496);
static_assert(offsetof(DialogAccRecord, dialogMagic) == 458);
#endif

constexpr SInt32 kDialogMagic = 0x314516;

DialogAccRecord* OrvaOuvreDialogueAcc(SInt16 dialogID, DialogAccInitProc initProc, DialogAccItemProc itemProc,
                                      DialogAccCloseProc closeProc, DialogAccUpdateProc updateProc,
                                      DialogAccFilterProc filterProc, DialogAccSpareProc proc6,
                                      DialogAccSpareProc proc7, DialogAccActivateProc activateProc);
bool orva_gere_dialogue(const EventRecord* event, DialogPtr d);
bool orva_ferme_dialogue(DialogPtr d);
void orva_activate_dialogue(const EventRecord* event, bool active);
// The update of an accessory dialog: its update procedure, then DrawDialog unless it returned 0.
void orva_mise_a_jour_dialogue(DialogPtr d);
// The record behind a window when it is an open accessory dialog with the right magic, else null.
DialogAccRecord* orva_dialogue_acc(WindowPtr w);
// Forgets the window as an accessory dialog (CloseDialog calls it, whoever closes the dialog).
void orva_oublie_dialogue_acc(WindowPtr w);

bool OrvaSetValBouton(DialogPtr d, SInt16 itemNo, SInt16 value);
SInt16 OrvaGetValBouton(DialogPtr d, SInt16 itemNo);
SInt16 GetNbItemInDialog(SInt16 dialogID);

constexpr const char* kOuvreDialogueAccError =
    "OrvaOuvreDialogueAcc:Ressource non trouv\xE9"
    "e.";
constexpr const char* kGereDialogueError = "orva_gere_dialogue:Ce n'est pas une fenetre dialoGUE.";
constexpr const char* kFermeDialogueError = "orva_ferme_dialogue:Ce n'est pas une fenetre dialoGUE.";
constexpr const char* kActivateDialogueError = "orva_activate_dialogue:Ce n'est pas une fenetre dialoGUE.";
constexpr const char* kSetValBoutonError = "OrvaSetValBouton: l'item %d n'est pas RadioBouton (%d)";
constexpr const char* kGetValBoutonError = "OrvaGetValBouton: l'item %d n'est pas RadioBouton (%d)";
constexpr const char* kNbItemError =
    "GetNbItemInDialog:Ressource non trouv\xE9"
    "e.";
