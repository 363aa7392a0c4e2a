// Drawing of single dialog items, shared by DrawDialog, UpdtDialog and the item routines.
#pragma once

#include "toolbox_ui/dialogs/dialog_manager.h"

// Draws item itemNo in the current port (the dialog's), unless its box (an edit field's enlarged
// by 3) misses the port's rectangle. The port's text font, face and size are kept.
void orva_dessine_item(DialogPtr d, SInt16 itemNo);
// The item's box as drawn: an edit field's frame lies 3 pixels outside its text box.
Rect orva_boite_dessinee(const UInt8* item);
