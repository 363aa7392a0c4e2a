// AddFontsToMenu: a menu of the Windows font families the text code knows, each family's face
// name an item, its kind shown by the item's style code.
#include <cstring>

#include "graphics/font_numbers.h"
#include "toolbox_ui/menus/menu_internal.h"

namespace {

constexpr UInt8 kTrueTypeFamilyStyle = 0x0E;
constexpr UInt8 kDeviceFamilyStyle = 0x0F;

struct FontMenuFill {
  MenuHandle menu;
  bool full;  // memory ran out: no further item is tried
};

void AppendFamily(const FontFamilyEntry& family, void* context) {
  auto* fill = static_cast<FontMenuFill*>(context);
  if (fill->full) return;
  // The face name is a fixed field; one without its terminator is cut at the field's end.
  const std::size_t length = strnlen(family.faceName, sizeof family.faceName);
  if (length == 0) return;
  char name[sizeof family.faceName + 1];
  std::memcpy(name, family.faceName, length);
  name[length] = 0;
  MenuItemRecord* item = orva_nouvel_item(name, SInt16(length));
  if (item == nullptr) {
    fill->full = true;
    return;
  }
  item->itemStyle = family.kind == 2 ? kDeviceFamilyStyle : kTrueTypeFamilyStyle;
  orva_ajoute_item(fill->menu, item);
  const SInt16 number = CountMItems(fill->menu);
  if (number < 32) (*fill->menu)->enableFlags |= enableMasks[number];
}

}  // namespace

void AddFontsToMenu(MenuHandle menu) {
  if (menu == nullptr || *menu == nullptr) return;
  if (fontFamilies == nullptr) RebuildFontFamilies();
  if (fontFamilies == nullptr) return;
  FontMenuFill fill{menu, false};
  // The table does not move while items are made: only its own rebuild resizes it.
  const auto* table = reinterpret_cast<const FontFamilyEntry*>(*fontFamilies);
  for (SInt16 i = 0; i < fontFamilyCount; ++i) AppendFamily(table[i], &fill);
}
