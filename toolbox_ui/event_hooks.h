// How the toolbox reaches the event manager. The event queue and the mouse belong to the shell,
// which sits above this library, so the shell's connection (shell/toolbox_connection.h) or a test
// fills these routines when the layer starts; this header needs no library of its own. Until a routine is installed
// the fallback beside it holds, which ends every tracking loop at once.
#pragma once

#include <cstdint>

#include "graphics/geometry.h"
#include "memory_resources/toolbox_types.h"
#include "toolbox_ui/event_record.h"

struct ToolboxEventHooks {
  // Button(): bit 0 left, bit 1 right button down (pumps one host message). Null: 0.
  SInt16 (*button)() = nullptr;
  // StillDown(): a button is down and no mouseUp is queued. Null: false.
  bool (*stillDown)() = nullptr;
  // The mouse in global toolbox coordinates. Null: (0, 0).
  Point (*mouseGlobal)() = nullptr;
  // orva_attend_double_clic(). Null: false.
  bool (*waitDoubleClick)() = nullptr;
  // PostEvent, EventAvail, GetNextEvent, FlushEvents. Null: nothing posted / no event.
  OSErr (*postEvent)(SInt16 eventCode, std::intptr_t eventMsg) = nullptr;
  bool (*eventAvail)(SInt16 eventMask, EventRecord* theEvent) = nullptr;
  bool (*getNextEvent)(SInt16 eventMask, EventRecord* theEvent) = nullptr;
  void (*flushEvents)(SInt16 whichMask, SInt16 stopMask) = nullptr;
  // Modifier bits of the moment (cmdKey is Ctrl). Null: 0.
  SInt16 (*modifiers)() = nullptr;
  // TickCount(). Null: 0.
  std::int32_t (*tickCount)() = nullptr;
  // The pending activation slots the event code turns into activate events. Null: none kept.
  void (*setPendingActivate)(void* window) = nullptr;
  void (*setPendingDeactivate)(void* window) = nullptr;
  void (*forgetPendingWindow)(void* window) = nullptr;
  // Posts a mouseDown and a mouseUp at a global point with the mouse position saved and restored
  // around them; nothing when the point lies in the menu bar band of the main window. Null: nothing.
  void (*postClickAt)(Point global) = nullptr;
};

inline ToolboxEventHooks& TheToolboxEventHooks() {
  static ToolboxEventHooks hooks;
  return hooks;
}

// Calls with their fallbacks, for the toolbox's own code.
namespace toolbox_events {
inline SInt16 Button() {
  auto f = TheToolboxEventHooks().button;
  return f ? f() : 0;
}
inline bool StillDown() {
  auto f = TheToolboxEventHooks().stillDown;
  return f ? f() : false;
}
inline Point MouseGlobal() {
  auto f = TheToolboxEventHooks().mouseGlobal;
  return f ? f() : Point{0, 0};
}
inline bool WaitDoubleClick() {
  auto f = TheToolboxEventHooks().waitDoubleClick;
  return f ? f() : false;
}
inline SInt16 Modifiers() {
  auto f = TheToolboxEventHooks().modifiers;
  return f ? f() : 0;
}
inline std::int32_t Ticks() {
  auto f = TheToolboxEventHooks().tickCount;
  return f ? f() : 0;
}
inline OSErr Post(SInt16 code, std::intptr_t msg) {
  auto f = TheToolboxEventHooks().postEvent;
  return f ? f(code, msg) : OSErr(1);
}
inline bool Avail(SInt16 mask, EventRecord* e) {
  auto f = TheToolboxEventHooks().eventAvail;
  if (f) return f(mask, e);
  *e = EventRecord{};
  return false;
}
inline bool Next(SInt16 mask, EventRecord* e) {
  auto f = TheToolboxEventHooks().getNextEvent;
  if (f) return f(mask, e);
  *e = EventRecord{};
  return false;
}
inline void Flush(SInt16 which, SInt16 stop) {
  if (auto f = TheToolboxEventHooks().flushEvents) f(which, stop);
}
inline void PendingActivate(void* w) {
  if (auto f = TheToolboxEventHooks().setPendingActivate) f(w);
}
inline void PendingDeactivate(void* w) {
  if (auto f = TheToolboxEventHooks().setPendingDeactivate) f(w);
}
inline void ForgetPending(void* w) {
  if (auto f = TheToolboxEventHooks().forgetPendingWindow) f(w);
}
inline void PostClickAt(Point p) {
  if (auto f = TheToolboxEventHooks().postClickAt) f(p);
}
}  // namespace toolbox_events
