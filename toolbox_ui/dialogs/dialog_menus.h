// The menu bar while a modal dialog is up: every menu disabled except the edit menu's Cut, Copy
// and Paste for a dialog with an edit field, and the enable state put back when it closes.
#pragma once

#include "toolbox_ui/menus/menu_manager.h"

// Saves the enable flags of every menu of the list, unless they are already held.
void orva_sauve_menus_dialogue();
// Puts the held flags back on the menus still in the list and forgets them.
void orva_restaure_menus_dialogue();
// Whether flags are held.
bool orva_menus_dialogue_sauves();
// The edit menu: the first menu whose items 3, 4 and 5 have the command keys X, C and V. Null when none.
MenuHandle orva_menu_edition();
