// The one Win32 window of the layer: class "FenMac", title "Tolka", scroll bars over the virtual
// screen, and the window procedure that turns messages into the layer's callbacks.
#pragma once

#include "shell/win32/win32.h"

#include <cstdint>

#include "graphics/geometry.h"
#include "platform/host.h"

// Registers the class, creates and shows the window; content: the saved content rectangle in
// screen coordinates, or null for the default place. Writes the client rectangle (0, 0, height,
// width).
bool Win32CreateMainWindow(const HostRect* content, HostRect* clientOut);
void Win32DestroyMainWindow();
bool Win32MainWindowFrame(HostRect* frameOut);
bool Win32DesktopRect(HostRect* out);
// PeekMessage / TranslateMessage / DispatchMessage of at most one message; WM_QUIT ends the program.
bool Win32PumpOneMessage();
// The wait of the event code: until a message is queued, Win32WakeWait or the timeout.
void Win32WaitForMessage(std::uint32_t timeoutMs);
void Win32WakeWait();

LRESULT CALLBACK orva_proc_fenetre(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The resize routine for a client area of w x h pixels.
void orva_redimensionne(int width, int height);
// One scroll step of d pixels on bar SB_HORZ or SB_VERT, clipped to the bar's range.
void orva_defile(int bar, int d);

// The single-instance search: sends the registered message (wParam 1) to the first top-level
// window titled exactly "Tolka"; true when one was found.
bool orva_cherche_autre_instance();
