// Menus and menu bars from resources: 'MENU' (with the layer's 'wmnu' access letters), 'MBAR',
// and menus of resource names (AddResMenu). Every length is checked: a damaged resource gives nil.
#include <algorithm>
#include <cstring>
#include <span>

#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "toolbox_ui/menus/menu_internal.h"
#include "toolbox_ui/menus/menu_resource_format.h"

namespace {

constexpr ResType kMENU = FourCC("MENU");
constexpr ResType kMBAR = FourCC("MBAR");
constexpr ResType kWMNU = FourCC("wmnu");
constexpr ResType kFONT = FourCC("FONT");

// Applies a 'wmnu' string (length byte then letters) to the menu's title and items.
void ApplyAccessLetters(MenuHandle menu, const UInt8* data, Size size) {
  ByteReader in(data, size);
  const UInt8 storedLength = in.U8();
  // A stored length of 5 with only 3 bytes left becomes 3, so a short resource still yields the
  // letters it holds.
  const std::size_t length = std::min<std::size_t>(storedLength, in.Remaining());
  const std::span<const UInt8> letters = in.Bytes(length);
  if (!in.Ok()) return;
  if (length >= 1) {
    SInt16 index;
    UInt8 key;
    orva_lettre_acces((*menu)->menuTitle, letters[0], true, &index, &key);
    (*menu)->titleAccessIndex = index;
    (*menu)->titleAccessKey = key;
  }
  // The number is both the item number and the index into the letters, because letters[0] belongs
  // to the title: item 1 takes letters[1]. A length of 3 covers the title and two items; later
  // items stay as they were.
  SInt16 number = 1;
  for (MenuItemRecord* item = (*menu)->menuItems; item && std::size_t(number) < length; item = item->next, ++number)
    orva_lettre_acces(item->text, letters[std::size_t(number)], false, &item->itemAccessIndex, &item->itemAccessKey);
}

}  // namespace

MenuHandle orva_menu_depuis_ressource(const void* bytes, Size size) {
  if (!bytes || size < kMenuHeaderSize + 1) return nullptr;
  ByteReader in(bytes, size);
  const SInt16 menuID = in.S16();
  in.Skip(8);  // width, height, procID, filler
  // Kept aside until the item loop is done, so the stored flags replace anything set while items
  // were appended.
  const UInt32 flags = in.U32();
  const UInt8 titleLength = in.U8();
  const std::span<const UInt8> titleBytes = in.Bytes(titleLength);
  if (!in.Ok()) return nullptr;
  // The length byte reaches at most 255, which leaves room for the closing zero.
  char title[256];
  if (titleLength > 0) std::memcpy(title, titleBytes.data(), titleLength);
  title[titleLength] = 0;
  MenuHandle menu = NewMenu(menuID, title);
  if (!menu) return nullptr;
  // The list ends at a zero length or where the data ends, so a missing end mark is accepted. An
  // item cut off in the middle drops the whole menu.
  while (in.Remaining() > 0) {
    const UInt8 textLength = in.U8();
    if (textLength == 0) break;
    const std::span<const UInt8> text = in.Bytes(textLength);
    ByteReader tail = in.Sub(std::size_t(kMenuItemTailSize));
    if (!in.Ok()) {
      DisposeMenu(menu);
      return nullptr;
    }
    // The text has no closing zero in the resource, its icon byte follows directly, so the length
    // must be passed along.
    MenuItemRecord* item = orva_nouvel_item(reinterpret_cast<const char*>(text.data()), SInt16(textLength));
    if (!item) {
      DisposeMenu(menu);
      return nullptr;
    }
    item->itemIcon = tail.U8();
    item->itemCmd = tail.U8();
    item->itemMark = tail.U8();
    item->itemStyle = tail.U8();
    orva_ajoute_item(menu, item);
  }
  (*menu)->enableFlags = flags;
  return menu;
}

void orva_applique_lettres_acces(MenuHandle menu, const void* bytes, Size size) {
  if (!menu || !*menu) return;
  ApplyAccessLetters(menu, static_cast<const UInt8*>(bytes), size);
}

MenuHandle GetMenu(SInt16 resID) {
  Handle res = GetResource(kMENU, resID);
  if (!res || !*res) return nullptr;
  // The parser reads through a raw pointer while it allocates the menu and its items; an unlocked
  // block could move under it.
  HLock(res);
  MenuHandle menu = orva_menu_depuis_ressource(*res, GetHandleSize(res));
  HUnlock(res);
  ReleaseResource(res);
  if (!menu) return nullptr;
  // The letters are optional and share the menu's ID; without them the menu is returned as built.
  if (Handle letters = GetResource(kWMNU, resID); letters && *letters) {
    HLock(letters);
    orva_applique_lettres_acces(menu, *letters, GetHandleSize(letters));
    HUnlock(letters);
    ReleaseResource(letters);
  }
  return menu;
}

Handle GetNewMBar(SInt16 mbarID) {
  Handle res = GetResource(kMBAR, mbarID);
  if (!res || !*res) return nullptr;
  const Size size = GetHandleSize(res);
  ByteReader countField(*res, size);
  SInt16 count = countField.S16();  // zero when the field is missing
  if (count < 0) count = 0;
  // Two bytes hold the count and two each ID, so a 9-byte resource that claims 10 menus is cut to
  // (9 - 2) / 2 = 3.
  if (Size(count) > (size - 2) / 2) count = SInt16((size - 2) / 2);
  Handle list = NewHandle(Size(sizeof(MenuListHeader)) + Size(count) * Size(sizeof(MenuListEntry)));
  if (!list) {
    ReleaseResource(res);
    return nullptr;
  }
  std::memset(*list, 0, sizeof(MenuListHeader));
  SInt16 made = 0;
  for (SInt16 i = 0; i < count; ++i) {
    // Read through the handle each time: loading a menu may move the bar's block.
    ByteReader ids(*res, size);
    ids.Seek(2 + 2 * std::size_t(i));
    const SInt16 id = ids.S16();
    MenuHandle menu = GetMenu(id);
    // A menu that fails to load leaves no gap, since made advances only on success: if the second
    // of three fails, the others fill entries 0 and 1.
    if (!menu) continue;
    // Worked out anew on each pass, because GetMenu allocates and the unlocked list may have
    // moved.
    auto* entries = reinterpret_cast<MenuListEntry*>(*list + sizeof(MenuListHeader));
    entries[made].menu = menu;
    entries[made].titleLeft = 0;
    ++made;
  }
  ReleaseResource(res);
  auto* header = reinterpret_cast<MenuListHeader*>(*list);
  header->barCount = made;
  auto* entries = reinterpret_cast<MenuListEntry*>(*list + sizeof(MenuListHeader));
  // The apple menu shows as "?" at the right end, as the help menu of a Windows program.
  if (made >= 1) {
    MenuHandle first = entries[0].menu;
    const char* title = (*first)->menuTitle;
    if (UInt8(title[0]) == kAppleTitleChar && title[1] == 0) {
      (*first)->menuTitle[0] = '?';
      // The others move one place left and keep their order: apple, File, Edit becomes File, Edit,
      // apple.
      for (SInt16 i = 0; i + 1 < made; ++i) entries[i] = entries[i + 1];
      entries[made - 1].menu = first;
      entries[made - 1].titleLeft = 0;
    }
  }
  // Cuts off the entries reserved for menus that failed to load. It comes last because resizing
  // may move the block and make header and entries stale.
  SetHandleSize(list, Size(sizeof(MenuListHeader)) + Size(made) * Size(sizeof(MenuListEntry)));
  return list;
}

void AddResMenu(MenuHandle menu, ResType theType) {
  if (!menu || !*menu) return;
  const short count = CountResources(theType);
  char name[kResNameBufferSize];
  for (short index = 1; index <= count; ++index) {
    short id = 0;
    // Cleared first so that a resource for which no name is written is skipped below.
    name[0] = 0;
    orva_info_ressource_indexee(theType, index, &id, name);
    if (name[0] == 0) continue;
    if (theType == kFONT) {
      // A family's strikes share its name; list it once.
      bool seen = false;
      char existing[256];
      // The scan covers items that were in the menu before this call as well as those just added.
      for (SInt16 n = 1; n <= CountMItems(menu) && !seen; ++n) {
        GetItem(menu, n, existing);
        seen = std::strcmp(existing, name) == 0;
      }
      if (seen) continue;
    }
    const std::size_t length = std::strlen(name) > 255 ? 255 : std::strlen(name);
    MenuItemRecord* item = orva_nouvel_item(name, SInt16(length));
    if (!item) return;
    orva_ajoute_item(menu, item);
    const SInt16 number = CountMItems(menu);
    // Only items 1 to 31 have their bit set here; from 32 on the flags stay unchanged.
    if (number < 32) (*menu)->enableFlags |= enableMasks[number];
  }
}
