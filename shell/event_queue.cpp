// The fixed 20-element event queue, the pending activation slots, and the event search shared by
// GetNextEvent and EventAvail.
#include <cstring>

#include "memory_resources/resource_manager.h"
#include "platform/ticks.h"
#include "shell/events.h"
#include "shell/idle_wait.h"
#include "shell/periodic_tasks.h"
#include "shell/shell_state.h"
#include "shell/ui_hooks.h"

namespace {

constexpr SInt16 kQueued = 4;

// The elements array is only storage; the order of events is the qLink chain from head (oldest) to
// tail (newest). head and tail are both null when the queue is empty, and a slot is free whenever
// its qType is not kQueued.
struct EventQueue {
  EvQEl elements[kEventQueueSize] = {};
  EvQEl* head = nullptr;
  EvQEl* tail = nullptr;
};

EventQueue gQueue;
// Each slot holds one window, so a later call replaces an earlier one that has not been delivered.
// These activations take no queue element and cannot be lost when the queue is full.
void* gPendingActivate = nullptr;
void* gPendingDeactivate = nullptr;

bool InMask(SInt16 code, SInt16 mask) {
  if (code < 0 || code > 15) return false;
  // Event code n is bit n, so code 3 tests the value 8. The unsigned cast keeps bit 15 usable
  // although the mask is a signed 16-bit value.
  return (UInt16(mask) & (1u << code)) != 0;
}

// The chain has single links, so it is walked from the head to find the predecessor. qType is left
// alone: a caller that frees the slot must set it to 0 itself.
void Unlink(EvQEl* element) {
  EvQEl* previous = nullptr;
  for (EvQEl* e = gQueue.head; e != nullptr; previous = e, e = e->qLink) {
    if (e != element) continue;
    if (previous != nullptr) {
      previous->qLink = e->qLink;
    } else {
      gQueue.head = e->qLink;
    }
    if (gQueue.tail == e) gQueue.tail = previous;
    e->qLink = nullptr;
    return;
  }
}

void BuildEvent(EventRecord* event, SInt16 what, std::intptr_t message) {
  event->what = what;
  event->message = message;
  event->when = TickCount();
  event->where = orva_position_evenement();
  event->modifiers = orva_modificateurs();
}

// Where the found event came from.
struct Found {
  EventRecord event;
  EvQEl* element = nullptr;
};

// Looks without removing anything. The order is the pending deactivation, the pending activation,
// queued deactivations, queued activations, other queued events oldest first, then a window
// needing an update, and last a null event. element stays null for an event built here, which
// tells GetNextEvent that there is nothing to unlink.
Found FindEvent(SInt16 mask) {
  Found found;
  if ((mask & activMask) != 0) {
    if (gPendingDeactivate != nullptr) {
      BuildEvent(&found.event, activateEvt, reinterpret_cast<std::intptr_t>(gPendingDeactivate));
      // orva_modificateurs reports activeFlag as set, so a deactivation has to clear it.
      found.event.modifiers &= ~activeFlag;
      return found;
    }
    if (gPendingActivate != nullptr) {
      BuildEvent(&found.event, activateEvt, reinterpret_cast<std::intptr_t>(gPendingActivate));
      found.event.modifiers |= activeFlag;
      return found;
    }
    // Queued deactivations before queued activations.
    EvQEl* firstActivate = nullptr;
    for (EvQEl* e = gQueue.head; e != nullptr; e = e->qLink) {
      if (e->evt.what != activateEvt) continue;
      if ((e->evt.modifiers & activeFlag) == 0) {
        found.event = e->evt;
        found.element = e;
        return found;
      }
      if (firstActivate == nullptr) firstActivate = e;
    }
    if (firstActivate != nullptr) {
      found.event = firstActivate->evt;
      found.element = firstActivate;
      return found;
    }
  }
  for (EvQEl* e = gQueue.head; e != nullptr; e = e->qLink) {
    if (InMask(e->evt.what, mask)) {
      found.event = e->evt;
      found.element = e;
      return found;
    }
  }
  if ((mask & updateMask) != 0 && TheShellUiHooks().windowNeedingUpdate != nullptr) {
    if (void* window = TheShellUiHooks().windowNeedingUpdate()) {
      BuildEvent(&found.event, updateEvt, reinterpret_cast<std::intptr_t>(window));
      return found;
    }
  }
  BuildEvent(&found.event, nullEvent, 0);
  return found;
}

// The accessory-dialog router: true when the event went to one of the layer's own dialogs.
bool RouteToAccessory(const EventRecord& event) {
  ShellUiHooks& hooks = TheShellUiHooks();
  void* target = nullptr;
  bool isKey = event.what == keyDown || event.what == keyUp || event.what == autoKey;
  if (isKey) {
    // Key events carry no window in their message, so the front window stands in; update and
    // activate events name theirs.
    target = hooks.frontWindow != nullptr ? hooks.frontWindow() : nullptr;
  } else if (event.what == updateEvt || event.what == activateEvt) {
    target = reinterpret_cast<void*>(event.message);
  } else {
    return false;
  }
  // A negative refCon is what marks a window as one of the layer's dialogs; other windows leave
  // the event to the application.
  if (target == nullptr || hooks.windowRefCon == nullptr || hooks.windowRefCon(target) >= 0) return false;
  // Command-key combinations go to the application even when such a dialog is in front.
  if (isKey && (event.modifiers & cmdKey) != 0) return false;
  // The dialog hooks run with the system resource file current; the matching restore below must
  // follow on every path.
  orva_memorise_fichier_ressource();
  if (isKey) {
    if (hooks.dialogEvent != nullptr) hooks.dialogEvent(&event, target);
  } else if (event.what == updateEvt) {
    if (hooks.dialogUpdate != nullptr) hooks.dialogUpdate(target);
  } else if (hooks.dialogActivate != nullptr) {
    hooks.dialogActivate(&event, (event.modifiers & activeFlag) != 0);
  }
  orva_restaure_fichier_ressource();
  return true;
}

}  // namespace

short gRememberedResFile = -1;

void orva_memorise_fichier_ressource() {
  // The first caller wins: a nested call would otherwise remember the system file and lose the
  // application's.
  if (gRememberedResFile != -1) return;
  gRememberedResFile = CurResFile();
  UseResFile(orva_fichier_systeme());
}

void orva_restaure_fichier_ressource() {
  if (gRememberedResFile == -1) return;
  UseResFile(gRememberedResFile);
  gRememberedResFile = -1;
}

OSErr PostEvent(SInt16 eventCode, std::intptr_t eventMsg) {
  // Only the low 7 bits count, so 0x83 is posted as code 3.
  SInt16 code = eventCode & 0x7F;
  // Codes 16 and above have no mask bit: treated as not enabled.
  if (!InMask(code, SInt16(kSystemEventMask))) return evtNotEnb;
  QueueChangeGuard guard;
  EvQEl* element = nullptr;
  for (EvQEl& e : gQueue.elements) {
    if (e.qType != kQueued) {
      element = &e;
      break;
    }
  }
  if (element == nullptr) {
    element = gQueue.head;  // full: the oldest event is lost
    // With all 20 slots queued, the head is unlinked and its slot goes back in at the tail for the
    // new event.
    Unlink(element);
  }
  element->qType = kQueued;
  element->qLink = nullptr;
  if (gQueue.tail != nullptr) {
    gQueue.tail->qLink = element;
  } else {
    gQueue.head = element;
  }
  gQueue.tail = element;
  // Time, mouse position and modifiers are those of posting, not of the later retrieval.
  BuildEvent(&element->evt, code, eventMsg);
  orva_reveille_attente();  // posted from another thread: the waiting loop takes it now
  return noErr;
}

bool EventAvail(SInt16 eventMask, EventRecord* theEvent) {
  Found found = FindEvent(eventMask);
  if (theEvent != nullptr) *theEvent = found.event;
  return found.event.what != nullEvent;
}

// Processes a host message first, so that input it posts can be found at once. The idle wait is
// reached only when no message was handled and the search gave a null event.
bool GetNextEvent(SInt16 eventMask, EventRecord* theEvent) {
  bool pumped = orva_traite_message();
  for (;;) {
    Found found = FindEvent(eventMask);
    if (found.element != nullptr) {
      QueueChangeGuard guard;
      Unlink(found.element);
      found.element->qType = 0;
    }
    if (found.event.what == activateEvt) {
      if ((found.event.modifiers & activeFlag) != 0) {
        // Cleared before routing, because a routed event restarts the search and would otherwise
        // find the same pending window again.
        if (reinterpret_cast<void*>(found.event.message) == gPendingActivate) gPendingActivate = nullptr;
      } else if (reinterpret_cast<void*>(found.event.message) == gPendingDeactivate) {
        gPendingDeactivate = nullptr;
      }
    }
    if (RouteToAccessory(found.event)) continue;
    if (theEvent != nullptr) *theEvent = found.event;
    if (found.event.what == nullEvent && !pumped) orva_attente_inactive();
    return found.event.what != nullEvent;
  }
}

void FlushEvents(SInt16 whichMask, SInt16 stopMask) {
  QueueChangeGuard guard;
  EvQEl* e = gQueue.head;
  while (e != nullptr) {
    // Unlink clears qLink, so the successor has to be read first.
    EvQEl* next = e->qLink;
    // The stop test precedes the removal: an event in both masks ends the flush and stays queued,
    // with everything behind it. A stopMask of 0 scans the whole queue.
    if (InMask(e->evt.what, stopMask)) break;
    if (InMask(e->evt.what, whichMask)) {
      Unlink(e);
      e->qType = 0;
    }
    e = next;
  }
}

void SetPendingActivate(void* window) { gPendingActivate = window; }
void SetPendingDeactivate(void* window) { gPendingDeactivate = window; }
void ForgetPendingWindow(void* window) {
  if (gPendingActivate == window) gPendingActivate = nullptr;
  if (gPendingDeactivate == window) gPendingDeactivate = nullptr;
}
void* PendingActivate() { return gPendingActivate; }

void ResetEventState() {
  QueueChangeGuard guard;
  // Zeroed elements have qType 0, which makes all the slots free.
  std::memset(static_cast<void*>(gQueue.elements), 0, sizeof gQueue.elements);
  gQueue.head = gQueue.tail = nullptr;
  gPendingActivate = gPendingDeactivate = nullptr;
  gRememberedResFile = -1;
  ResetInputState();
}
