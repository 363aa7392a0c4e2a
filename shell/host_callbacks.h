// What a host calls back into the layer: the portable half of the window procedure. The host
// translates its own messages into these calls (on Windows one for one from the message table);
// they run on the user-interface thread, normally from inside HostInterface::pumpOneMessage.
// Coordinates are client coordinates of the main window in virtual-screen pixels.
#pragma once

#include <cstdint>

#include "graphics/geometry.h"

// Mouse buttons for ShellMouseButton and the held-buttons bit set of ShellMouseMoved.
constexpr int kShellLeftButton = 0;   // bit 0 of the button-state byte
constexpr int kShellRightButton = 1;  // bit 1

// WM_LBUTTONDOWN / UP, WM_RBUTTONDOWN / UP.
void ShellMouseButton(int button, bool down, std::int16_t x, std::int16_t y);
// WM_MOUSEMOVE: the new position, then the buttons held (bit 0 left, bit 1 right); posts
// mouseDown / mouseUp for a button whose state differs from the layer's, updates the cursor.
void ShellMouseMoved(std::int16_t x, std::int16_t y, unsigned buttonsHeld);
// WM_KEYDOWN / WM_KEYUP with a Windows virtual-key code (other hosts map their keys to these).
void ShellKeyDown(unsigned virtualKey);
void ShellKeyUp(unsigned virtualKey);
// WM_CHAR with a code-page-1252 character (Ctrl+letter arrives as 1..26, as Windows gives it).
void ShellCharacter(std::uint8_t character);
// WM_SYSCHAR: Alt with a character, the menu shortcut.
void ShellMenuShortcut(std::uint8_t character);

// WM_ACTIVATE: 0 inactive (hand the private scrap over to the clipboard), 1 active (re-read the
// settings, take the clipboard over), 2 click-active (nothing).
void ShellActivated(int state);

// WM_PAINT: the update rectangle (client coordinates, toolbox Rect); the layer copies it from the
// screen buffer through HostInterface::present. Sets the painted flag.
void ShellPaint(const Rect& update);
// Read and cleared by the menu tracking loop.
extern bool gShellPainted;
// Set when a resize redrew the desktop; the graphics copy to the window reads and clears it.
extern bool gShellDesktopRedrawn;

// The resize routine's inputs and outputs. The host decides how the client area maps to the
// virtual screen (scroll bars on Windows, following the window elsewhere):
//  - ShellNeededScreenSize: the size the virtual screen must have at least (every toolbox
//    window's structure box, and at least 640 x 450).
//  - ShellScreenResized: the new virtual screen rectangle (0, 0, height, width); the layer sets
//    up the screen buffer for it and redraws the desktop and windows. Scroll offsets go to 0.
void ShellNeededScreenSize(std::int16_t* width, std::int16_t* height);
//  - ShellDefaultScreenSize: the client size a main window opens with when none was saved: the
//    minimum screen widened by the window frame, so that a document window as wide as the
//    minimum screen (the game's) shows whole, frame and close box included.
void ShellDefaultScreenSize(std::int16_t* width, std::int16_t* height);
void ShellScreenResized(std::int16_t width, std::int16_t height);
// Scroll position of the visible part inside the virtual screen (Windows scroll bars).
void ShellSetScrollOffsets(std::int16_t horizontal, std::int16_t vertical);
void ShellScrollOffsets(std::int16_t* horizontal, std::int16_t* vertical);

// WM_CLOSE and WM_QUERYENDSESSION: the application's close hook; true lets the program end.
bool ShellCloseRequested();
// WM_DESTROY: sets the quit flag; the next pump ends the program through the exit routines.
void ShellWindowDestroyed();
// WM_QUIT reached the layer: ExitToShell.
[[noreturn]] void ShellQuitMessage();
