// Saving and restoring the menu bar's enable state around modal dialogs.
#include "toolbox_ui/dialogs/dialog_menus.h"

#include <vector>

#include "toolbox_ui/menus/menu_internal.h"

namespace {

// Holds the enable flags of the listed menus while a modal dialog has them disabled, and finds the
// edit menu by its command keys. Save and restore share one set of flags rather than a stack: a
// save while it is held does nothing, and the first restore empties it.
struct SavedMenu {
  MenuHandle menu;
  UInt32 flags;
};
bool saved = false;
std::vector<SavedMenu> savedMenus;

bool HasCommand(MenuHandle menu, SInt16 item, char key) {
  if (CountMItems(menu) < item) return false;
  SInt16 cmd = 0;
  GetItemCmd(menu, item, &cmd);
  // Either case of the key matches: for 'X' (88) the second test is 88 + 32 = 120, 'x'.
  return cmd == key || cmd == key + ('a' - 'A');
}

}  // namespace

void orva_sauve_menus_dialogue() {
  // Saving again would record flags the dialog code has already set to 0 and lose the real ones.
  if (saved) return;
  savedMenus.clear();
  MenuListEntry* entries = MenuList ? orva_entrees_liste() : nullptr;
  const SInt16 count = entries ? orva_nombre_menus_liste() : 0;
  for (SInt16 i = 0; i < count; ++i)
    if (MenuHandle m = entries[i].menu) savedMenus.push_back({m, (*m)->enableFlags});
  saved = true;
}

void orva_restaure_menus_dialogue() {
  if (!saved) return;
  // Only menus still in the list are touched: one may have been disposed of meanwhile.
  MenuListEntry* entries = MenuList ? orva_entrees_liste() : nullptr;
  const SInt16 count = entries ? orva_nombre_menus_liste() : 0;
  for (const SavedMenu& s : savedMenus)
    for (SInt16 i = 0; i < count; ++i)
      if (entries[i].menu == s.menu) (*s.menu)->enableFlags = s.flags;
  savedMenus.clear();
  saved = false;
  if (MenuList) DrawMenuBar();
}

bool orva_menus_dialogue_sauves() { return saved; }

MenuHandle orva_menu_edition() {
  MenuListEntry* entries = MenuList ? orva_entrees_liste() : nullptr;
  const SInt16 count = entries ? orva_nombre_menus_liste() : 0;
  for (SInt16 i = 0; i < count; ++i) {
    MenuHandle m = entries[i].menu;
    if (m && HasCommand(m, 3, 'X') && HasCommand(m, 4, 'C') && HasCommand(m, 5, 'V')) return m;
  }
  return nullptr;
}
