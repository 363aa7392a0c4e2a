// The current edit field of a dialog: which edit-text item the shared TextEdit record edits.
#pragma once

#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/textedit/textedit.h"

// From the item after the current one, wrapping after the last, the first edit-text item that is
// not hidden becomes current (the current one itself only when the search comes back to it);
// when there is none, the record holds no text and editField is -1. No items: nothing changes.
void orva_champ_suivant(DialogPtr d);
// Makes edit-text item itemNo the current field: the record edits the item's handle in its box.
// The selection is set to [selStart, selEnd] (clipped to the text) without drawing.
void orva_rend_champ_courant(DialogPtr d, SInt16 itemNo, SInt16 selStart, SInt16 selEnd);
// The record's text handle is forgotten (the item keeps it) and no field is current.
void orva_oublie_champ(DialogPtr d);
// The current field's item number, 0 when none (a dialog without items keeps editField 0 but
// its record holds no text).
inline SInt16 orva_champ_courant(DialogPtr d) {
  const DialogPeek dp = DPeek(d);
  return dp->textH != nullptr && (*dp->textH)->hText != nullptr && dp->editField >= 0 ? SInt16(dp->editField + 1) : 0;
}
