// 'MENU' and 'wmnu' bytes from outside: a menu is made or refused, never read past its data.
// The first two bytes give the length of the 'MENU' part; the rest is the 'wmnu' string.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/menus/menu_resource_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::size_t menuSize = (std::size_t(data[0]) << 8) | data[1];
  data += 2;
  size -= 2;
  if (menuSize > size) menuSize = size;
  // Copies of exactly the given sizes, so that the sanitizer sees any read beyond them.
  auto* menuBytes = new std::uint8_t[menuSize ? menuSize : 1];
  std::memcpy(menuBytes, data, menuSize);
  const std::size_t letterSize = size - menuSize;
  auto* letters = new std::uint8_t[letterSize ? letterSize : 1];
  std::memcpy(letters, data + menuSize, letterSize);
  MenuHandle menu = orva_menu_depuis_ressource(menuBytes, Size(menuSize));
  if (menu) {
    orva_applique_lettres_acces(menu, letters, Size(letterSize));
    const SInt16 count = CountMItems(menu);
    char text[256];
    for (SInt16 n = 0; n <= count + 1; ++n) {
      GetItem(menu, n, text);
      if (MenuItemRecord* item = orva_item_menu(menu, n)) {
        // An underlined position always lies inside its text.
        if (item->itemAccessIndex >= 0 && std::size_t(item->itemAccessIndex) >= std::strlen(item->text))
          __builtin_trap();
      }
    }
    if ((*menu)->titleAccessIndex >= 0 && std::size_t((*menu)->titleAccessIndex) >= std::strlen((*menu)->menuTitle))
      __builtin_trap();
    DisposeMenu(menu);
  }
  delete[] menuBytes;
  delete[] letters;
  return 0;
}
