// What the four settings dialogs share: the modal loop until OK or Cancel, and scroll bars made in
// code in the place of a user item, tracked from the dialog's filter.
#pragma once

#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/dialogs/dialog_manager.h"

// GetNewDialog(id, nil, in front); null when the template is missing.
DialogPtr orva_ouvre_dialogue_reglage(SInt16 id);
// ModalDialog with the filter until item 1 or 2; each other item goes to onItem. The caller's
// port is restored; the caller reads the dialog's values and disposes of it. Returns 1 or 2 (-1
// when the loop failed).
SInt16 orva_boucle_reglage(DialogPtr d, ModalFilterProcPtr filter, void (*onItem)(DialogPtr d, SInt16 item));
// A scroll bar over item itemNo's box, with the value range given.
ControlHandle orva_barre_sur_item(DialogPtr d, SInt16 itemNo, SInt16 value, SInt16 min, SInt16 max);
// In a filter: a mouse-down on one of the dialog's scroll bars is tracked (arrows step by `step`,
// page areas by `page`, the thumb follows the mouse); true with the control when one was hit.
bool orva_suit_barre(DialogPtr d, const EventRecord* event, SInt16 step, SInt16 page, ControlHandle* hit);
