// The event-queue routines, the mouse and the keyboard (the event record, its codes, masks and
// modifier bits are the toolbox's: toolbox_ui/event_record.h).
#pragma once

#include <cstdint>

#include "graphics/geometry.h"
#include "memory_resources/toolbox_types.h"
#include "toolbox_ui/event_record.h"

// A queue element: link, type (4 queued, 0 free), the event. 22 bytes in a 32-bit build.
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct EvQEl {
  EvQEl* qLink;
  SInt16 qType;
  EventRecord evt;
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(sizeof(EvQEl) == 22);
#endif

constexpr int kEventQueueSize = 20;

OSErr PostEvent(SInt16 eventCode, std::intptr_t eventMsg);
bool GetNextEvent(SInt16 eventMask, EventRecord* theEvent);
bool EventAvail(SInt16 eventMask, EventRecord* theEvent);
void FlushEvents(SInt16 whichMask, SInt16 stopMask);

// Pending activation slots, filled by the Window Manager when it highlights or unhighlights a
// window; ForgetPendingWindow clears every slot holding a window that is being disposed of.
void SetPendingActivate(void* window);
void SetPendingDeactivate(void* window);
void ForgetPendingWindow(void* window);
void* PendingActivate();

// The remembered resource file shared by the accessory-dialog router, SystemClick and SystemEdit
// (-1 when none).
extern short gRememberedResFile;
// Makes the system resource file current, remembering the current one, unless one is remembered.
void orva_memorise_fichier_ressource();
// Makes the remembered file current again and forgets it.
void orva_restaure_fichier_ressource();

void SystemClick(const EventRecord* event, void* window);

// Mouse and keyboard queries.
SInt16 Button();
bool StillDown();
// Global toolbox position of the mouse (client position plus scroll offsets; the menu bar band
// does not scroll vertically).
Point orva_position_souris_globale();
// The mouse in the current port's coordinates (the global position through GlobalToLocal; global
// when there is no current port).
void GetMouse(Point* mouseLoc);
using KeyMap = UInt32[4];
void GetKeys(KeyMap theKeys);
bool orva_attend_double_clic();

// Which source gives the where field of posted events (installed by InitGraf).
using MousePositionSource = Point (*)();
MousePositionSource SetMousePositionSource(MousePositionSource source);
// The where field of an event built now (through the installed source).
Point orva_position_evenement();

// Modifier bits of the moment (keys from the host, activeFlag set, btnState from the buttons).
SInt16 orva_modificateurs();

// Empties the queue and the pending slots and resets the input state (tests, restart).
void ResetEventState();
