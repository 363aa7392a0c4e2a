// PaletteDisplay: squares of every palette colour, shifted by one at each pass until a click,
// then the screen drawn again from nothing.
#include "toolbox_ui/speed_test/palette_display.h"

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/palette.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/port_scope.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/speed_test/speed_test.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

// What the display changes in the port it draws in.
struct PortColours {
  PenState pen;
  SInt32 fgColor, bkColor, fgIndex, bkIndex;
  Pattern bkPat;
};

PortColours Save(GrafPtr port) {
  PortColours c;
  GetPenState(&c.pen);
  c.fgColor = port->fgColor;
  c.bkColor = port->bkColor;
  c.fgIndex = port->fgIndex;
  c.bkIndex = port->bkIndex;
  c.bkPat = port->bkPat;
  return c;
}

void Restore(GrafPtr port, const PortColours& c) {
  PortScope scope(port);
  SetPenState(&c.pen);
  port->fgColor = c.fgColor;
  port->bkColor = c.bkColor;
  port->fgIndex = c.fgIndex;
  port->bkIndex = c.bkIndex;
  port->bkPat = c.bkPat;
}

SInt16 TableSize() {
  if (screenColorTable == nullptr || *screenColorTable == nullptr) return 0;
  const SInt16 size = (*screenColorTable)->ctSize;
  return size < 0 ? 0 : (size > 256 ? 256 : size);
}

}  // namespace

void orva_passe_palette(SInt16 start) {
  const SInt16 size = TableSize();
  if (size == 0) return;
  const SInt16 width = SInt16(screenBits.bounds.right - screenBits.bounds.left);
  const SInt16 height = SInt16(screenBits.bounds.bottom - screenBits.bounds.top);
  // One bracket for the pass: the squares reach the window in one copy instead of 4800.
  DrawingScope bracket;
  SInt16 k = SInt16(start % size);
  for (SInt16 v = 0; v < height; v = SInt16(v + kPaletteSquareSize)) {
    for (SInt16 h = 0; h < width; h = SInt16(h + kPaletteSquareSize)) {
      if (++k >= size) k = 0;
      RGBForeColor(&(*screenColorTable)->ctTable[k].rgb);
      const Rect square{v, h, SInt16(v + kPaletteSquareSize), SInt16(h + kPaletteSquareSize)};
      PaintRect(&square);
    }
  }
}

void PaletteDisplay() {
  while (toolbox_events::Button() != 0) {
  }
  DiagnosticCursorHooks& cursor = TheDiagnosticCursorHooks();
  if (cursor.hideCursor != nullptr) cursor.hideCursor();
  GrafPtr port;
  GetPort(&port);
  const PortColours saved = Save(port);
  PenNormal();
  BackColor(blackColor);
  EraseRgn(port->visRgn);

  const SInt16 size = TableSize();
  SInt16 start = 0;
  do {
    orva_passe_palette(start);
    // The start stays an index of the table, however long the display runs.
    start = SInt16(size == 0 ? 0 : (start + 1) % size);
  } while (toolbox_events::Button() == 0);

  if (WMgrPort != nullptr) {
    SetPort(WMgrPort);
    const Rect screen = screenBits.bounds;
    {
      ClipScope clip;
      if (clip.ok()) {
        ClipRect(&screen);
        EraseRect(&screen);
      }
    }
    if (cursor.showCursor != nullptr) cursor.showCursor();
    orva_redessine_tout();
    if (MenuList != nullptr) DrawMenuBar();
  } else if (cursor.showCursor != nullptr) {
    cursor.showCursor();
  }
  // Last, so that the redraw (which may use the same port) does not undo it.
  Restore(port, saved);
  SetPort(port);
}
