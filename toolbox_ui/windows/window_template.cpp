// GetNewWindow: a window from its 'WIND' template, with the icons named by 'wicn' and 'wcic'.
#include "toolbox_ui/windows/window_template.h"

#include <cstring>

#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "toolbox_ui/windows/window_internal.h"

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

bool orva_lit_modele_fenetre(const void* data, Size size, WindowTemplate* out) {
  // bounds 8, procID 2, visible 1, filler 1, goAway 1, filler 1, refCon 4, then the title's length byte.
  constexpr Size kFixed = 18;
  if (data == nullptr || out == nullptr || size < kFixed + 1) return false;
  const UInt8* p = static_cast<const UInt8*>(data);
  out->boundsRect = Rect{BigEndian16(p), BigEndian16(p + 2), BigEndian16(p + 4), BigEndian16(p + 6)};
  out->procID = BigEndian16(p + 8);
  out->visible = p[10] != 0;
  out->goAwayFlag = p[12] != 0;
  out->refCon = SInt32((UInt32(p[14]) << 24) | (UInt32(p[15]) << 16) | (UInt32(p[16]) << 8) | p[17]);
  Size length = p[kFixed];
  if (length > size - kFixed - 1) length = size - kFixed - 1;
  std::memcpy(out->title, p + kFixed + 1, std::size_t(length));
  out->title[length] = 0;
  return true;
}

WindowPtr GetNewWindow(SInt16 windowID, void* storage, WindowPtr behind) {
  Handle h = GetResource(FourCC("WIND"), windowID);
  if (h == nullptr) return nullptr;
  WindowTemplate t;
  const bool ok = orva_lit_modele_fenetre(*h, GetHandleSize(h), &t);
  ReleaseResource(h);
  if (!ok) return nullptr;
  WindowPtr window = NewWindow(storage, &t.boundsRect, t.title, t.visible, t.procID, behind, t.goAwayFlag, t.refCon);
  if (window == nullptr) return nullptr;
  WindowPeek w = Peek(window);
  w->smallIconID = IconIdFrom(FourCC("wicn"), windowID, -9999);
  w->largeIconID = IconIdFrom(FourCC("wcic"), windowID, -9997);
  orva_dessine_cadre_visible(w, wDrawFrame);
  return window;
}
