// Reading 'DLOG' and 'ALRT' templates and placing windows by their positioning word.
#include "toolbox_ui/dialogs/dialog_template.h"

#include <cstring>

#include "graphics/grafport.h"
#include "graphics/rect_math.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

SInt16 BigEndian16(const UInt8* p) { return SInt16((p[0] << 8) | p[1]); }
Rect BigEndianRect(const UInt8* p) { return Rect{BigEndian16(p), BigEndian16(p + 2), BigEndian16(p + 4), BigEndian16(p + 6)}; }

}  // namespace

bool orva_lit_dlog(const UInt8* data, Size size, DialogTemplate* out) {
  constexpr Size kFixed = 20;
  if (data == nullptr || size < kFixed + 1) return false;
  out->boundsRect = BigEndianRect(data);
  out->procID = BigEndian16(data + 8);
  out->visible = data[10] != 0;
  out->goAwayFlag = data[12] != 0;
  out->refCon = SInt32((UInt32(data[14]) << 24) | (UInt32(data[15]) << 16) | (UInt32(data[16]) << 8) | data[17]);
  out->itemsID = BigEndian16(data + 18);
  Size length = data[kFixed];
  if (length > size - kFixed - 1) length = size - kFixed - 1;
  std::memcpy(out->title, data + kFixed + 1, std::size_t(length));
  out->title[length] = 0;
  // One byte is skipped after the title whatever its length; a word after it places the dialog.
  const Size after = kFixed + 1 + length + 1;
  out->hasPosition = size - after >= 2;
  out->position = out->hasPosition ? UInt16(BigEndian16(data + after)) : 0;
  return true;
}

bool orva_lit_alrt(const UInt8* data, Size size, AlertTemplate* out) {
  constexpr Size kFixed = 12;
  if (data == nullptr || size < kFixed) return false;
  out->boundsRect = BigEndianRect(data);
  out->itemsID = BigEndian16(data + 8);
  out->stages = UInt16(BigEndian16(data + 10));
  // A single byte past the fixed part cannot hold the word: no positioning then.
  out->hasPosition = size >= kFixed + 2;
  out->position = out->hasPosition ? UInt16(BigEndian16(data + kFixed)) : 0;
  return true;
}

void orva_positionne_fenetre(Rect* r, UInt16 position) {
  const UInt16 hi = UInt16(position >> 8);
  Rect area = screenBits.bounds;
  area.top = SInt16(area.top + MBarHeight);
  if ((hi >> 6) == 2) {
    if (WindowPtr front = FrontWindow()) area = GlobalPortRect(Peek(front));
  }
  const int width = r->right - r->left;
  const int height = r->bottom - r->top;
  const int areaWidth = area.right - area.left;
  const int areaHeight = area.bottom - area.top;
  int left, top;
  switch ((hi >> 3) & 3) {
    case 2:
      left = area.left + (areaWidth - width) / 2;
      top = area.top + areaHeight / 3 - height / 2;
      break;
    case 3:
      left = area.left;
      top = area.top;
      break;
    default:
      left = area.left + (areaWidth - width) / 2;
      top = area.top + (areaHeight - height) / 2;
      break;
  }
  OffsetRect(r, SInt16(left - r->left), SInt16(top - r->top));
}
