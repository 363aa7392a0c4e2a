// The pixels under an open pull-down: saved before it is drawn and put back when it closes, so
// that closing a menu never asks the windows below to redraw.
#include <cstring>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/rect_math.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/menus/menu_internal.h"

Rect orva_rect_sauvegarde(const Rect& menuRect) {
  Rect area = menuRect;
  InsetRect(&area, -1, -1);
  area.right = SInt16(area.right + kShadow);
  area.bottom = SInt16(area.bottom + kShadow);
  Rect screen = screenBits.bounds;
  Rect out;
  if (!SectRect(&area, &screen, &out)) return Rect{0, 0, 0, 0};
  return out;
}

namespace {

// The areas of the pull-downs open now, the innermost last (a submenu opens and closes within its
// parent).
constexpr int kMaxOpen = 16;
Rect openAreas[kMaxOpen];
int openCount = 0;

}  // namespace

bool orva_sous_menu_ouvert(const Rect* r) {
  if (r == nullptr) return false;
  Rect common;
  for (int i = 0; i < openCount && i < kMaxOpen; ++i)
    if (SectRect(r, &openAreas[i], &common)) return true;
  return false;
}

void orva_sauve_ecran(MenuHandle menu, const Rect& area) {
  // Deeper than any real chain of submenus: the first kMaxOpen are known, which is all that shows.
  if (openCount < kMaxOpen) openAreas[openCount] = area;
  ++openCount;
  if ((*menu)->savedScreen) {
    DisposHandle((*menu)->savedScreen);
    (*menu)->savedScreen = nullptr;
  }
  const UInt8* bits = GetOffscreenBits(&screenBits);
  const SInt16 stride = GetOffscreenStride(&screenBits);
  const SInt16 width = SInt16(area.right - area.left), height = SInt16(area.bottom - area.top);
  if (!bits || width <= 0 || height <= 0) return;
  Handle saved = NewHandle(Size(width) * height);
  if (!saved) return;  // the menu still opens; closing it then leaves its pixels until a repaint
  for (SInt16 y = 0; y < height; ++y)
    std::memcpy(*saved + Size(y) * width, bits + Size(area.top + y) * stride + area.left, std::size_t(width));
  (*menu)->savedScreen = saved;
  (*menu)->savedScreenAt = Point{area.top, area.left};
}

void orva_restaure_ecran(MenuHandle menu, const Rect& area) {
  if (openCount > 0) --openCount;
  Handle saved = (*menu)->savedScreen;
  if (!saved) return;
  (*menu)->savedScreen = nullptr;
  UInt8* bits = GetOffscreenBits(&screenBits);
  const SInt16 stride = GetOffscreenStride(&screenBits);
  const Point at = (*menu)->savedScreenAt;
  const Size total = GetHandleSize(saved);
  const SInt16 width = SInt16(area.right - area.left), height = SInt16(area.bottom - area.top);
  if (bits && width > 0 && height > 0 && Size(width) * height == total && area.top == at.v && area.left == at.h &&
      area.bottom <= screenBits.bounds.bottom && area.right <= screenBits.bounds.right) {
    DrawingScope bracket;
    MenuPortScope scope;
    for (SInt16 y = 0; y < height; ++y)
      std::memcpy(bits + Size(at.v + y) * stride + at.h, *saved + Size(y) * width, std::size_t(width));
    AddDirtyRect(area.left, area.top, SInt16(area.right - 1), SInt16(area.bottom - 1));
  }
  DisposHandle(saved);
}
