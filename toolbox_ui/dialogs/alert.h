// Alerts: a modal dialog from an 'ALRT' template and its 'DITL', with an optional stop, note or
// caution icon, whose default item (1 or 2, from the stages word) gets the bevelled frame.
#pragma once

#include "toolbox_ui/dialogs/dialog_manager.h"

SInt16 Alert(SInt16 alertID, ModalFilterProcPtr filterProc);
SInt16 StopAlert(SInt16 alertID, ModalFilterProcPtr filterProc);
SInt16 NoteAlert(SInt16 alertID, ModalFilterProcPtr filterProc);
SInt16 CautionAlert(SInt16 alertID, ModalFilterProcPtr filterProc);

// The common routine; iconKind -1 none, 0 stop, 1 note, 2 caution (the icon's resource ID).
SInt16 orva_alerte(SInt16 alertID, ModalFilterProcPtr filterProc, SInt16 iconKind);

// Appends an enabled icon item (rectangle top 10, left 20, bottom 42, right 52) to a 'DITL'
// template handle. False when the template is malformed or memory is short (handle unchanged).
bool orva_ajoute_icone_alerte(Handle ditl, SInt16 iconID);

// The place of the added icon.
constexpr Rect kAlertIconRect{10, 20, 42, 52};
constexpr SInt32 kAlertRefCon = 0x1234;
