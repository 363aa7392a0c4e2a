// Showing, hiding, drawing, highlighting, moving and sizing controls. Drawing happens in the
// owner's port inside one drawing bracket; the caller's port comes back afterwards.
#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

// Makes the owner's port current for the life of the object. The old port is saved before SetPort
// runs. The control must have an owner, which callers check first.
struct OwnerPort {
  GrafPtr saved;
  explicit OwnerPort(ControlHandle c) : saved(thePort) { SetPort((*c)->contrlOwner); }
  ~OwnerPort() {
    if (saved) SetPort(saved);
  }
  OwnerPort(const OwnerPort&) = delete;
  OwnerPort& operator=(const OwnerPort&) = delete;
};

// A control without an owner counts as not visible.
bool OwnerVisible(ControlHandle c) { return (*c)->contrlOwner && Peek((*c)->contrlOwner)->visible; }

// Erases the control's rectangle in the dialog face colour and asks for its redrawing.
void EraseAndInvalidate(ControlHandle c) {
  const Rect r = (*c)->contrlRect;
  const SInt32 previous = thePort->bkColor;
  BackColor(GetDialogBackColor());
  {
    // The bracket closes before the old background colour comes back.
    DrawingScope bracket;
    EraseRect(&r);
  }
  BackColor(previous);
  // r is in the owner's local coordinates, so callers must hold an OwnerPort here.
  InvalRect(&r);
}

// The common pattern of MoveControl and SizeControl.
void Reshape(ControlHandle c, const Rect& to) {
  if (!(*c)->contrlOwner) {
    (*c)->contrlRect = to;
    return;
  }
  OwnerPort port(c);
  const bool shown = (*c)->contrlVis != 0;
  // Must run before contrlRect changes, because it erases the rectangle stored in the record.
  if (shown) EraseAndInvalidate(c);
  (*c)->contrlRect = to;
  if (shown) {
    // The new place is drawn at once and needs no update. Moving from 0..20 to 10..30 leaves only
    // 0..10 waiting for one.
    ValidRect(&to);
    orva_dessine_controle(c, 0);
  }
}

}  // namespace

void orva_dessine_controle(ControlHandle c, SInt16 part) {
  if (!c || !*c || !(*c)->contrlVis || !OwnerVisible(c)) return;
  // Destruction runs in reverse: the bracket ends while the owner's port is still current, then
  // the caller's port returns.
  OwnerPort port(c);
  DrawingScope bracket;
  orva_appel_controle(c, drawCntl, part);
}

void Draw1Control(ControlHandle c) { orva_dessine_controle(c, 0); }

void DrawControls(WindowPtr w) {
  if (!w) return;
  for (ControlHandle c = Peek(w)->controlList; c; c = (*c)->nextControl) {
    const Rect r = (*c)->contrlRect;
    // Skips controls outside the visible region; without a visRgn nothing is drawn. Hidden
    // controls are sorted out by orva_dessine_controle.
    if (w->visRgn && RectInRgn(&r, w->visRgn)) orva_dessine_controle(c, 0);
  }
}

void UpdtControl(WindowPtr w, RgnHandle rgn) {
  if (!w || !rgn) return;
  for (ControlHandle c = Peek(w)->controlList; c; c = (*c)->nextControl) {
    const Rect r = (*c)->contrlRect;
    if ((*c)->contrlVis && RectInRgn(&r, rgn)) orva_dessine_controle(c, 0);
  }
}

void HideControl(ControlHandle c) {
  if (!c || !*c || !(*c)->contrlVis) return;
  (*c)->contrlVis = 0;
  // Without an owner there is no port to erase in, so only the flag changes.
  if (!(*c)->contrlOwner) return;
  OwnerPort port(c);
  EraseAndInvalidate(c);
}

void ShowControl(ControlHandle c) {
  if (!c || !*c || (*c)->contrlVis) return;
  (*c)->contrlVis = 255;
  orva_dessine_controle(c, 0);
}

void HiliteControl(ControlHandle c, SInt16 state) {
  if (!c || !*c) return;
  // Only the low byte is kept, so -1 becomes 255, inactive. An unchanged state returns before any
  // redrawing.
  const UInt8 newHilite = UInt8(state);
  if ((*c)->contrlHilite == newHilite) return;
  (*c)->contrlHilite = newHilite;
  orva_dessine_controle(c, 0);
}

void MoveControl(ControlHandle c, SInt16 h, SInt16 v) {
  if (!c || !*c) return;
  const Rect from = (*c)->contrlRect;
  // Rect starts with top, so v comes before h. A control 80 wide and 20 high moved to h 5, v 7
  // gets {7, 5, 27, 85}.
  Rect to{v, h, SInt16(v + (from.bottom - from.top)), SInt16(h + (from.right - from.left))};
  Reshape(c, to);
}

void SizeControl(ControlHandle c, SInt16 w, SInt16 h) {
  if (!c || !*c) return;
  const Rect from = (*c)->contrlRect;
  // The same size again causes no erasing or redrawing.
  if (from.right - from.left == w && from.bottom - from.top == h) return;
  Rect to{from.top, from.left, SInt16(from.top + h), SInt16(from.left + w)};
  Reshape(c, to);
}
