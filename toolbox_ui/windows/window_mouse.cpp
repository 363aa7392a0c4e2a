// The mouse side of the Window Manager: hit testing, dragging, moving, growing, zooming.
#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/drawing_bracket.h"
#include "graphics/fill.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/shapes.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/windows/window_internal.h"

// Searches from the front, so the first visible window that reports a hit hides those behind it.
// The window result is null for the menu bar and for a point over no window.
SInt16 FindWindow(Point where, WindowPtr* window) {
  if (window) *window = nullptr;
  const Rect bar{screenBits.bounds.top, screenBits.bounds.left, SInt16(screenBits.bounds.top + MBarHeight),
                 screenBits.bounds.right};
  if (MBarHeight > 0 && PtInRect(where, &bar)) return inMenuBar;
  for (WindowPeek w = WindowList; w; w = w->nextWindow) {
    if (!w->visible) continue;
    // The definition routine's answer is cut to its low 16 bits, which hold the hit code.
    const SInt16 hit = SInt16(CallWindowDef(w, wHit, PackPoint(where)) & 0xFFFF);
    if (hit == wNoHit) continue;
    if (window) *window = AsWindow(w);
    // A negative refCon marks a system window: its parts are not told apart, but the caller still
    // gets the window pointer.
    if (w->refCon < 0) return inSysWindow;
    // Hit codes and part codes run in the same order, two apart: a hit of 1 is returned as part 3.
    if (hit >= wInContent && hit <= wInZoomOut) return SInt16(hit + 2);
    return inSysWindow;
  }
  // No window was hit. The part code equals that of a system window, so the null window pointer
  // tells the two cases apart.
  return inSysWindow;
}

namespace {

// The result is local to whichever port is current, so callers must set the port before they
// compare it with their own points.
Point MouseInCurrentPort() {
  Point p = toolbox_events::MouseGlobal();
  GlobalToLocal(&p);
  return p;
}

// The comparison is made in 32 bits and the result narrowed afterwards, so a large value is pinned
// rather than wrapped.
SInt16 Clamp(SInt32 v, SInt32 lo, SInt32 hi) { return SInt16(v < lo ? lo : (v > hi ? hi : v)); }

// Always offset from the original box, never from the last outline. In xor mode a second call with
// the same offsets restores the pixels exactly.
void FrameOutline(const Rect& box, SInt16 dh, SInt16 dv) {
  Rect r = box;
  OffsetRect(&r, dh, dv);
  FrameRect(&r);
}

// Copies the screen pixels of rgn (global) moved by (dh, dv), inside the region dst of the screen.
void MoveScreenPixels(RgnHandle src, SInt16 dh, SInt16 dv, RgnHandle dst) {
  if (EmptyRgn(dst) || screenBufferId == 0) return;
  UInt8* bits = GetOffscreenBits(&screenBits);
  const SInt32 stride = GetOffscreenStride(&screenBits);
  if (bits == nullptr || stride <= 0) return;
  Rect box = (*src)->rgnBBox;
  Rect screen = screenBits.bounds;
  // Only pixels that are on the screen can be saved; a source wholly outside it leaves nothing to
  // move.
  if (!SectRect(&box, &screen, &box)) return;
  const SInt32 width = box.right - box.left, height = box.bottom - box.top;
  // Source and destination may overlap, so the pixels are saved before any are written. The copy
  // holds the whole bounding box, one byte per pixel; dst decides which of them are used.
  std::vector<UInt8> copy(std::size_t(width) * std::size_t(height));
  for (SInt32 y = 0; y < height; ++y)
    std::memcpy(&copy[std::size_t(y) * std::size_t(width)], bits + std::ptrdiff_t(box.top + y) * stride + box.left,
                std::size_t(width));
  // The callback is a lambda without captures, so all it needs travels through the void pointer.
  struct Ctx {
    UInt8* bits;
    SInt32 stride;
    const std::vector<UInt8>* copy;
    Rect box;
    SInt32 width;
    SInt16 dh, dv;
  } ctx{bits, stride, &copy, box, width, dh, dv};
  PortScope keep(WMgrPort);
  ClipScope clip(dst);
  DrawingScope bracket;
  const Rect d = (*dst)->rgnBBox;
  // Pieces have inclusive right and bottom edges, while rectangles exclude theirs, hence the -1 on
  // both.
  ForEachClippedPiece(
      d.left, d.top, d.right - 1, d.bottom - 1,
      [](SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, void* p) {
        Ctx& c = *static_cast<Ctx*>(p);
        // Source columns of the piece, kept inside the saved copy.
        SInt32 from = left - c.dh - c.box.left, to = right - c.dh - c.box.left;
        const SInt32 skip = from < 0 ? -from : 0;
        if (to >= c.width) to = c.width - 1;
        from += skip;
        if (from > to) return;
        for (SInt32 y = top; y <= bottom; ++y) {
          const SInt32 sy = y - c.dv - c.box.top;
          // Rows that have no saved source keep their present pixels.
          if (sy < 0 || sy >= c.box.bottom - c.box.top) continue;
          std::memcpy(c.bits + std::ptrdiff_t(y) * c.stride + left + skip,
                      &(*c.copy)[std::size_t(sy) * std::size_t(c.width) + std::size_t(from)],
                      std::size_t(to - from) + 1);
        }
        AddDirtyRect(left, top, right, bottom);
      },
      &ctx);
}

// The region of the screen where w's structure would show, with the windows in front of it.
void VisibleStructure(WindowPeek w, RgnHandle out) {
  // Starts from the desktop and takes away each visible window in front. The walk stops at w, so
  // windows behind it do not count.
  CopyRgn(GrayRgn, out);
  for (WindowPeek p = WindowList; p && p != w; p = p->nextWindow)
    if (p->visible) DiffRgn(out, p->strucRgn, out);
  SectRgn(out, w->strucRgn, out);
}

}  // namespace

// Drags an xor outline of the region's bounding box, not of its exact shape, while the button is
// down. All points and rectangles are in the current port's coordinates. Returns the packed offset
// from startPt, or kDragAborted when the button is released outside the slop rectangle.
SInt32 DragGrayRgn(RgnHandle rgn, Point startPt, const Rect* limitRect, const Rect* slopRect, SInt16 axis,
                   void (*actionProc)()) {
  if (rgn == nullptr || thePort == nullptr) return kDragAborted;
  PenState saved;
  // Pen and foreground colour are saved before they are changed; both are put back on either
  // result after the loop.
  GetPenState(&saved);
  PenMode(patXor);
  PenPat(&DragPattern);
  PenSize(1, 1);
  const SInt32 savedFore = thePort->fgColor;
  ForeColor(blackColor);
  const Rect box = (*rgn)->rgnBBox;
  const Rect limit = limitRect ? *limitRect : screenBits.bounds;
  // A missing limit means the screen, and a missing slop means the limit, so by default leaving
  // the limit hides the outline.
  const Rect slop = slopRect ? *slopRect : limit;

  auto track = [&](Point m) {
    // Axis 1 holds the vertical position and leaves horizontal movement; axis 2 does the reverse;
    // other values leave both free.
    if (axis == 1) m.v = startPt.v;
    if (axis == 2) m.h = startPt.h;
    return m;
  };
  bool shown = false;
  Point drawnAt{0, 0};
  Point last = MouseInCurrentPort();
  while (toolbox_events::StillDown()) {
    const Point mouse = MouseInCurrentPort();
    Point t = track(mouse);
    // The slop test uses the real mouse position, before the axis lock and the limits are applied.
    if (PtInRect(mouse, &slop)) {
      t.h = Clamp(t.h, limit.left, limit.right);
      t.v = Clamp(t.v, limit.top, limit.bottom);
      // Redrawing only when the pinned point changes keeps a resting outline from flickering.
      if (!shown || t.h != drawnAt.h || t.v != drawnAt.v) {
        DrawingScope bracket;
        // The old outline is removed by drawing it a second time. Both steps share one bracket,
        // and drawnAt must still hold the old place here.
        if (shown) FrameOutline(box, SInt16(drawnAt.h - startPt.h), SInt16(drawnAt.v - startPt.v));
        FrameOutline(box, SInt16(t.h - startPt.h), SInt16(t.v - startPt.v));
        drawnAt = t;
        shown = true;
      }
      // The hooks run on each poll inside the slop, even if the outline has not moved, but not
      // while the mouse is outside it.
      if (DragHook) DragHook();
      if (actionProc) actionProc();
    } else if (shown) {
      DrawingScope bracket;
      FrameOutline(box, SInt16(drawnAt.h - startPt.h), SInt16(drawnAt.v - startPt.v));
      shown = false;
    }
    last = mouse;
  }
  // An outline still showing after the release has to be drawn once more, or it would stay on the
  // screen.
  if (shown) {
    DrawingScope bracket;
    FrameOutline(box, SInt16(drawnAt.h - startPt.h), SInt16(drawnAt.v - startPt.v));
  }
  // Read again after the release, so the result follows the final position and not the last one
  // drawn.
  last = MouseInCurrentPort();
  SetPenState(&saved);
  ForeColor(savedFore);
  if (!PtInRect(last, &slop)) return kDragAborted;
  Point t = track(last);
  // The limits pin the mouse point, not the box. From a start at h 50 with limit.right 640, a
  // mouse at 700 inside a wider slop gives 640 - 50 = 590.
  t.h = Clamp(t.h, limit.left, limit.right);
  t.v = Clamp(t.v, limit.top, limit.bottom);
  return PackPoint(Point{SInt16(t.v - startPt.v), SInt16(t.h - startPt.h)});
}

namespace {
// Set while DragWindow follows the mouse: the pointer then carries a window's outline, so the
// frame edges it passes show no resize cursor.
bool gWindowDragInProgress = false;
}  // namespace

void DragWindow(WindowPtr window, Point startPt, const Rect* boundsRect) {
  WindowPeek w = Peek(window);
  if (w == nullptr || WMgrPort == nullptr) return;
  // With the command key held, a window that is not in front is moved in its place and not
  // selected at the end.
  const bool keepPlace = Peek(FrontWindow()) != w && (toolbox_events::Modifiers() & cmdKey) != 0;
  PortScope keep(WMgrPort);
  SInt32 offset = 0;
  {
    ClipScope clip;
    // When the window keeps its place, the outline is clipped by the windows in front of it;
    // otherwise it may pass over all the others.
    ClipAbove(keepPlace ? w : Peek(FrontWindow()));
    Rect limit = boundsRect ? *boundsRect : screenBits.bounds;
    // A limit that starts higher is lowered to the bottom of the menu bar, so the dragged point
    // cannot go into the bar.
    if (limit.top < screenBits.bounds.top + MBarHeight) limit.top = SInt16(screenBits.bounds.top + MBarHeight);
    gWindowDragInProgress = true;
    offset = DragGrayRgn(w->strucRgn, startPt, &limit, &limit, 0, nullptr);
    gWindowDragInProgress = false;
    SetPort(WMgrPort);  // the clip goes back into the port it was taken from
  }
  // Both a cancelled drag and a zero offset leave the window where it is; the selection below
  // still takes place.
  if (offset != kDragAborted && offset != 0) {
    const Point d = UnpackPoint(offset);
    // The drag yields an offset, while MoveWindow expects the new global top-left of the content.
    const Rect c = GlobalPortRect(w);
    MoveWindow(window, SInt16(c.left + d.h), SInt16(c.top + d.v), false);
  }
  if (!keepPlace) SelectWindow(window);
}

void MoveWindow(WindowPtr window, SInt16 hGlobal, SInt16 vGlobal, bool front) {
  WindowPeek w = Peek(window);
  if (w == nullptr) return;
  const Rect c = GlobalPortRect(w);
  const SInt16 dh = SInt16(hGlobal - c.left), dv = SInt16(vGlobal - c.top);
  DrawingScope bracket;
  if (dh != 0 || dv != 0) {
    // Both scratch regions are obtained before anything changes, so a failure leaves the window
    // untouched.
    ScratchRgn oldShown, newShown;
    if (!oldShown || !newShown) return;
    // Must be taken before the port and regions move, because it describes where the old pixels
    // are.
    CopyRgn(w->visStrucRgn, oldShown);
    Rect moved = c;
    OffsetRect(&moved, dh, dv);
    PlacePort(w, moved);
    CallWindowDef(w, wCalcRgns, 0);
    // updateRgn is global, so areas still waiting for an update have to travel with the window.
    OffsetRgn(w->updateRgn, dh, dv);
    if (w->visible) {
      // What was on screen and stays on screen moves with the window; the rest is drawn anew.
      VisibleStructure(w, newShown);
      // Shift the old visible part to the new place, keep what can show there, then shift it back
      // to serve as the source. A window 100 wide at column 600 of a 640-wide screen shows 40
      // columns; moved left by 100, columns 500 to 539 are copied and 540 to 599 are drawn anew.
      OffsetRgn(oldShown, dh, dv);
      SectRgn(oldShown, newShown, newShown);
      OffsetRgn(oldShown, SInt16(-dh), SInt16(-dv));
      // This has to come before the repaint, while the old pixels are still in the screen buffer.
      MoveScreenPixels(oldShown, dh, dv, newShown);
      CopyRgn(newShown, w->visStrucRgn);
    } else {
      SetEmptyRgn(w->visStrucRgn);
    }
  }
  if (front && Peek(FrontWindow()) != w)
    SelectWindow(window);
  else
    orva_repeint_fenetres();
}

void SizeWindow(WindowPtr window, SInt16 width, SInt16 height, bool) {
  WindowPeek w = Peek(window);
  if (w == nullptr) return;
  DrawingScope bracket;
  ScratchRgn oldContent;
  if (!oldContent) return;
  // wCalcRgns replaces contRgn, so the old content is copied first.
  CopyRgn(w->contRgn, oldContent);
  Rect g = GlobalPortRect(w);
  g.right = SInt16(g.left + width);
  g.bottom = SInt16(g.top + height);
  // Only right and bottom were changed, so the top-left stays put and the kept pixels are still in
  // the right place.
  PlacePort(w, g);
  CallWindowDef(w, wCalcRgns, 0);
  // Only old content that is still content stays; the frame and any new content are drawn again.
  SectRgn(w->visStrucRgn, oldContent, w->visStrucRgn);
  SectRgn(w->visStrucRgn, w->contRgn, w->visStrucRgn);
  // Waiting updates outside the new content are dropped, since there is nothing left there to
  // draw.
  SectRgn(w->updateRgn, w->contRgn, w->updateRgn);
  orva_repeint_fenetres();
}

// Follows the mouse with an outline and returns the new size, or 0 if nothing changed. It moves
// the window itself when the left or top edge was dragged, but leaves the sizing to the caller.
SInt32 GrowWindow(WindowPtr window, Point startPt, const Rect* sizeRect) {
  WindowPeek w = Peek(window);
  if (w == nullptr || WMgrPort == nullptr) return 0;
  const SInt16 b = wmBorderWidth;
  const Rect box = (*w->strucRgn)->rgnBBox;
  Rect inner = box;
  InsetRect(&inner, b, b);
  // 12 is right plus bottom (4 + 8), used when the press was not on the frame border.
  int edges = 12;
  if (PtInRect(startPt, &box) && !PtInRect(startPt, &inner)) {
    edges = 0;
    // With a border of 4 the reach is 24, so a press on the border near a corner takes both edges:
    // 10 pixels from the left on the top border gives 1 + 2 = 3.
    const SInt16 reach = SInt16(b + 20);
    if (startPt.h - box.left < reach) edges |= 1;
    if (startPt.v - box.top < reach) edges |= 2;
    // The right edge is exclusive, hence <= here and < on the left: with a reach of 24 each side
    // covers exactly 24 columns.
    if (box.right - startPt.h <= reach) edges |= 4;
    if (box.bottom - startPt.v <= reach) edges |= 8;
  }
  const Rect start = GlobalPortRect(w);
  // This rectangle holds sizes, not a place: left and top are the smallest width and height, right
  // and bottom the largest.
  const Rect limits = sizeRect ? *sizeRect : Rect{1, 1, 32767, 32767};
  // Each shape is computed from the starting rectangle, so pinning at a limit leaves no error once
  // the mouse comes back.
  auto shaped = [&](Point m) {
    Rect r = start;
    const SInt16 dh = SInt16(m.h - startPt.h), dv = SInt16(m.v - startPt.v);
    if (edges & 1) r.left = SInt16(start.left + dh);
    if (edges & 2) r.top = SInt16(start.top + dv);
    if (edges & 4) r.right = SInt16(start.right + dh);
    if (edges & 8) r.bottom = SInt16(start.bottom + dv);
    // A limit holds by placing the edge the mouse moves.
    const SInt32 width = std::clamp<SInt32>(r.right - r.left, limits.left, limits.right);
    const SInt32 height = std::clamp<SInt32>(r.bottom - r.top, limits.top, limits.bottom);
    // The edge opposite the dragged one stays fixed. Dragging the left edge of 100 to 300 by 150
    // leaves a width of 50; with a minimum of 80, left becomes 220 and right remains 300.
    if (edges & 1)
      r.left = SInt16(r.right - width);
    else
      r.right = SInt16(r.left + width);
    if (edges & 2)
      r.top = SInt16(r.bottom - height);
    else
      r.bottom = SInt16(r.top + height);
    return r;
  };
  PortScope keep(WMgrPort);
  Rect current = start;
  {
    // Clipping to the desktop keeps the outline out of the menu bar.
    ClipScope clip(GrayRgn);
    Rect drawn = start;
    // The definition routine frames the rectangle in xor; drawing it again removes it.
    auto outline = [&](const Rect& content) {
      // The routine gets a pointer to a copy, so nothing it does to the rectangle reaches current
      // or drawn.
      Rect r = content;
      DrawingScope bracket;
      CallWindowDef(w, wGrow, reinterpret_cast<std::intptr_t>(&r));
    };
    bool shown = false;
    while (toolbox_events::StillDown()) {
      Point m = toolbox_events::MouseGlobal();
      current = shaped(m);
      if (!shown || !EqualRect(&current, &drawn)) {
        if (shown) outline(drawn);
        outline(current);
        drawn = current;
        shown = true;
      }
      if (DragHook) DragHook();
    }
    if (shown) outline(drawn);
    current = shaped(toolbox_events::MouseGlobal());
  }
  if (EqualRect(&current, &start)) return 0;
  if (current.left != start.left || current.top != start.top) MoveWindow(window, current.left, current.top, false);
  // Height goes in the high half and width in the low half: 200 high by 300 wide gives 13107500.
  // The unsigned casts keep a sign bit from spreading between the halves.
  return SInt32((UInt32(UInt16(current.bottom - current.top)) << 16) | UInt16(current.right - current.left));
}

bool TrackBox(WindowPtr window, Point, SInt16 part) {
  WindowPeek w = Peek(window);
  if (w == nullptr) return false;
  // A pending zoom counts as a completed click: the flag is used up once, and the mouse is not
  // followed.
  if (w->spareFlag & kZoomPending) {
    w->spareFlag = UInt8(w->spareFlag & ~kZoomPending);
    return true;
  }
  SInt16 lastPart = 0;
  bool lit = false;
  auto setLit = [&](bool on) {
    // The frame is drawn only when the state flips, not on each poll.
    if (on == lit) return;
    lit = on;
    DrawingScope bracket;
    orva_dessine_cadre_visible(w, part == inZoomIn ? 5 : 6);
  };
  while (toolbox_events::StillDown()) {
    WindowPtr hitWindow = nullptr;
    lastPart = FindWindow(toolbox_events::MouseGlobal(), &hitWindow);
    // The same part of another window does not count.
    if (hitWindow != window) lastPart = 0;
    setLit(lastPart == part);
  }
  WindowPtr hitWindow = nullptr;
  // The release point decides, so sliding off the box before letting go cancels the click.
  lastPart = FindWindow(toolbox_events::MouseGlobal(), &hitWindow);
  if (hitWindow != window) lastPart = 0;
  setLit(false);
  return lastPart == part;
}

void ZoomWindow(WindowPtr window, SInt16 part, bool front) {
  WindowPeek w = Peek(window);
  if (w == nullptr || !(w->spareFlag & kZoomable) || w->dataHandle == nullptr) return;
  // Copied by value, so the rectangles used below do not depend on the handle's block staying in
  // place or unchanged.
  const WStateData state = *reinterpret_cast<WStateData*>(*w->dataHandle);
  const Rect c = GlobalPortRect(w);
  // The state is judged by the actual rectangle: a zoomed window moved by one pixel no longer
  // counts as zoomed.
  const bool zoomed = EqualRect(&c, &state.stdState);
  // Nothing to do when the window is already in the requested state. Any part other than inZoomOut
  // is taken as a return to userState.
  if ((part == inZoomOut) == zoomed) return;
  DrawingScope bracket;
  const Rect target = part == inZoomOut ? state.stdState : state.userState;
  PlacePort(w, target);
  CallWindowDef(w, wCalcRgns, 0);
  // Unlike a move or resize, no old pixels are kept. Waiting updates go too, since the repaint
  // exposes the whole content again.
  SetEmptyRgn(w->visStrucRgn);
  SetEmptyRgn(w->updateRgn);
  if (front && Peek(FrontWindow()) != w)
    SelectWindow(window);
  else
    orva_repeint_fenetres();
}

SInt16 orva_bord_agrandissement(Point where) {
  WindowPeek w = Peek(FrontWindow());
  if (w == nullptr || !w->visible || gWindowDragInProgress || !(w->spareFlag & kHasGrowBox) ||
      (w->spareFlag & kMinimized) || !w->hilited)
    return 0;
  const Rect box = (*w->strucRgn)->rgnBBox;
  Rect inner = box;
  InsetRect(&inner, wmBorderWidth, wmBorderWidth);
  // Only the ring between the outer box and the box inset by the border counts as an edge.
  if (!PtInRect(where, &box) || PtInRect(where, &inner)) return 0;
  const SInt16 reach = SInt16(wmBorderWidth + 20);
  SInt16 edges = 0;
  // These tests match those in GrowWindow and must stay so, or the cursor would promise other
  // edges than the drag moves.
  if (where.h - box.left < reach) edges |= 1;
  if (where.v - box.top < reach) edges |= 2;
  if (box.right - where.h <= reach) edges |= 4;
  if (box.bottom - where.v <= reach) edges |= 8;
  return edges;
}

// Hidden windows count as well. Both results start from 0, so an empty list, or windows wholly
// left of or above the origin, give 0.
void orva_etendue_fenetres(SInt16* right, SInt16* bottom) {
  SInt16 r = 0, b = 0;
  for (WindowPeek w = WindowList; w; w = w->nextWindow) {
    const Rect box = (*w->strucRgn)->rgnBBox;
    r = std::max(r, box.right);
    b = std::max(b, box.bottom);
  }
  if (right) *right = r;
  if (bottom) *bottom = b;
}
