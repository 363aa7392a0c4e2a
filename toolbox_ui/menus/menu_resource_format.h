// The stored forms the Menu Manager reads (big-endian):
//   'MENU': menuID, width, height, procID, filler (int16 each; the middle four are ignored: the
//           size is computed and every menu uses the layer's routine), enableFlags (int32), title
//           (length byte + characters), then items until a zero length byte: text (length byte +
//           characters), icon, key equivalent, mark, style (one byte each).
//   'MBAR': count (int16), then count 'MENU' ids (int16 each).
//   'wmnu': a length byte, then letters: the first the title's access letter, the k-th after it
//           item k's; "_" means none. Same ID as its 'MENU'.
#pragma once

#include "toolbox_ui/menus/menu_manager.h"

constexpr Size kMenuHeaderSize = 14;
constexpr Size kMenuItemTailSize = 4;

// A new menu from 'MENU' bytes; nil when they do not hold together or memory is short. A list
// that ends with the data instead of its zero byte is taken as complete.
MenuHandle orva_menu_depuis_ressource(const void* bytes, Size size);
// Sets the title's and the items' access letters from 'wmnu' bytes (length byte clipped to the data).
void orva_applique_lettres_acces(MenuHandle menu, const void* bytes, Size size);
