// MenuKey: the command key of a keystroke looked up in the bar and pop-up menus and in the
// submenus of their hierarchical items.
#include "toolbox_ui/menus/menu_internal.h"

namespace {

constexpr int kMaxDepth = 8;  // submenu chains; also stops a menu that names itself

UInt8 Fold(UInt8 c) { return (c >= 'a' && c <= 'z') ? UInt8(c - 32) : c; }

SInt32 Search(MenuHandle menu, UInt8 key, int depth) {
  if (!menu || !*menu || depth >= kMaxDepth || !((*menu)->enableFlags & 1)) return 0;
  SInt16 n = 1;
  for (MenuItemRecord* p = (*menu)->menuItems; p; p = p->next, ++n) {
    if (p->itemCmd == kHierarchicalCmd) {
      if (!orva_item_actif(menu, n)) continue;
      const SInt16 subID = SInt16(p->itemMark);
      SInt32 found = 0;
      if (MenuHandle sub = GetMenuHandle(subID)) {
        found = Search(sub, key, depth + 1);
      } else if (MenuHandle loaded = GetMenu(subID)) {
        found = Search(loaded, key, depth + 1);
        DisposeMenu(loaded);
      }
      if (found) return found;
      // The item list may have moved while the submenu was loaded: find our place again.
      p = orva_item_numero(menu, n);
      if (!p) return 0;
    } else if (p->itemCmd != 0 && Fold(p->itemCmd) == key && orva_item_actif(menu, n)) {
      return (SInt32((*menu)->menuID) << 16) | UInt16(n);
    }
  }
  return 0;
}

}  // namespace

SInt32 MenuKey(SInt16 ch) {
  const UInt8 key = Fold(UInt8(ch & 0xFF));
  if (key == 0) return 0;
  MenuListHeader* header = orva_entete_liste();
  if (!header) return 0;
  const SInt16 total = orva_nombre_menus_liste();
  for (SInt16 i = 0; i < total; ++i) {
    MenuHandle menu = orva_entrees_liste()[i].menu;
    const SInt32 found = Search(menu, key, 0);
    if (!found) continue;
    if (i < orva_entete_liste()->barCount) {
      const SInt16 id = (*menu)->menuID;
      if (menuFlashedTitle != id) FlashMenuBar(id);
      TheMenu = id;
    }
    return found;
  }
  return 0;
}
