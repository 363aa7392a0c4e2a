// The control menu of a window frame (menu -9999): restore, minimize, maximize, close, send to
// the back, next window.
#pragma once

#include "toolbox_ui/windows/window_record.h"

constexpr SInt16 kControlMenuId = -9999;
enum ControlMenuItem : SInt16 {
  kItemRestore = 1,
  kItemMinimize = 2,
  kItemMaximize = 3,
  kItemClose = 5,
  kItemSendBack = 7,
  kItemNextWindow = 8,
};

// Which items are disabled for w, as a bit per item number (bit n: item n).
UInt32 orva_items_desactives_menu_controle(WindowPeek w);
// Carries out the chosen item; the answer: 4 close, 6 maximize posted, else 0.
SInt16 orva_action_menu_controle(WindowPeek w, SInt16 item);
// Pops the control menu up for w and carries out the choice; 0 without the menu resource.
SInt16 orva_menu_controle(WindowPeek w);
