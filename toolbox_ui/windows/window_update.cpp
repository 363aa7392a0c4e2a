// Update regions: what the application must redraw, and the bracket it redraws in.
#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "toolbox_ui/windows/window_internal.h"

namespace {
// Holds the window's visRgn between BeginUpdate and EndUpdate. It is allocated on first use and
// then reused for every window.
RgnHandle gSavedVisRgn = nullptr;  // updates do not nest

// Matches by the port's address, so the result is null when thePort is not the port of a listed
// window; InvalRgn and ValidRgn then do nothing.
WindowPeek CurrentWindow() {
  for (WindowPeek w = WindowList; w; w = w->nextWindow)
    if (&w->port == thePort) return w;
  return nullptr;
}

// The local region made global and cut to the content and the screen, in `out`.
bool ToUpdateArea(WindowPeek w, RgnHandle local, RgnHandle out) {
  CopyRgn(local, out);
  // Local to global subtracts the bounds origin: with bounds.left at -100, local x 10 becomes 110.
  OffsetRgn(out, SInt16(-w->port.portBits.bounds.left), SInt16(-w->port.portBits.bounds.top));
  SectRgn(out, w->contRgn, out);
  ScratchRgn screen;
  if (!screen) return false;
  RectRgn(screen, &screenBits.bounds);
  SectRgn(out, screen, out);
  return true;
}
}  // namespace

void BeginUpdate(WindowPtr window) {
  WindowPeek w = Peek(window);
  if (w == nullptr) return;
  // Comes before the allocation that can fail, so the EndDrawing in EndUpdate has its partner even
  // on that early return.
  BeginDrawing();
  if (gSavedVisRgn == nullptr) gSavedVisRgn = NewRgn();
  if (gSavedVisRgn == nullptr) return;
  CopyRgn(w->port.visRgn, gSavedVisRgn);
  ScratchRgn local;
  if (local) {
    CopyRgn(w->updateRgn, local);
    // updateRgn is global and visRgn local, so the copy is shifted the opposite way from
    // ToUpdateArea before the two are intersected.
    OffsetRgn(local, w->port.portBits.bounds.left, w->port.portBits.bounds.top);
    SectRgn(w->port.visRgn, local, w->port.visRgn);
  }
  // Cleared only after its copy has narrowed visRgn. Areas invalidated while the application
  // redraws therefore collect for the next update.
  SetEmptyRgn(w->updateRgn);
  if (thePort == window) UpdateEffectiveClip();
}

void EndUpdate(WindowPtr window) {
  WindowPeek w = Peek(window);
  if (w == nullptr) return;
  if (gSavedVisRgn) CopyRgn(gSavedVisRgn, w->port.visRgn);
  if (thePort == window) UpdateEffectiveClip();
  EndDrawing();
}

void InvalRgn(RgnHandle rgn) {
  WindowPeek w = CurrentWindow();
  ScratchRgn area;
  if (w == nullptr || rgn == nullptr || !area || !ToUpdateArea(w, rgn, area)) return;
  UnionRgn(w->updateRgn, area, w->updateRgn);
}

void ValidRgn(RgnHandle rgn) {
  WindowPeek w = CurrentWindow();
  ScratchRgn area;
  if (w == nullptr || rgn == nullptr || !area || !ToUpdateArea(w, rgn, area)) return;
  // Removes the area from what is still owed; parts of it that were not pending change nothing.
  DiffRgn(w->updateRgn, area, w->updateRgn);
}

void InvalRect(const Rect* r) {
  ScratchRgn rgn;
  if (!rgn || r == nullptr) return;
  RectRgn(rgn, r);
  InvalRgn(rgn);
}

void ValidRect(const Rect* r) {
  ScratchRgn rgn;
  if (!rgn || r == nullptr) return;
  RectRgn(rgn, r);
  ValidRgn(rgn);
}

WindowPtr orva_fenetre_a_mettre_a_jour() {
  // Walks from the front window backwards, so the frontmost visible window with a pending region
  // is served first.
  for (WindowPeek w = Peek(FrontWindow()); w; w = w->nextWindow)
    if (w->visible && !EmptyRgn(w->updateRgn)) return AsWindow(w);
  return nullptr;
}
