// SystemClick: mouse-downs that the application passes on for the layer's own windows and the
// desktop.
#include "memory_resources/resource_manager.h"
#include "shell/events.h"
#include "shell/ui_hooks.h"

namespace {
constexpr SInt16 wInContent = 1;
constexpr SInt16 wInDrag = 2;
constexpr SInt16 wInGoAway = 4;
}  // namespace

void SystemClick(const EventRecord* event, void* window) {
  if (event == nullptr) return;
  ShellUiHooks& hooks = TheShellUiHooks();
  orva_memorise_fichier_ressource();
  SInt16 part = 0;
  if (window != nullptr && hooks.windowHit != nullptr) part = hooks.windowHit(window, event->where);
  if (part == wInContent) {
    void* front = hooks.frontWindow != nullptr ? hooks.frontWindow() : nullptr;
    if (window != front && hooks.selectWindow != nullptr) hooks.selectWindow(window);
    if (hooks.dialogEvent != nullptr) hooks.dialogEvent(event, window);
  } else if (part == wInDrag) {
    if (hooks.dragWindow != nullptr) hooks.dragWindow(window, event->where);
  } else if (part == wInGoAway) {
    if (hooks.trackGoAway != nullptr) hooks.trackGoAway(window, event->where);
  } else if ((Button() & 2) != 0) {
    // A right click anywhere else opens the layer's settings menu.
    if (hooks.settingsMenu != nullptr) hooks.settingsMenu();
  }
  orva_restaure_fichier_ressource();
}
