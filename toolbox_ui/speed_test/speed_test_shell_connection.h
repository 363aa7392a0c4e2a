// Joins the speed test and the palette display to the shell: the click that opens the layer's
// settings menu runs the palette display with Ctrl and Shift held, the speed test with Ctrl
// alone, and then waits until the button is released; without Ctrl it goes on to the settings
// menu installed before. Header-only, like the other connections: the calls resolve in the
// program, which links the shell and the toolbox.
#pragma once

#include "shell/cursors.h"
#include "shell/events.h"
#include "shell/ui_hooks.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/speed_test/palette_display.h"
#include "toolbox_ui/speed_test/speed_test.h"

// The settings-menu hook found when the diagnostics were installed.
inline void (*gSettingsMenuBeforeDiagnostics)() = nullptr;

inline void orva_clic_reglages_diagnostics() {
  EventRecord next;
  toolbox_events::Avail(everyEvent, &next);
  if ((next.modifiers & cmdKey) != 0) {
    if ((next.modifiers & shiftKey) != 0)
      PaletteDisplay();
    else
      SpeedTest();
    while (toolbox_events::Button() != 0) {
    }
    return;
  }
  if (gSettingsMenuBeforeDiagnostics != nullptr) gSettingsMenuBeforeDiagnostics();
}

// Call after the settings menu's own hook is installed (InstallSettingsMenuHook) and with the
// toolbox's event hooks in place (InstallToolboxEventHooks); calling again keeps the menu found
// the first time.
inline void InstallDiagnosticHooks() {
  DiagnosticCursorHooks& cursor = TheDiagnosticCursorHooks();
  cursor.hideCursor = HideCursor;
  cursor.showCursor = ShowCursor;
  ShellUiHooks& h = TheShellUiHooks();
  if (h.settingsMenu != orva_clic_reglages_diagnostics) {
    gSettingsMenuBeforeDiagnostics = h.settingsMenu;
    h.settingsMenu = orva_clic_reglages_diagnostics;
  }
}
