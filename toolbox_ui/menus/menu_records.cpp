// Menu records and their items: creation, disposal, AppendMenu's metacharacters and the item
// accessors by number.
#include <cstring>

#include "memory_resources/memory_manager.h"
#include "toolbox_ui/menus/menu_internal.h"

namespace {
// Builds, edits and frees menus whose items form a linked list, numbered from 1 by position.
// AppendMenu cuts its data at each ';', and AppendOne turns a piece into an item at the tail and
// sets its enable bit. Each item's text and each menu's title is a separate NewPtr block that
// DisposeMenu frees with the menu. The accessors go through orva_item_menu, which settles on the
// last item for a number out of range, whereas orva_item_numero returns null.
#define M(n) (UInt32(1) << (n))
}  // namespace

const UInt32 enableMasks[32] = {M(0),  M(1),  M(2),  M(3),  M(4),  M(5),  M(6),  M(7),  M(8),  M(9),  M(10),
                                M(11), M(12), M(13), M(14), M(15), M(16), M(17), M(18), M(19), M(20), M(21),
                                M(22), M(23), M(24), M(25), M(26), M(27), M(28), M(29), M(30), M(31)};
#undef M

// Copies textLength characters and adds the zero itself, so the source need not be terminated. If
// the text block cannot be had, the record is freed too and nothing is left behind.
MenuItemRecord* orva_nouvel_item(const char* text, SInt16 textLength) {
  auto* item = reinterpret_cast<MenuItemRecord*>(NewPtr(Size(sizeof(MenuItemRecord))));
  if (!item) return nullptr;
  std::memset(static_cast<void*>(item), 0, sizeof(MenuItemRecord));
  item->text = NewPtr(Size(textLength) + 1);
  if (!item->text) {
    DisposPtr(reinterpret_cast<Ptr>(item));
    return nullptr;
  }
  if (textLength > 0) std::memcpy(item->text, text, std::size_t(textLength));
  item->text[textLength] = 0;
  item->itemAccessIndex = -1;
  return item;
}

void orva_libere_item(MenuItemRecord* item) {
  if (!item) return;
  if (item->text) DisposPtr(item->text);
  DisposPtr(reinterpret_cast<Ptr>(item));
}

void orva_ajoute_item(MenuHandle menu, MenuItemRecord* item) {
  // Follows the address of each link, so an empty list needs no special case. The menu owns the
  // item from here on.
  MenuItemRecord** link = &(*menu)->menuItems;
  while (*link) link = &(*link)->next;
  *link = item;
}

MenuItemRecord* orva_item_numero(MenuHandle menu, SInt16 item) {
  if (!menu || !*menu || item < 1) return nullptr;
  MenuItemRecord* p = (*menu)->menuItems;
  for (SInt16 n = 1; p && n < item; ++n) p = p->next;
  return p;
}

MenuItemRecord* orva_item_menu(MenuHandle menu, SInt16 item) {
  if (!menu || !*menu) return nullptr;
  MenuItemRecord* p = (*menu)->menuItems;
  if (!p) return nullptr;
  // With three items, 0 and 9 both give the third.
  for (SInt16 n = 1; p->next && (item < 1 || n < item); ++n) p = p->next;
  return p;
}

bool orva_item_separateur(const MenuItemRecord* item) {
  return item && item->text && item->text[0] == '-' && item->text[1] == 0;
}

bool orva_item_actif(MenuHandle menu, SInt16 item) {
  if (!menu || !*menu) return false;
  const UInt32 flags = (*menu)->enableFlags;
  if (!(flags & 1)) return false;
  // With flags 0x0B (binary 1011) items 1 and 3 are active and item 2 is not. Items from 32 on
  // have no bit and follow bit 0 alone, already tested above.
  if (item >= 1 && item < 32) return (flags & enableMasks[item]) != 0;
  return item >= 32;
}

void orva_lettre_acces(const char* text, UInt8 letter, bool isTitle, SInt16* index, UInt8* key) {
  *index = -1;
  *key = 0;
  if (letter == 0 || letter == '_') return;
  const char* hit = text ? std::strchr(text, char(letter)) : nullptr;
  if (hit) *index = SInt16(hit - text);
  // & 0xDF turns 'f' (0x66) into 'F' (0x46). A title keeps its key even when the letter is not in
  // its text, with index -1; an item then gets no key. The search itself is case-sensitive.
  if (hit || isTitle) *key = UInt8(letter & 0xDF);
}

MenuHandle NewMenu(SInt16 menuID, const char* title) {
  auto menu = reinterpret_cast<MenuHandle>(NewHandle(Size(sizeof(MenuInfo))));
  if (!menu) return nullptr;
  std::memset(static_cast<void*>(*menu), 0, sizeof(MenuInfo));
  const std::size_t length = title ? std::strlen(title) : 0;
  Ptr copy = NewPtr(Size(length) + 1);
  if (!copy) {
    DisposHandle(reinterpret_cast<Handle>(menu));
    return nullptr;
  }
  if (length) std::memcpy(copy, title, length);
  copy[length] = 0;
  // Taken after NewPtr, since an allocation could move the menu's block.
  MenuInfo& m = **menu;
  m.menuID = menuID;
  m.menuTitle = copy;
  // All bits set: the menu and its items start enabled.
  m.enableFlags = 0xFFFFFFFFu;
  m.menuProc = orva_menu_standard;
  m.itemProc = orva_item_menu_standard;
  m.titleAccessIndex = -1;
  orva_force_dessin_barre();
  return menu;
}

void DisposeMenu(MenuHandle menu) {
  if (!menu || !*menu) return;
  // A menu still in the list would be drawn and searched after it is gone.
  const SInt16 total = orva_nombre_menus_liste();
  for (SInt16 i = 0; i < total; ++i) {
    MenuHandle listed = orva_entrees_liste()[i].menu;
    // Compares handles, not IDs, so disposing of an unlisted menu leaves a listed one with the
    // same ID in place.
    if (listed == menu) {
      DeleteMenu((*menu)->menuID);
      break;
    }
  }
  MenuItemRecord* p = (*menu)->menuItems;
  while (p) {
    // Read before the item is freed.
    MenuItemRecord* next = p->next;
    orva_libere_item(p);
    p = next;
  }
  (*menu)->menuItems = nullptr;
  if ((*menu)->savedScreen) DisposHandle((*menu)->savedScreen);
  if ((*menu)->menuTitle) DisposPtr((*menu)->menuTitle);
  DisposHandle(reinterpret_cast<Handle>(menu));
}

namespace {

UInt8 StyleBit(char c) {
  switch (c) {
    case 'B':
      return 0x01;
    case 'I':
      return 0x02;
    case 'U':
      return 0x04;
    case 'O':
      return 0x08;
    case 'S':
      return 0x10;
    default:
      return 0;
  }
}

// One item of AppendMenu's data, [begin, end) without the ';'.
void AppendOne(MenuHandle menu, const char* begin, const char* end) {
  char text[256];
  SInt16 length = 0;
  UInt8 icon = 0, mark = 0, style = 0, cmd = 0;
  bool disabled = false;
  for (const char* p = begin; p < end; ++p) {
    const char c = *p;
    // A metacharacter that ends the piece has no argument and stays as text: "A/" gives the text
    // "A/". '(' takes none and works anywhere.
    const bool hasNext = p + 1 < end;
    if (c == '^' && hasNext) {
      icon = UInt8(UInt8(*++p) - '0');
    } else if (c == '!' && hasNext) {
      mark = UInt8(*++p);
    } else if (c == '<' && hasNext) {
      // Styles add up: "<B<I" gives 0x01 | 0x02 = 0x03, and an unknown letter adds nothing.
      style |= StyleBit(*++p);
    } else if (c == '/' && hasNext) {
      cmd = UInt8(*++p);
    } else if (c == '(') {
      // Text past 255 characters is dropped, but metacharacters after that point are still read.
      disabled = true;
    } else if (length < 255) {
      text[length++] = c;
    }
  }
  MenuItemRecord* item = orva_nouvel_item(text, length);
  if (!item) return;
  item->itemIcon = icon;
  item->itemMark = mark;
  item->itemStyle = style;
  item->itemCmd = cmd;
  orva_ajoute_item(menu, item);
  // The new item is the last, so the count is its number. Its bit is written both ways, as an
  // earlier DisableItem may have cleared it.
  const SInt16 number = CountMItems(menu);
  if (number < 32) {
    if (disabled)
      (*menu)->enableFlags &= ~enableMasks[number];
    else
      (*menu)->enableFlags |= enableMasks[number];
  }
}

}  // namespace

void AppendMenu(MenuHandle menu, const char* data) {
  if (!menu || !*menu || !data) return;
  const char* start = data;
  for (const char* p = data;; ++p) {
    // "Open/O;(Close" gives Open with command key O, then a disabled Close. Empty pieces count as
    // well: "A;;B" appends three items and "" appends one, with empty text.
    if (*p == ';' || *p == 0) {
      AppendOne(menu, start, p);
      if (*p == 0) break;
      start = p + 1;
    }
  }
}

SInt16 CountMItems(MenuHandle menu) {
  if (!menu || !*menu) return 0;
  SInt16 n = 0;
  for (MenuItemRecord* p = (*menu)->menuItems; p; p = p->next) ++n;
  return n;
}

void EnableItem(MenuHandle menu, SInt16 item) {
  if (!menu || !*menu || item < 0 || item >= 32) return;
  (*menu)->enableFlags |= enableMasks[item];
  // Only bit 0 concerns the title in the bar; the other bits matter to the items.
  if (item == 0) orva_force_dessin_barre();
}

void DisableItem(MenuHandle menu, SInt16 item) {
  if (!menu || !*menu || item < 0 || item >= 32) return;
  (*menu)->enableFlags &= ~enableMasks[item];
  if (item == 0) orva_force_dessin_barre();
}

// Shares itemMark with hierarchical items, where it holds the submenu's ID: a check mark there
// would replace that ID.
void CheckItem(MenuHandle menu, SInt16 item, bool checked) { SetItemMark(menu, item, checked ? checkMark : 0); }

// Takes the text as it is, without AppendMenu's metacharacters, and cuts it at 255 characters.
void SetItem(MenuHandle menu, SInt16 item, const char* text) {
  MenuItemRecord* p = orva_item_menu(menu, item);
  if (!p || !text) return;
  const std::size_t length = std::strlen(text) > 255 ? 255 : std::strlen(text);
  Ptr copy = NewPtr(Size(length) + 1);
  if (!copy) return;
  std::memcpy(copy, text, length);
  copy[length] = 0;
  // Freed only once the copy exists: a failed allocation leaves the old text, and text may point
  // into the item's own.
  DisposPtr(p->text);
  p->text = copy;
  // The underlined position pointed into the old text.
  if (p->itemAccessIndex >= SInt16(length)) p->itemAccessIndex = -1;
}

void GetItem(MenuHandle menu, SInt16 item, char* text) {
  if (!text) return;
  text[0] = 0;
  MenuItemRecord* p = orva_item_menu(menu, item);
  if (!p) return;
  // strncpy fills the rest with zeros up to 255 bytes, so the buffer needs its full 256 even for a
  // short text.
  std::strncpy(text, p->text, 255);
  text[255] = 0;
}

void SetItemMark(MenuHandle menu, SInt16 item, UInt8 mark) {
  if (MenuItemRecord* p = orva_item_menu(menu, item)) p->itemMark = mark;
}
void GetItemMark(MenuHandle menu, SInt16 item, SInt16* mark) {
  MenuItemRecord* p = orva_item_menu(menu, item);
  if (mark) *mark = p ? p->itemMark : 0;
}
void SetItemIcon(MenuHandle menu, SInt16 item, UInt8 icon) {
  if (MenuItemRecord* p = orva_item_menu(menu, item)) p->itemIcon = icon;
}
void GetItemIcon(MenuHandle menu, SInt16 item, SInt16* icon) {
  MenuItemRecord* p = orva_item_menu(menu, item);
  if (icon) *icon = p ? p->itemIcon : 0;
}
void SetItemStyle(MenuHandle menu, SInt16 item, UInt8 style) {
  if (MenuItemRecord* p = orva_item_menu(menu, item)) p->itemStyle = style;
}
void GetItemStyle(MenuHandle menu, SInt16 item, UInt8* style) {
  MenuItemRecord* p = orva_item_menu(menu, item);
  if (style) *style = p ? p->itemStyle : 0;
}
// Setting kHierarchicalCmd makes MenuKey read itemMark as a submenu ID.
void SetItemCmd(MenuHandle menu, SInt16 item, UInt8 cmd) {
  if (MenuItemRecord* p = orva_item_menu(menu, item)) p->itemCmd = cmd;
}
void GetItemCmd(MenuHandle menu, SInt16 item, SInt16* cmd) {
  MenuItemRecord* p = orva_item_menu(menu, item);
  if (cmd) *cmd = p ? p->itemCmd : 0;
}
