// GetNewWindow: a window from its 'WIND' template, with the icons named by 'wicn' and 'wcic'.
#include <cstring>

#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "toolbox_ui/window_internal.h"

namespace {

SInt16 BigEndian16(const UInt8* p) { return SInt16((p[0] << 8) | p[1]); }

// The first big-endian word of a resource, or fallback when it is missing or too short.
SInt16 IconIdFrom(ResType type, SInt16 id, SInt16 fallback) {
  Handle h = GetResource(type, id);
  if (h == nullptr) return fallback;
  const SInt16 value = GetHandleSize(h) >= 2 ? BigEndian16(reinterpret_cast<const UInt8*>(*h)) : fallback;
  ReleaseResource(h);
  return value;
}

}  // namespace

WindowPtr GetNewWindow(SInt16 windowID, void* storage, WindowPtr behind) {
  Handle h = GetResource(FourCC("WIND"), windowID);
  if (h == nullptr) return nullptr;
  const Size size = GetHandleSize(h);
  // bounds 8, procID 2, visible 1, filler 1, goAway 1, filler 1, refCon 4, then the title's length byte.
  constexpr Size kFixed = 18;
  if (size < kFixed + 1) {
    ReleaseResource(h);
    return nullptr;
  }
  const UInt8* p = reinterpret_cast<const UInt8*>(*h);
  const Rect bounds{BigEndian16(p), BigEndian16(p + 2), BigEndian16(p + 4), BigEndian16(p + 6)};
  const SInt16 procID = BigEndian16(p + 8);
  const bool visible = p[10] != 0;
  const bool goAway = p[12] != 0;
  const SInt32 refCon = SInt32((UInt32(p[14]) << 24) | (UInt32(p[15]) << 16) | (UInt32(p[16]) << 8) | p[17]);
  Size titleLength = p[kFixed];
  if (titleLength > size - kFixed - 1) titleLength = size - kFixed - 1;  // a title cut short by the resource's end
  char title[256];
  std::memcpy(title, p + kFixed + 1, std::size_t(titleLength));
  title[titleLength] = 0;
  ReleaseResource(h);
  WindowPtr window = NewWindow(storage, &bounds, title, visible, procID, behind, goAway, refCon);
  if (window == nullptr) return nullptr;
  WindowPeek w = Peek(window);
  w->smallIconID = IconIdFrom(FourCC("wicn"), windowID, -9999);
  w->largeIconID = IconIdFrom(FourCC("wcic"), windowID, -9997);
  orva_dessine_cadre_visible(w, wDrawFrame);
  return window;
}
