// LClick: the scroll bars, double clicks, and selection by the mouse under the selection flags
// with Ctrl (command) and Shift, dragging with automatic scrolling.
#include <algorithm>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/rect_math.h"
#include "platform/ticks.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/event_record.h"
#include "toolbox_ui/lists/list_internal.h"

using namespace lists;

namespace {

// The list whose bar is being tracked: control action procedures get only the control.
ListHandle trackedList = nullptr;

SInt16 PageOf(ListHandle lHandle, bool vertical) {
  ListPtr l = *lHandle;
  const SInt16 extent = vertical ? SInt16(l->rView.bottom - l->rView.top) : SInt16(l->rView.right - l->rView.left);
  const SInt16 cell = vertical ? l->cellSize.v : l->cellSize.h;
  return SInt16(std::max(1, extent / std::max<SInt16>(cell, 1) - 1));
}

void ScrollBarAction(ControlHandle c, SInt16 part) {
  ListHandle lHandle = trackedList;
  if (!lHandle || !*lHandle) return;
  const bool vertical = c == (*lHandle)->vScroll;
  SInt16 step = 0;
  switch (part) {
    case inUpButton:
      step = -1;
      break;
    case inDownButton:
      step = 1;
      break;
    case inPageUp:
      step = SInt16(-PageOf(lHandle, vertical));
      break;
    case inPageDown:
      step = PageOf(lHandle, vertical);
      break;
    default:
      return;
  }
  if (vertical)
    LScroll(0, step, lHandle);
  else
    LScroll(step, 0, lHandle);
}

void ClickInBar(ListHandle lHandle, Point pt) {
  ControlHandle c = nullptr;
  const SInt16 part = FindControl(pt, (*lHandle)->port, &c);
  if (!part || !c || (c != (*lHandle)->vScroll && c != (*lHandle)->hScroll)) return;
  const bool vertical = c == (*lHandle)->vScroll;
  if (part == inThumb) {
    const SInt16 before = GetCtlValue(c);
    if (TrackControl(c, pt, nullptr) == 0) return;
    const SInt16 delta = SInt16(GetCtlValue(c) - before);
    // The bar shows the new value already; scroll from the old one so the pixels follow.
    SetCtlValue(c, before);
    if (vertical)
      LScroll(0, delta, lHandle);
    else
      LScroll(delta, 0, lHandle);
    return;
  }
  ListHandle outer = trackedList;
  trackedList = lHandle;
  TrackControl(c, pt, ScrollBarAction);
  trackedList = outer;
}

bool CellAt(ListHandle lHandle, Point pt, Cell* c) {
  ListPtr l = *lHandle;
  if (!PtInRect(pt, &l->rView)) return false;
  *c = Cell{SInt16(l->visible.top + (pt.v - l->rView.top) / l->cellSize.v),
            SInt16(l->visible.left + (pt.h - l->rView.left) / l->cellSize.h)};
  return InData(l, *c);
}

bool IsSelected(ListHandle lHandle, Cell c) { return LGetSelect(false, &c, lHandle); }

void DeselectAllBut(ListHandle lHandle, Cell keep) {
  Cell c{(*lHandle)->dataBounds.top, (*lHandle)->dataBounds.left};
  while (LGetSelect(true, &c, lHandle)) {
    if (c.v != keep.v || c.h != keep.h) LSetSelect(false, c, lHandle);
    if (!LNextCell(true, true, &c, lHandle)) break;
  }
}

bool InSpan(SInt16 x, SInt16 a, SInt16 b) { return x >= std::min(a, b) && x <= std::max(a, b); }
bool InRectOf(Cell c, Cell a, Cell b) { return InSpan(c.v, a.v, b.v) && InSpan(c.h, a.h, b.h); }

// Gives the cells of the rectangle anchor..now the state `sense` and those of anchor..before that
// left it the other state.
void SetRectangle(ListHandle lHandle, Cell anchor, Cell before, Cell now, bool sense) {
  const SInt16 top = std::min({anchor.v, before.v, now.v}), bottom = std::max({anchor.v, before.v, now.v});
  const SInt16 left = std::min({anchor.h, before.h, now.h}), right = std::max({anchor.h, before.h, now.h});
  for (SInt16 r = top; r <= bottom; ++r)
    for (SInt16 col = left; col <= right; ++col) {
      const Cell c{r, col};
      if (InRectOf(c, anchor, now))
        LSetSelect(sense, c, lHandle);
      else if (InRectOf(c, anchor, before))
        LSetSelect(!sense, c, lHandle);
    }
}

// Pins a point just inside the view and scrolls one step towards where it was.
Point PinAndScroll(ListHandle lHandle, Point p) {
  ListPtr l = *lHandle;
  SInt16 dRows = 0, dCols = 0;
  if (p.v < l->rView.top) {
    p.v = l->rView.top;
    dRows = -1;
  }
  if (p.v >= l->rView.bottom) {
    p.v = SInt16(l->rView.bottom - 1);
    dRows = 1;
  }
  if (p.h < l->rView.left) {
    p.h = l->rView.left;
    dCols = -1;
  }
  if (p.h >= l->rView.right) {
    p.h = SInt16(l->rView.right - 1);
    dCols = 1;
  }
  if (dRows || dCols) LScroll(dCols, dRows, lHandle);
  return p;
}

}  // namespace

bool LClick(Point pt, SInt16 modifiers, ListHandle lHandle) {
  if (!lHandle || !*lHandle || !(*lHandle)->cellArray || !(*lHandle)->port) return false;
  if ((*lHandle)->lReserved) Recompute(lHandle);
  // By hand, not a port scope: the caller's port comes back before the drawing bracket below
  // ends, so the bracket finishes in the caller's port.
  GrafPtr savedPort = thePort;
  SetPort((*lHandle)->port);
  if (!PtInRect(pt, &(*lHandle)->rView)) {
    ClickInBar(lHandle, pt);
    SetPort(savedPort);
    return false;
  }
  Cell clicked{};
  const bool onCell = CellAt(lHandle, pt, &clicked);
  const SInt32 now = toolbox_events::Ticks();
  ListPtr l = *lHandle;
  if (onCell && l->clikTime != 0 && pt.v == l->clikLoc.v && pt.h == l->clikLoc.h &&
      !TicksReached(now, l->clikTime, GetDblTime())) {
    // The second click of a double click: the selection stays as the first click left it.
    SetPort(savedPort);
    return true;
  }
  l->clikTime = now != 0 ? now : 1;
  l->clikLoc = pt;
  if (!onCell) {
    SetPort(savedPort);
    return false;
  }
  const UInt8 f = l->selFlags;
  const bool O = f & lOnlyOne, X = f & lExtendDrag, D = f & lNoDisjoint, E = f & lNoExtend, R = f & lNoRect,
             S = f & lUseSense;
  const bool C = modifiers & cmdKey, H = modifiers & shiftKey;
  Cell anchor = clicked;
  if (H && !O && !E) {
    Cell first{l->dataBounds.top, l->dataBounds.left};
    if (LGetSelect(true, &first, lHandle)) anchor = first;
  }
  (*lHandle)->lastClick = anchor;
  const bool wasSelected = IsSelected(lHandle, clicked);
  DrawingScope bracket;
  if (H || O || D || (!H && !C && !O && !D && !X && !wasSelected)) DeselectAllBut(lHandle, clicked);
  bool sense = true;
  const bool setIt = H ? (O || E) : (C || !S);
  const bool toggle = !H && !C && S;
  if (setIt) {
    LSetSelect(true, clicked, lHandle);
  } else if (toggle) {
    sense = !wasSelected;
    LSetSelect(sense, clicked, lHandle);
  }
  const bool rectangle = H ? (!O && !R) : (!C && !O && !R && X);
  const bool alongTheWay = H ? true : (C ? O : (O || !X));
  const bool movePrevious = O;  // only one cell may stay selected while the mouse moves
  if (rectangle && H) SetRectangle(lHandle, anchor, anchor, clicked, true);
  // Shift without a rectangle selects the cells the mouse passes over, the pressed one first.
  if (H && !setIt && !rectangle) LSetSelect(true, clicked, lHandle);
  Cell previous = clicked;
  while (toolbox_events::StillDown()) {
    if (ListClickLoop loop = (*lHandle)->lClikLoop; loop && !loop()) break;
    Point m = toolbox_events::MouseGlobal();
    GlobalToLocal(&m);
    (*lHandle)->mouseLoc = m;
    m = PinAndScroll(lHandle, m);
    Cell reached{};
    if (!CellAt(lHandle, m, &reached)) continue;
    if (reached.v == previous.v && reached.h == previous.h) continue;
    if (movePrevious) LSetSelect(false, previous, lHandle);
    if (rectangle)
      SetRectangle(lHandle, anchor, previous, reached, sense);
    else if (alongTheWay)
      LSetSelect(sense, reached, lHandle);
    previous = reached;
  }
  SetPort(savedPort);
  return false;
}
