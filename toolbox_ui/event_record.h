// The toolbox event record, event codes, masks and modifier bits. The toolbox reads events
// through toolbox_ui/event_hooks.h; the queue itself is the shell's (shell/events.h).
#pragma once

#include <cstdint>

#include "graphics/geometry.h"
#include "memory_resources/toolbox_types.h"

constexpr SInt16 nullEvent = 0;
constexpr SInt16 mouseDown = 1;
constexpr SInt16 mouseUp = 2;
constexpr SInt16 keyDown = 3;
constexpr SInt16 keyUp = 4;
constexpr SInt16 autoKey = 5;
constexpr SInt16 updateEvt = 6;
constexpr SInt16 activateEvt = 8;

constexpr SInt16 mDownMask = 2;
constexpr SInt16 mUpMask = 4;
constexpr SInt16 keyDownMask = 8;
constexpr SInt16 keyUpMask = 16;
constexpr SInt16 autoKeyMask = 32;
constexpr SInt16 updateMask = 64;
constexpr SInt16 activMask = 256;
constexpr SInt16 everyEvent = -1;

// Modifier bits. btnState is set while a button is held (the opposite of the classic sense).
constexpr SInt16 activeFlag = 1;
constexpr SInt16 btnState = 128;
constexpr SInt16 cmdKey = 256;
constexpr SInt16 shiftKey = 512;
constexpr SInt16 optionKey = 2048;

constexpr OSErr evtNotEnb = 1;

// The system event mask: every event but keyUp.
constexpr UInt16 kSystemEventMask = 0xFFEF;

// message is wide enough for a WindowPtr (update and activate events); 16 bytes in a 32-bit build.
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct EventRecord {
  SInt16 what;
  std::intptr_t message;
  SInt32 when;
  Point where;
  SInt16 modifiers;
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(sizeof(EventRecord) == 16);
#endif

// The Desk Manager's periodic call, made by the layer's modal loops (ModalDialog, and Alert through
// it; MenuSelect while a menu is down) and by the program's own event loop. The layer has no desk
// accessories to serve there; a program may install one routine of its own instead, for work that
// must go on while a modal loop holds the events. It runs on the user-interface thread between two
// events, so it may draw into its own windows, but must not open or close any: the loop around it
// does not expect the window list to change.
using SystemTaskProcPtr = void (*)();
inline SystemTaskProcPtr& orva_tache_systeme() {
  static SystemTaskProcPtr proc = nullptr;
  return proc;
}
inline void SystemTask() {
  if (SystemTaskProcPtr proc = orva_tache_systeme()) proc();
}
