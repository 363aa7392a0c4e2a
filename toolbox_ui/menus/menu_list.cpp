// The menu list: the bar menus and the pop-up menus in one handle, their title positions, and
// the port the Menu Manager draws in.
#include <cstring>

#include "graphics/grafport.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/menus/menu_internal.h"
#include "toolbox_ui/windows/window_manager.h"

// Keeps the current menu list in one handle: a header with two counts, then the bar entries, then
// the pop-up entries. Insertions and removals resize the block first and correct the count after,
// and title positions are then worked out from the order of the bar entries and their text widths.
// Changes to the bar set menuBarSignature to its forcing value so that the next drawing is a full
// one. Until InitMenus or SetMenuBar has made the handle, lookups find nothing and edits return
// early.
Handle MenuList = nullptr;
SInt16 TheMenu = 0;
SInt16 MBarHeight = 0;
Rect menuBarRect = {0, 0, 0, 0};
UInt32 menuBarSignature = kForceMenuBarDraw;
SInt16 menuPressedTitle = 0;
bool menuBarInverted = false;
MenuHookProc MenuHook = nullptr;

namespace {

GrafPort menuPort;
bool menuPortOpen = false;

// Copies the bytes only: both lists then hold the same menu handles. The caller owns the new
// block, null when memory is short.
Handle CopyOf(Handle h) {
  const Size size = GetHandleSize(h);
  Handle copy = NewHandle(size);
  if (copy) std::memcpy(*copy, *h, std::size_t(size));
  return copy;
}

// With the 6-byte entries of a 32-bit build, three menus need 12 + 3 * 6 = 30 bytes.
Size ListSize(SInt16 count) { return Size(sizeof(MenuListHeader)) + Size(count) * Size(sizeof(MenuListEntry)); }

// Inserts an entry at index (0 .. total) of the list; false when memory is short.
bool InsertEntry(SInt16 index, MenuHandle menu) {
  const SInt16 total = orva_nombre_menus_liste();
  SetHandleSize(MenuList, ListSize(SInt16(total + 1)));
  if (MemError() != noErr) return false;
  // Fetched after the resize, which may have moved the block.
  MenuListEntry* entries = orva_entrees_liste();
  // The ranges overlap, hence memmove. With 4 entries and index 1, entries 1 to 3 move to 2 to 4.
  // The header's counts are left to the caller, who knows which of the two grows.
  std::memmove(static_cast<void*>(entries + index + 1), entries + index,
               std::size_t(total - index) * sizeof(MenuListEntry));
  entries[index].menu = menu;
  entries[index].titleLeft = 0;
  return true;
}

void RemoveEntry(SInt16 index) {
  const SInt16 total = orva_nombre_menus_liste();
  MenuListEntry* entries = orva_entrees_liste();
  std::memmove(static_cast<void*>(entries + index), entries + index + 1,
               std::size_t(total - index - 1) * sizeof(MenuListEntry));
  // Shrinks last: the final entry has to be moved down before its old place is cut off.
  SetHandleSize(MenuList, ListSize(SInt16(total - 1)));
}

// Searches bar and pop-up menus alike, while orva_index_menu_barre stops at barCount.
SInt16 IndexInList(SInt16 menuID) {
  const SInt16 total = orva_nombre_menus_liste();
  MenuListEntry* entries = orva_entrees_liste();
  for (SInt16 i = 0; i < total; ++i)
    if ((*entries[i].menu)->menuID == menuID) return i;
  return -1;
}

}  // namespace

// The pointer goes into the block itself, so fetch it again after anything that resizes or
// replaces MenuList.
MenuListHeader* orva_entete_liste() {
  return MenuList && *MenuList ? reinterpret_cast<MenuListHeader*>(*MenuList) : nullptr;
}
MenuListEntry* orva_entrees_liste() {
  return MenuList && *MenuList ? reinterpret_cast<MenuListEntry*>(*MenuList + sizeof(MenuListHeader)) : nullptr;
}
SInt16 orva_nombre_menus_liste() {
  MenuListHeader* h = orva_entete_liste();
  return h ? SInt16(h->barCount + h->popUpCount) : SInt16(0);
}

void orva_force_dessin_barre() { menuBarSignature = kForceMenuBarDraw; }

GrafPtr orva_port_menus() {
  if (!menuPortOpen) {
    // OpenPort makes the new port current, so the caller's port is put back.
    GrafPtr saved = thePort;
    OpenPort(&menuPort);
    menuPortOpen = true;
    if (saved) SetPort(saved);
  }
  // Follows the screen when it is set up again at another size.
  if (!(menuPort.portRect == screenBits.bounds) || menuPort.portBits.baseAddr != screenBits.baseAddr) {
    GrafPtr saved = thePort;
    InitPort(&menuPort);
    if (saved && saved != &menuPort) SetPort(saved);
  }
  // Set on each call, so a font or style left by earlier drawing does not carry over into
  // measuring.
  menuPort.txFont = kMenuFont;
  menuPort.txSize = kMenuFontSize;
  menuPort.txFace = 0;
  return &menuPort;
}

// The caller's port is noted before orva_port_menus runs, and the destructor restores it on every
// way out of the block. Scopes can nest.
MenuPortScope::MenuPortScope() : saved(thePort) {
  GrafPtr port = orva_port_menus();
  SetPort(port);
  TextFont(kMenuFont);
  TextSize(kMenuFontSize);
  TextFace(0);
}
MenuPortScope::~MenuPortScope() {
  if (saved) SetPort(saved);
}

void InitMenus() {
  if (MenuList) {
    // A second start: the old list's menus stay with their owner, only the list goes.
    DisposHandle(MenuList);
    MenuList = nullptr;
  }
  MenuList = NewHandle(Size(sizeof(MenuListHeader)));
  if (MenuList) std::memset(*MenuList, 0, sizeof(MenuListHeader));
  MBarHeight = kMenuBarHeight;
  menuBarRect = Rect{0, 0, kMenuBarHeight, SInt16(screenBits.bounds.right - screenBits.bounds.left)};
  TheMenu = 0;
  menuPressedTitle = 0;
  menuBarInverted = false;
  orva_force_dessin_barre();
  // Needs menuBarRect, set above, since that is the rectangle taken out of GrayRgn.
  orva_retire_barre_du_bureau();
}

void orva_retire_barre_du_bureau() {
  if (!GrayRgn) return;
  RgnHandle bar = NewRgn();
  if (!bar) return;
  RectRgn(bar, &menuBarRect);
  DiffRgn(GrayRgn, bar, GrayRgn);
  DisposeRgn(bar);
}

void orva_barre_suit_ecran() {
  if (!MenuList) return;
  menuBarRect = Rect{0, 0, MBarHeight, SInt16(screenBits.bounds.right - screenBits.bounds.left)};
}

SInt16 orva_bas_barre_menus() { return MenuList ? MBarHeight : SInt16(0); }

// Each title takes its text width plus kTitlePad on both sides, and the next starts where it ends.
// Call it after barCount is up to date, because the loop relies on it.
void orva_place_titres() {
  MenuListHeader* header = orva_entete_liste();
  if (!header) return;
  MenuPortScope scope;
  SInt16 left = kFirstTitleLeft;
  for (SInt16 i = 0; i < header->barCount; ++i) {
    MenuListEntry* entries = orva_entrees_liste();
    MenuHandle menu = entries[i].menu;
    entries[i].titleLeft = left;
    (*menu)->titleLeft = left;
    left = SInt16(left + StringWidth((*menu)->menuTitle) + 2 * kTitlePad);
  }
  // Pop-up menus have no title in the bar.
  MenuListEntry* entries = orva_entrees_liste();
  for (SInt16 i = header->barCount; i < header->barCount + header->popUpCount; ++i) entries[i].titleLeft = 0;
}

Rect orva_rect_titre(SInt16 index) {
  MenuListHeader* header = orva_entete_liste();
  if (!header || index < 0 || index >= header->barCount) return Rect{0, 0, 0, 0};
  MenuListEntry* entries = orva_entrees_liste();
  const SInt16 left = entries[index].titleLeft;
  // A title ends where the next begins. The last has no neighbour, so its width is measured with
  // the same sum as in orva_place_titres.
  const SInt16 right = index + 1 < header->barCount ? entries[index + 1].titleLeft : [&] {
    MenuPortScope scope;
    return SInt16(left + StringWidth((*entries[index].menu)->menuTitle) + 2 * kTitlePad);
  }();
  // One less than the bar's height: with a 20-pixel bar the bottom is 19, which leaves out the
  // last row.
  return Rect{0, left, SInt16(MBarHeight - 1), right};
}

SInt16 orva_index_menu_barre(SInt16 menuID) {
  MenuListHeader* header = orva_entete_liste();
  if (!header) return -1;
  MenuListEntry* entries = orva_entrees_liste();
  for (SInt16 i = 0; i < header->barCount; ++i)
    if ((*entries[i].menu)->menuID == menuID) return i;
  return -1;
}

bool orva_rect_titre_menu(SInt16 index, Rect* out) {
  MenuListHeader* header = orva_entete_liste();
  if (!header || index < 0 || index >= header->barCount) return false;
  *out = orva_rect_titre(index);
  return true;
}

bool orva_rect_titre_par_lettre(UInt8 character, Rect* out) {
  MenuListHeader* header = orva_entete_liste();
  if (!header) return false;
  MenuListEntry* entries = orva_entrees_liste();
  for (SInt16 i = 0; i < header->barCount; ++i) {
    // The title's first character as stored; titles starting at 0x80 or above never match.
    const UInt8 first = UInt8((*entries[i].menu)->menuTitle[0]);
    // An exact comparison, so the caller folds the case first: 'f' (0x66) & 0xDF gives 'F' (0x46),
    // which finds "File".
    if (first < 0x80 && first == character) {
      *out = orva_rect_titre(i);
      return true;
    }
  }
  return false;
}

void InsertMenu(MenuHandle menu, SInt16 beforeID) {
  MenuListHeader* header = orva_entete_liste();
  if (!header || !menu || !*menu) return;
  // IDs are unique in the list: a second menu with a listed ID is ignored.
  if (IndexInList((*menu)->menuID) >= 0) return;
  if (beforeID == -1) {
    if (!InsertEntry(orva_nombre_menus_liste(), menu)) return;
    orva_entete_liste()->popUpCount++;
    (*menu)->popUpFlag = 1;
  } else {
    SInt16 index = beforeID == 0 ? -1 : orva_index_menu_barre(beforeID);
    // Zero or an ID not in the bar means the end of the bar, which is still ahead of the pop-up
    // entries.
    if (index < 0) index = header->barCount;
    if (!InsertEntry(index, menu)) return;
    orva_entete_liste()->barCount++;
    (*menu)->popUpFlag = 0;
  }
  orva_place_titres();
  orva_force_dessin_barre();
}

void DeleteMenu(SInt16 menuID) {
  MenuListHeader* header = orva_entete_liste();
  if (!header) return;
  const SInt16 index = IndexInList(menuID);
  if (index < 0) return;
  // Decided before the removal, while index and barCount still describe the same list.
  const bool inBar = index < header->barCount;
  RemoveEntry(index);
  header = orva_entete_liste();
  if (inBar) {
    header->barCount--;
    orva_place_titres();
    orva_force_dessin_barre();
  } else {
    header->popUpCount--;
  }
  if (TheMenu == menuID) TheMenu = 0;
}

// Drops the pop-up entries too. The menus themselves are not disposed of.
void ClearMenuBar() {
  if (!MenuList) return;
  SetHandleSize(MenuList, Size(sizeof(MenuListHeader)));
  std::memset(*MenuList, 0, sizeof(MenuListHeader));
  TheMenu = 0;
  orva_force_dessin_barre();
}

Handle GetMenuBar() {
  if (!MenuList) return nullptr;
  return CopyOf(MenuList);
}

void SetMenuBar(Handle list) {
  if (!list || !*list || GetHandleSize(list) < Size(sizeof(MenuListHeader))) return;
  // Copied before the old list goes, so passing MenuList itself works, and the caller keeps its
  // own handle.
  Handle copy = CopyOf(list);
  if (!copy) return;
  // The stored counts must describe the block.
  auto* h = reinterpret_cast<MenuListHeader*>(*copy);
  // In a 32-bit build a 30-byte block has room for (30 - 12) / 6 = 3 entries: counts of 2 and 1
  // pass, 2 and 2 are refused and the current list stays.
  const Size entries = (GetHandleSize(copy) - Size(sizeof(MenuListHeader))) / Size(sizeof(MenuListEntry));
  if (h->barCount < 0 || h->popUpCount < 0 || Size(h->barCount) + h->popUpCount > entries) {
    DisposHandle(copy);
    return;
  }
  if (MenuList) DisposHandle(MenuList);
  MenuList = copy;
  TheMenu = 0;
  orva_place_titres();
  orva_force_dessin_barre();
}

MenuHandle GetMenuHandle(SInt16 menuID) {
  const SInt16 index = IndexInList(menuID);
  return index < 0 ? nullptr : orva_entrees_liste()[index].menu;
}
