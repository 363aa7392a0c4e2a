// What the copy to the window needs from the shell and the managers above the graphics layer:
// the scroll position of the virtual screen, the bottom of the menu bar (which does not scroll
// vertically), and the full repaint that a resize asks for. The copy itself goes through the
// pixel-buffer service (CopyToWindow). Without a surface the screen does not scroll and there is
// no menu bar band.
#pragma once

#include "graphics/geometry.h"

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;
  virtual Point ScrollPosition() = 0;  // h, v of the main window's scroll
  virtual SInt16 MenuBarBottom() = 0;
  // Returns and clears the flag the shell sets after a resize.
  virtual bool TakeFullRepaintRequest() = 0;
  // Empties the pending-update region and draws every window and the menu bar again.
  virtual void RedrawEverything() = 0;
};

// Installs the surface (null: none). Returns the previous one.
WindowSurface* SetWindowSurface(WindowSurface* surface);
WindowSurface* TheWindowSurface();
