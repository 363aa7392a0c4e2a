// The shell's process-wide state of the main window and its routines (the portable half of the
// window procedure lives in host_callbacks.h).
#pragma once

#include <cstdint>

#include "graphics/geometry.h"

// The quit flag: set when the main window is destroyed; the next pump ends the program.
extern bool gShellQuitFlag;
// Non-zero while a system-error box is open.
extern std::int16_t gShellAlertGuard;

// Pumps at most one host message; afterwards, when the quit flag is set, ends the program
// through the standard exit path with status 0. Returns true when a message was taken.
bool orva_traite_message();
// Creates the main window (the screen driver's open entry); on success the client rectangle.
bool orva_cree_fenetre(Rect* client);
// Saves the window area and usage statistics, then destroys the main window.
void orva_ferme_fenetre();
// Ends the program through the standard exit path with status 0 (exit routines run).
[[noreturn]] void ExitToShell();
// True once the screen buffer exists and the screen port's rectangle is not empty: only then is
// there anything to copy to the window or to redraw after a resize.
bool ScreenPortOpen();

// Input state kept by the window procedure.
struct ShellInputState {
  std::int16_t mouseV = 0;  // client coordinates
  std::int16_t mouseH = 0;
  std::uint8_t buttons = 0;  // bit 0 left, bit 1 right
  bool controlDown = false;
};
ShellInputState& TheShellInputState();
void ResetInputState();
