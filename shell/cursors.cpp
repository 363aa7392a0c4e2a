/*
 * Turns cursor records into host cursors and decides which one the pointer shows. SetCursor
 * resolves a record to a standard or a newly created host cursor, stores it in the shared gCursor
 * and calls orva_mise_a_jour_curseur, which shows it or a resize cursor in its place. A custom
 * cursor that has been replaced waits in toDestroy until that update has put its successor up.
 * Hiding is counted separately, so cursors can be changed while none is shown.
 */
#include "shell/cursors.h"

#include <cstring>

#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "shell/events.h"
#include "shell/ui_hooks.h"

Cursor arrow = {};

namespace {

// currentIsCustom marks a cursor obtained from createCursor, which has to be destroyed here;
// standard cursors are never passed to destroyCursor. visible is false exactly while hideLevel is
// above 0.
struct CursorState {
  CursorPlanes planes;
  HostCursor current = nullptr;
  bool currentIsCustom = false;
  HostCursor toDestroy = nullptr;
  int hideLevel = 0;
  bool visible = true;
  Cursor record = {};
  const Cursor* lastSet = nullptr;
};

CursorState gCursor;

std::int16_t FromBigEndian(std::int16_t v) {
  auto u = std::uint16_t(v);
  return std::int16_t(std::uint16_t((u >> 8) | (u << 8)));
}

void SetHostCursor(HostCursor c) {
  if (TOLKA_HOST_HAS(setCursor)) theHost->setCursor(c);
}

}  // namespace

HostStandardCursor StandardCursorFor(std::int16_t which) {
  switch (which) {
    case 1:
      return HostStandardCursor::IBeam;
    case 2:
      return HostStandardCursor::Cross;
    case 4:
      return HostStandardCursor::Wait;
    default:
      return HostStandardCursor::Arrow;
  }
}

// The edge bits add up: 3 is left plus top and 12 right plus bottom, which share one diagonal.
// Opposite edges, such as 5 (left plus right), get the Icon cursor.
HostStandardCursor GrowEdgeCursor(int edge) {
  switch (edge) {
    case 1:
    case 4:
      return HostStandardCursor::SizeWE;
    case 2:
    case 8:
      return HostStandardCursor::SizeNS;
    case 3:
    case 12:
      return HostStandardCursor::SizeNWSE;
    case 6:
    case 9:
      return HostStandardCursor::SizeNESW;
    default:
      return HostStandardCursor::Icon;
  }
}

void BuildCursorPlanes(const Cursor& c, CursorPlanes* planes) {
  int rowBytes = planes->width / 8;
  std::size_t size = std::size_t(rowBytes) * std::size_t(planes->height);
  planes->andPlane.assign(size, 0xFF);
  planes->xorPlane.assign(size, 0x00);
  for (int row = 0; row < 16 && row < planes->height; ++row) {
    for (int b = 0; b < 2 && b < rowBytes; ++b) {
      std::uint8_t data = c.data[row * 2 + b];
      std::uint8_t mask = c.mask[row * 2 + b];
      // For one pixel, mask 1 and data 1 give AND 0, XOR 0 (black); mask 1 and data 0 give AND 0,
      // XOR 1 (white); mask 0 and data 1 give AND 1, XOR 1, which inverts the screen.
      planes->andPlane[std::size_t(row) * std::size_t(rowBytes) + std::size_t(b)] = std::uint8_t(~mask);
      planes->xorPlane[std::size_t(row) * std::size_t(rowBytes) + std::size_t(b)] = std::uint8_t(mask ^ data);
    }
  }
}

void orva_prepare_curseurs() {
  std::int16_t w = 16, h = 16;
  if (TOLKA_HOST_HAS(cursorSize)) theHost->cursorSize(&w, &h);
  if (w < 16) w = 16;
  if (h < 16) h = 16;
  // Rows hold whole bytes: a host width of 20 becomes 16, in step with the 20 / 8 = 2 bytes per
  // row allocated below.
  gCursor.planes.width = std::int16_t(w & ~7);
  gCursor.planes.height = h;
  gCursor.planes.andPlane.assign(std::size_t(w / 8) * std::size_t(h), 0xFF);
  gCursor.planes.xorPlane.assign(std::size_t(w / 8) * std::size_t(h), 0x00);
}

void InitCursor() { SetCursor(&arrow); }

void SetCursor(const Cursor* c) {
  // Records are compared by address, not by content: passing the same pointer again creates no
  // second host cursor.
  if (c == nullptr || c == gCursor.lastSet) return;
  gCursor.lastSet = c;
  gCursor.record = *c;
  HostCursor made = nullptr;
  bool custom = false;
  if (c->hotSpot.h == kStandardCursorMark) {
    if (TOLKA_HOST_HAS(standardCursor)) made = theHost->standardCursor(StandardCursorFor(c->hotSpot.v));
  } else {
    BuildCursorPlanes(*c, &gCursor.planes);
    if (TOLKA_HOST_HAS(createCursor)) {
      HostCursorImage image{gCursor.planes.andPlane.data(), gCursor.planes.xorPlane.data(),
                            gCursor.planes.width,           gCursor.planes.height,
                            FromBigEndian(c->hotSpot.h),    FromBigEndian(c->hotSpot.v)};
      made = theHost->createCursor(&image);
      custom = made != nullptr;
    }
  }
  // The old cursor may still be on screen, so it is only noted here; the update below destroys it
  // after the switch.
  if (gCursor.currentIsCustom && gCursor.current != nullptr && gCursor.current != made) {
    gCursor.toDestroy = gCursor.current;
  }
  if (made != gCursor.current) {
    gCursor.current = made;
    gCursor.currentIsCustom = custom;
    orva_mise_a_jour_curseur();
  }
}

CursHandle GetCursor(SInt16 id) {
  Handle h = GetResource(FourCC("CURS"), id);
  // A record shorter than a cursor would be read (and its hot spot written) past its end.
  if (h == nullptr || *h == nullptr || GetHandleSize(h) < Size(sizeof(Cursor))) return nullptr;
  auto* c = reinterpret_cast<CursHandle>(h);
  // The mark is written into the loaded resource itself, in native byte order, so that SetCursor
  // takes the standard branch for this record. Other ids, 3 included, keep their own image and
  // big-endian hot spot.
  if (id == 0 || id == 1 || id == 2 || id == 4) {
    (*c)->hotSpot.v = id;
    (*c)->hotSpot.h = kStandardCursorMark;
  }
  return c;
}

void HideCursor() {
  if (gCursor.hideLevel == 0) SetHostCursor(nullptr);
  ++gCursor.hideLevel;
  gCursor.visible = false;
}

// Calls nest: after two HideCursor calls the first ShowCursor only lowers the level from 2 to 1,
// and the second brings the cursor back. Surplus calls are ignored, so the level cannot go below
// 0.
void ShowCursor() {
  if (gCursor.hideLevel <= 0) return;
  if (--gCursor.hideLevel == 0) {
    if (gCursor.current != nullptr) SetHostCursor(gCursor.current);
    gCursor.visible = true;
  }
}

void orva_mise_a_jour_curseur() {
  if (gCursor.visible) {
    int edge = 0;
    if (TheShellUiHooks().growEdgeAt != nullptr) edge = TheShellUiHooks().growEdgeAt(orva_position_souris_globale());
    HostCursor c = gCursor.current;
    if (edge != 0 && TOLKA_HOST_HAS(standardCursor)) c = theHost->standardCursor(GrowEdgeCursor(edge));
    SetHostCursor(c);
  }
  // This comes after SetHostCursor so that a visible cursor is replaced before its handle is
  // destroyed. It also runs while the cursor is hidden, when nothing is on screen to replace.
  if (gCursor.toDestroy != nullptr) {
    if (TOLKA_HOST_HAS(destroyCursor)) theHost->destroyCursor(gCursor.toDestroy);
    gCursor.toDestroy = nullptr;
  }
}

void orva_libere_curseurs() {
  SetHostCursor(nullptr);
  if (gCursor.currentIsCustom && gCursor.current != nullptr && TOLKA_HOST_HAS(destroyCursor)) {
    theHost->destroyCursor(gCursor.current);
  }
  if (gCursor.toDestroy != nullptr && TOLKA_HOST_HAS(destroyCursor)) theHost->destroyCursor(gCursor.toDestroy);
  gCursor = CursorState{};
}

int CursorHideLevel() { return gCursor.hideLevel; }
bool CursorVisible() { return gCursor.visible; }
