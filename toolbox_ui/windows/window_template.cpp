// GetNewWindow: a window from its 'WIND' template, with the icons named by 'wicn' and 'wcic'.
#include "toolbox_ui/windows/window_template.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "graphics/geometry_reading.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "toolbox_ui/windows/window_internal.h"

// The resource is released on the one path after it loads, so the word is copied out first. A
// missing resource returns before that, and a read past a short one fails in.Ok() and gives
// fallback.
SInt16 orva_id_icone_fenetre(ResType type, SInt16 id, SInt16 fallback) {
  Handle h = GetResource(type, id);
  if (h == nullptr) return fallback;
  ByteReader in(*h, GetHandleSize(h));
  const SInt16 word = in.S16();
  const SInt16 value = in.Ok() ? word : fallback;
  ReleaseResource(h);
  return value;
}

bool orva_lit_modele_fenetre(const void* data, Size size, WindowTemplate* out) {
  // bounds 8, procID 2, visible 1, filler 1, goAway 1, filler 1, refCon 4, then the title's length byte.
  constexpr Size kFixed = 18;
  // At least 19 bytes are needed: the 18 fixed ones plus the length byte, which may be zero for an
  // empty title.
  if (data == nullptr || out == nullptr || size < kFixed + 1) return false;
  ByteReader in(data, size);
  out->boundsRect = ReadRect(in);
  out->procID = in.S16();
  out->visible = in.U8() != 0;
  in.Skip(1);
  out->goAwayFlag = in.U8() != 0;
  in.Skip(1);
  out->refCon = in.S32();
  // A title longer than the resource keeps what is there.
  const UInt8 storedLength = in.U8();
  // With a stored length of 20 and 5 bytes left, 5 are copied. The stored byte is at most 255, so
  // the terminator below still fits in title[256].
  const std::size_t length = std::min<std::size_t>(storedLength, in.Remaining());
  const std::span<const UInt8> title = in.Bytes(length);
  std::memcpy(out->title, title.data(), length);
  out->title[length] = 0;
  return in.Ok();
}

WindowPtr GetNewWindow(SInt16 windowID, void* storage, WindowPtr behind) {
  Handle h = GetResource(FourCC("WIND"), windowID);
  if (h == nullptr) return nullptr;
  WindowTemplate t;
  const bool ok = orva_lit_modele_fenetre(*h, GetHandleSize(h), &t);
  // t holds its own copy of every field, title included, so the handle can go before NewWindow
  // runs.
  ReleaseResource(h);
  if (!ok) return nullptr;
  WindowPtr window = NewWindow(storage, &t.boundsRect, t.title, t.visible, t.procID, behind, t.goAwayFlag, t.refCon);
  if (window == nullptr) return nullptr;
  WindowPeek w = Peek(window);
  // Each icon falls back separately when its resource, looked up under the window's own ID, is
  // missing or too short.
  w->smallIconID = orva_id_icone_fenetre(FourCC("wicn"), windowID, -9999);
  w->largeIconID = orva_id_icone_fenetre(FourCC("wcic"), windowID, -9997);
  orva_dessine_cadre_visible(w, wDrawFrame);
  return window;
}
