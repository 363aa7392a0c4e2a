// TrackGoAway: the close, minimize and control-menu boxes of a frame, and a minimized window's icon.
#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/rect_math.h"
#include "toolbox_ui/controls/control_menu.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/windows/frame_geometry.h"
#include "toolbox_ui/windows/frame_routines.h"
#include "toolbox_ui/windows/minimize.h"
#include "toolbox_ui/windows/window_internal.h"

namespace {

// Tracks a press on a caption button: drawn pressed while the mouse is inside. True when released inside.
bool TrackButton(WindowPeek w, CaptionButton button, const Rect& r) {
  bool pressed = false;
  auto show = [&](bool on) {
    // Redraws only when the mouse crosses the edge of the box, not on every pass of the loop.
    if (on == pressed) return;
    pressed = on;
    DrawingScope bracket;
    orva_dessine_bouton_legende(w, button, on);
  };
  show(true);
  while (toolbox_events::StillDown()) show(PtInRect(toolbox_events::MouseGlobal(), &r));
  // The position is read once more after release, and this reading decides the result. The button
  // returns to its normal look before the caller acts.
  const bool inside = PtInRect(toolbox_events::MouseGlobal(), &r);
  show(false);
  return inside;
}

}  // namespace

// True asks the caller to close the window. Minimizing and restoring are carried out here and
// return false.
bool TrackGoAway(WindowPtr window, Point where) {
  WindowPeek w = Peek(window);
  if (w == nullptr) return false;
  if (w->spareFlag & kMinimized) {
    // A double click restores the icon. Otherwise a button still held starts a drag, and one
    // already released selects the icon and opens its control menu.
    if (PtInRgn(where, w->strucRgn) && toolbox_events::WaitDoubleClick()) {
      orva_restaure_fenetre(window);
      return false;
    }
    if (toolbox_events::StillDown()) {
      SelectWindow(window);
      DragWindow(window, where, &screenBits.bounds);
      return false;
    }
    SelectWindow(window);
    return orva_menu_controle(w) == 4;
  }
  const Rect c = GlobalPortRect(w);
  // A right press skips the minimize and close boxes and goes straight to the control menu.
  const bool rightButton = (toolbox_events::Button() & 2) != 0;
  const Rect minimize = FrameMinimizeBox(c), close = FrameCloseBox(c);
  if (!rightButton && (w->spareFlag & kZoomable) && PtInRect(where, &minimize)) {
    if (TrackButton(w, CaptionButton::Minimize, minimize)) orva_minimise_fenetre(window);
    return false;
  }
  if (!rightButton && w->goAwayFlag && PtInRect(where, &close)) return TrackButton(w, CaptionButton::Close, close);
  {
    DrawingScope bracket;
    // Toggles the control-menu box to its pressed look; the matching call below toggles it back.
    orva_dessine_cadre_visible(w, wDrawGoAway);
  }
  bool result;
  // A left double click on the control-menu box closes without opening the menu.
  if (!rightButton && toolbox_events::WaitDoubleClick())
    result = true;
  else
    result = orva_menu_controle(w) == 4;
  // By now the window may be hidden or minimized, and then there is no box on screen to redraw.
  if (w->visible && !(w->spareFlag & kMinimized)) {
    DrawingScope bracket;
    orva_dessine_cadre_visible(w, wDrawGoAway);
  }
  return result;
}
