// The settings pop-up menu and the dialog each of its items opens.
#include "toolbox_ui/settings/settings_menu.h"

#include "memory_resources/resource_manager.h"
#include "shell/events.h"
#include "shell/ui_hooks.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/menus/menu_manager.h"

void orva_menu_reglages() {
  EventRecord next;
  toolbox_events::Avail(everyEvent, &next);
  if (next.modifiers & cmdKey) {
    // Ctrl+click is the drawing speed test (with Shift the palette display): the diagnostics'
    // connection (shell/toolbox_connection.h) runs them before this menu is reached. Called
    // without it, the click is only waited out.
    while (toolbox_events::Button()) {
    }
    return;
  }
  MenuHandle menu = GetMenu(kSettingsMenuResource);
  if (menu == nullptr) return;
  InsertMenu(menu, -1);
  const Point at = toolbox_events::MouseGlobal();
  const SInt32 choice = PopUpMenuSelect(menu, at.v, at.h, 1);
  DeleteMenu(kSettingsMenuId);
  DisposeMenu(menu);
  switch (SInt16(choice & 0xFFFF)) {
    case 1:
      orva_dialogue_image_bureau();
      break;
    case 2:
      orva_dialogue_couleur_speciale();
      break;
    case 3:
      orva_dialogue_son();
      break;
    case 4:
      orva_dialogue_impression();
      break;
    default:
      break;
  }
}

SInt16 orva_nombre_images_bureau() {
  SetResLoad(false);
  SInt16 count = 0;
  while (count < 32767 && GetResource(FourCC("PICT"), SInt16(kFirstDesktopPicture + count)) != nullptr) ++count;
  SetResLoad(true);
  return count;
}

void InstallSettingsMenuHook() { TheShellUiHooks().settingsMenu = orva_menu_reglages; }
