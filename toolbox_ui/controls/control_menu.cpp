/*
 * Runs a window's control menu from pop-up to result. The window's flags, zoom state and place in
 * the window list give a mask of disabled items, which is applied to a freshly loaded menu. The
 * chosen item then goes to the action routine, which either does the work itself or returns a code
 * that leaves the rest to the caller.
 */
#include "toolbox_ui/controls/control_menu.h"

#include "memory_resources/resource_manager.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/windows/frame_geometry.h"
#include "toolbox_ui/windows/frame_routines.h"
#include "toolbox_ui/windows/minimize.h"
#include "toolbox_ui/windows/window_internal.h"

UInt32 orva_items_desactives_menu_controle(WindowPeek w) {
  UInt32 off = 0;
  const bool minimized = (w->spareFlag & kMinimized) != 0;
  if (!(w->spareFlag & kZoomable)) {
    if (minimized) off |= 1u << kItemMinimize;
    off |= 1u << kItemMaximize;
  } else if (minimized) {
    off |= 1u << kItemMinimize;
  } else {
    // A zoomed window cannot be maximized again, an unzoomed one has nothing to restore. A zoomed
    // window at the end of the list gives bits 3, 7 and 8: 8 + 128 + 256 = 392.
    off |= orva_fenetre_zoomee(w) ? (1u << kItemMaximize) : (1u << kItemRestore);
  }
  if (w->nextWindow == nullptr) off |= (1u << kItemSendBack) | (1u << kItemNextWindow);
  return off;
}

SInt16 orva_action_menu_controle(WindowPeek w, SInt16 item) {
  WindowPtr window = AsWindow(w);
  switch (item) {
    case kItemRestore:
      if (w->spareFlag & kMinimized)
        orva_restaure_fenetre(window);
      else
        ZoomWindow(window, orva_fenetre_zoomee(w) ? inZoomIn : inZoomOut, false);
      return 0;
    case kItemMinimize:
      orva_minimise_fenetre(window);
      return 0;
    case kItemMaximize: {
      // Restoring comes first so that the box below is computed from the restored frame.
      orva_restaure_fenetre(window);
      w->spareFlag |= kZoomPending;
      // The application's own zoom handling runs from a click on the maximize button.
      const Rect box = FrameMaximizeBox(GlobalPortRect(w));
      // One pixel above the bottom edge, halfway across: a box with left 100, right 118 and bottom
      // 20 gives v 19, h 109.
      toolbox_events::PostClickAt(Point{SInt16(box.bottom - 1), SInt16((box.left + box.right) / 2)});
      return 6;
    }
    // The window is untouched here; closing is up to the caller.
    case kItemClose:
      return 4;
    case kItemSendBack:
      SendBehind(window, nullptr);
      return 0;
    case kItemNextWindow: {
      WindowPeek next = w->nextWindow;
      while (next && !next->visible) next = next->nextWindow;
      if (next) SelectWindow(AsWindow(next));
      return 0;
    }
    default:
      return 0;
  }
}

SInt16 orva_menu_controle(WindowPeek w) {
  MenuHandle menu = GetMenu(kControlMenuId);
  if (menu == nullptr) return 0;
  InsertMenu(menu, -1);
  const UInt32 off = orva_items_desactives_menu_controle(w);
  const SInt16 count = CountMItems(menu);
  // Stopping below 32 keeps the shift within the mask. Items 4 and 6 have no action and are not
  // enabled here.
  for (SInt16 i = 1; i <= count && i < 32; ++i) {
    if (off & (1u << i))
      DisableItem(menu, i);
    else if (i != 4 && i != 6)
      EnableItem(menu, i);
  }
  Rect c = GlobalPortRect(w);
  if (w->spareFlag & kMinimized) c.top = SInt16(c.top + 64);
  const SInt32 choice = PopUpMenuSelect(menu, c.top, c.left, 0);
  // Reads menuID from the menu, so it must precede DisposeMenu.
  DeleteMenu((*menu)->menuID);
  DisposeMenu(menu);  // GetMenu built it from the resource, which it has already released
  // The high word is the menu's number, the low word the item. The number is negative here, hence
  // the test against 0 and not for a positive value.
  if ((choice >> 16) == 0) return 0;
  return orva_action_menu_controle(w, SInt16(choice & 0xFFFF));
}
