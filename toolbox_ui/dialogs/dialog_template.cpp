// Reading 'DLOG' and 'ALRT' templates and placing windows by their positioning word.
#include "toolbox_ui/dialogs/dialog_template.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "graphics/geometry_reading.h"
#include "graphics/grafport.h"
#include "graphics/rect_math.h"
#include "memory_resources/byte_reader.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/windows/window_manager.h"

// Decodes dialog and alert templates from raw bytes and moves a window's rectangle to the place
// their positioning word asks for. Both readers refuse null or short data, and the output counts
// only when they return true. The title length is a single byte, further cut to the bytes left, so
// title and final zero fit in 256. The positioning word is optional, and its absence is not a
// failure.
bool orva_lit_dlog(const UInt8* data, Size size, DialogTemplate* out) {
  constexpr Size kFixed = 20;
  if (data == nullptr || size < kFixed + 1) return false;
  ByteReader in(data, size);
  out->boundsRect = ReadRect(in);
  out->procID = in.S16();
  out->visible = in.U8() != 0;
  in.Skip(1);
  out->goAwayFlag = in.U8() != 0;
  in.Skip(1);
  out->refCon = in.S32();
  out->itemsID = in.S16();
  const UInt8 storedLength = in.U8();
  const std::size_t length = std::min<std::size_t>(storedLength, in.Remaining());
  const std::span<const UInt8> title = in.Bytes(length);
  std::memcpy(out->title, title.data(), length);
  out->title[length] = 0;
  if (!in.Ok()) return false;
  // One byte is skipped after the title whatever its length; a word after it places the dialog.
  ByteReader after = in.From(in.Position() + 1);
  // After a 5-byte title, which ends at offset 26, the word takes bytes 27 and 28.
  const UInt16 position = after.U16();
  out->hasPosition = after.Ok();
  out->position = out->hasPosition ? position : 0;
  return true;
}

bool orva_lit_alrt(const UInt8* data, Size size, AlertTemplate* out) {
  constexpr Size kFixed = 12;
  if (data == nullptr || size < kFixed) return false;
  ByteReader in(data, size);
  out->boundsRect = ReadRect(in);
  out->itemsID = in.S16();
  out->stages = in.U16();
  if (!in.Ok()) return false;
  // A single byte past the fixed part cannot hold the word: no positioning then.
  const UInt16 position = in.U16();
  out->hasPosition = in.Ok();
  out->position = out->hasPosition ? position : 0;
  return true;
}

void orva_positionne_fenetre(Rect* r, UInt16 position) {
  // Only the high byte counts: its top two bits choose the area, bits 3 and 4 the placement. For
  // 0xB000, 0xB0 >> 6 is 2, the front window, and (0xB0 >> 3) & 3 is 2, the alert position.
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
      // Puts the middle of the window a third of the way down: height 100 in an area of 460 gives
      // 153 - 50 = 103 below its top.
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
