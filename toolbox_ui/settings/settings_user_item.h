// The sample items of the desktop-picture and special-colour dialogs: a user item the dialog draws
// with its own procedure, drawn again at once when a scroll bar changes what it shows.
#pragma once

#include "toolbox_ui/dialogs/dialog_manager.h"

// Gives item itemNo the drawing procedure draw, keeping its type and box.
void orva_pose_dessin_item(DialogPtr d, SInt16 itemNo, UserItemProcPtr draw);
// Calls draw for item itemNo now, in the dialog's port; the caller's port is restored.
void orva_redessine_item(DialogPtr d, SInt16 itemNo, UserItemProcPtr draw);
