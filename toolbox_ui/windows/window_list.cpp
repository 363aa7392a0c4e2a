// The window list: order, highlighting, visibility, and the repaint that draws only what a change
// newly exposed.
#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/port_colors.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/windows/desktop.h"
#include "toolbox_ui/windows/window_internal.h"

// Walks the links rather than the windows, so removing the head needs no special case. A window
// that is not in the list is left alone.
void orva_retire_de_la_liste(WindowPeek w) {
  for (WindowPeek* link = &WindowList; *link; link = &(*link)->nextWindow) {
    if (*link == w) {
      *link = w->nextWindow;
      w->nextWindow = nullptr;
      return;
    }
  }
}

// The window must already be out of the list, or its new link would close a loop.
void orva_insere_en_tete(WindowPeek w) {
  w->nextWindow = WindowList;
  WindowList = w;
}

void orva_insere_derriere(WindowPeek w, WindowPeek behind) {
  // A window cannot be placed behind itself, and callers have already taken it out of the list, so
  // this case goes to the end too.
  if (behind == nullptr || behind == w) {
    WindowPeek* link = &WindowList;
    while (*link) link = &(*link)->nextWindow;
    *link = w;
    w->nextWindow = nullptr;
    return;
  }
  for (WindowPeek p = WindowList; p; p = p->nextWindow) {
    if (p == behind) {
      w->nextWindow = p->nextWindow;
      p->nextWindow = w;
      return;
    }
  }
  orva_insere_derriere(w, nullptr);  // `behind` is not in the list
}

void orva_dessine_cadre(WindowPeek w, std::intptr_t param, RgnHandle clip) {
  if (w == nullptr || WMgrPort == nullptr || clip == nullptr || EmptyRgn(clip)) return;
  PortScope keep(WMgrPort);
  ClipScope savedClip;
  // A frame never draws into its content, which belongs to the application.
  ScratchRgn frameOnly;
  if (!frameOnly) return;
  // An empty result is still passed on; the definition routine then runs with nothing to draw in.
  DiffRgn(clip, w->contRgn, frameOnly);
  SetClip(frameOnly);
  // The routine clips itself to visStrucRgn; let it see the region it is to draw in.
  RgnHandle shown = w->visStrucRgn;
  // The swap lasts for this one call. It must be undone before returning, because frameOnly is
  // disposed of at the end of the scope.
  w->visStrucRgn = frameOnly;
  CallWindowDef(w, wDraw, param);
  w->visStrucRgn = shown;
}

WindowPtr FrontWindow() {
  for (WindowPeek w = WindowList; w; w = w->nextWindow)
    if (w->visible) return AsWindow(w);
  return nullptr;
}

// Goes from front to back with the screen area not yet covered. Each window gets its share, is
// repainted where that share grew, and then takes its structure out of what is left for those
// behind. Visible regions must match the screen on entry, except where a caller empties
// visStrucRgn to force a full redraw.
void orva_repeint_fenetres() {
  if (WMgrPort == nullptr || GrayRgn == nullptr) return;
  ScratchRgn available, shown, exposed;
  if (!available || !shown || !exposed) return;
  PortScope keep;
  SetPort(WMgrPort);
  DrawingScope bracket;
  CopyRgn(GrayRgn, available);
  for (WindowPeek w = WindowList; w; w = w->nextWindow) {
    if (!w->visible) {
      SetEmptyRgn(w->visStrucRgn);
      SetEmptyRgn(w->port.visRgn);
      continue;
    }
    SectRgn(available, w->strucRgn, shown);
    // Only what was not visible last time counts as exposed: a window shown from 0 to 100 that now
    // reaches 150 redraws just the last 50.
    DiffRgn(shown, w->visStrucRgn, exposed);
    CopyRgn(shown, w->visStrucRgn);
    SectRgn(available, w->contRgn, w->port.visRgn);
    // The visRgn is kept in local coordinates. A port whose origin lies at global 100 has
    // bounds.left -100, so adding it brings global 100 to local 0.
    OffsetRgn(w->port.visRgn, w->port.portBits.bounds.left, w->port.portBits.bounds.top);
    if (!EmptyRgn(exposed)) {
      ScratchRgn part;
      if (part) {
        // Exposed content is cleared to the window's own colour and added to updateRgn for the
        // application to redraw. Only the frame is drawn here.
        SectRgn(exposed, w->contRgn, part);
        if (!EmptyRgn(part)) {
          SetPort(WMgrPort);
          BackColor(w->contentColor);
          EraseRgn(part);
          BackColor(whiteColor);
          UnionRgn(w->updateRgn, part, w->updateRgn);
        }
        DiffRgn(exposed, w->contRgn, part);
        orva_dessine_cadre(w, wDrawFrame, part);
      }
    }
    DiffRgn(available, w->strucRgn, available);
  }
  if (wmPaintedDesktop) {
    // The desktop keeps a record of its own painted area, so only the parts uncovered since then
    // are painted again.
    DiffRgn(available, wmPaintedDesktop, exposed);
    CopyRgn(available, wmPaintedDesktop);
    if (!EmptyRgn(exposed)) orva_peint_bureau(exposed);
  }
  // A window that is the current port sees its new visRgn at once.
  if (keep.saved()) {
    SetPort(keep.saved());
    UpdateEffectiveClip();
  }
}

// Leaves the Window Manager port clipped to the desktop minus the visible windows in front of w.
// If w is not in the list, all visible windows are cut out.
void ClipAbove(WindowPeek w) {
  if (WMgrPort == nullptr || GrayRgn == nullptr) return;
  PortScope keep;
  SetPort(WMgrPort);
  ScratchRgn clip;
  if (!clip) return;
  CopyRgn(GrayRgn, clip);
  for (WindowPeek p = Peek(FrontWindow()); p && p != w; p = p->nextWindow)
    if (p->visible) DiffRgn(clip, p->strucRgn, clip);
  SetClip(clip);
}

void HiliteWindow(WindowPtr window, bool flag) {
  WindowPeek w = Peek(window);
  if (w == nullptr || (w->hilited != 0) == flag) return;
  // Set before drawing, since the frame takes its colours and buttons from this field.
  w->hilited = flag ? 1 : 0;
  DrawingScope bracket;
  orva_dessine_cadre_visible(w, wDrawFrame);
  if (flag)
    toolbox_events::PendingActivate(w);
  else
    toolbox_events::PendingDeactivate(w);
}

// The new window is highlighted before it moves to the front, so the parts the repaint exposes are
// already drawn active. The old one is dimmed last. If w is already active nothing happens, not
// even a reordering.
void SelectWindow(WindowPtr window) {
  WindowPeek w = Peek(window);
  if (w == nullptr || w == wmActiveWindow) return;
  DrawingScope bracket;
  WindowPeek old = wmActiveWindow;
  wmActiveWindow = w;
  HiliteWindow(window, true);
  orva_retire_de_la_liste(w);
  orva_insere_en_tete(w);
  orva_repeint_fenetres();
  if (old) HiliteWindow(AsWindow(old), false);
}

void ShowWindow(WindowPtr window) {
  WindowPeek w = Peek(window);
  if (w == nullptr || w->visible) return;
  DrawingScope bracket;
  w->visible = 1;
  // Forgetting the old visible area makes the whole window count as exposed.
  SetEmptyRgn(w->visStrucRgn);
  orva_repeint_fenetres();
  if (FrontWindow() == window) {
    if (wmActiveWindow == w) {
      // Selected while hidden (NewWindow selects every window): the frame is already highlighted.
      w->hilited = 0;
      // Without this, SelectWindow would return at once, and the window would neither come to the
      // front nor get its activate event.
      wmActiveWindow = nullptr;
    }
    SelectWindow(window);
  }
}

void HideWindow(WindowPtr window) {
  WindowPeek w = Peek(window);
  if (w == nullptr || !w->visible) return;
  DrawingScope bracket;
  // The selection passes to the next visible window while this one is still shown. With no such
  // window, this one is just dimmed and no window stays active.
  if (FrontWindow() == window) {
    WindowPeek next = w->nextWindow;
    while (next && !next->visible) next = next->nextWindow;
    if (next) {
      SelectWindow(AsWindow(next));
    } else if (wmActiveWindow == w) {
      HiliteWindow(window, false);
      wmActiveWindow = nullptr;
    }
  }
  w->visible = 0;
  orva_repeint_fenetres();
}

void ShowHide(WindowPtr w, bool flag) {
  if (w == nullptr || (Peek(w)->visible != 0) == flag) return;
  if (flag)
    ShowWindow(w);
  else
    HideWindow(w);
}

// Changes the order only; highlighting and the active window stay as they were.
void BringToFront(WindowPtr window) {
  WindowPeek w = Peek(window);
  if (w == nullptr) return;
  orva_retire_de_la_liste(w);
  orva_insere_en_tete(w);
  orva_repeint_fenetres();
}

void SendBehind(WindowPtr window, WindowPtr behind) {
  WindowPeek w = Peek(window);
  if (w == nullptr) return;
  DrawingScope bracket;
  orva_retire_de_la_liste(w);
  orva_insere_derriere(w, Peek(behind));
  // SelectWindow does nothing when the front window is already active, so the repaint below is
  // needed for the new order in that case.
  if (WindowPtr front = FrontWindow()) SelectWindow(front);
  orva_repeint_fenetres();
}

void DrawGrowIcon(WindowPtr window) {
  WindowPeek w = Peek(window);
  if (w == nullptr || !w->visible) return;
  PortScope keep;
  // The grow icon is drawn in local coordinates, so the window must be the current port for this
  // message.
  SetPort(window);
  DrawingScope bracket;
  CallWindowDef(w, wDrawGIcon, 0);
}
