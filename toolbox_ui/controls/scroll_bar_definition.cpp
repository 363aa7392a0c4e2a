// The scroll-bar definition routine: drawing with the layer's arrow and thumb pictures, hit
// testing, dragging the thumb with DragGrayRgn and turning its offset into a value.
#include <cstring>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/picture.h"
#include "graphics/port_colors.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/controls/button_look.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/controls/scroll_bar.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

// Answers the messages sent to a scroll bar. orva_barre_defilement selects the owner's port, works
// out the highlight to act on and hands it to drawing, hit testing, positioning or dragging. The
// geometry is computed afresh from the control record each time, so a changed value or rectangle
// needs no other update. A thumb drag passes through Limits and DragGrayRgn to Position, which
// stores the new value and redraws.
constexpr Pattern kThumbDragPattern = {{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};

ScrollBarGeometry Geometry(ControlHandle c) {
  const ControlRecord& r = **c;
  return orva_geometrie_barre(r.contrlRect, r.contrlValue, r.contrlMin, r.contrlMax);
}

// Draws one picture of the layer into r, or a plain bevelled square when it is missing.
void DrawPart(SInt16 id, const Rect& r) {
  if (PicHandle pic = GetPicture(id)) {
    DrawPicture(pic, &r);
    return;
  }
  ForeColor(kButtonFace);
  PaintRect(&r);
  ForeColor(blackColor);
  FrameRect(&r);
}

void DrawTrack(const ScrollBarGeometry& g, const Rect& bounds, UInt8 hilite, bool erased) {
  Rect track = bounds;
  if (g.horizontal) {
    track.left = g.firstArrow.right;
    track.right = g.secondArrow.left;
  } else {
    track.top = g.firstArrow.bottom;
    track.bottom = g.secondArrow.top;
  }
  // Inside the frame across the axis.
  InsetRect(&track, g.horizontal ? 0 : 1, g.horizontal ? 1 : 0);
  // The arrows take 16 pixels each, so a bar of 32 pixels or less has no track left to paint.
  if (EmptyRect(&track)) return;
  const SInt32 back = thePort->bkColor;
  if (erased) {
    BackColor(whiteColor);
    EraseRect(&track);
  } else {
    // The track is a fine check of light gray and white, so that the gray thumb stands out.
    ForeColor(kScrollTrack);
    BackColor(whiteColor);
    FillRect(&track, &gray);
  }
  BackColor(back);
  if (!erased && (hilite == inPageUp || hilite == inPageDown)) {
    Rect page = hilite == inPageUp ? g.pageUp : g.pageDown;
    Rect shown;
    // SectRect is false for an empty page area, such as pageUp with the thumb at the minimum, and
    // nothing is darkened then.
    if (SectRect(&page, &track, &shown)) {
      ForeColor(96);
      PaintRect(&shown);
    }
  }
}

// The caller must have set the port. The part chooses what is redrawn: a value change repaints the
// track and the thumb but leaves the arrows alone. The foreground color is put back at the end
// because the helpers change it freely.
void Draw(ControlHandle c, SInt16 part, UInt8 hilite) {
  const ScrollBarGeometry g = Geometry(c);
  const Rect bounds = (*c)->contrlRect;
  if (g.length <= 0 || EmptyRect(&bounds)) return;
  const SInt32 fore = thePort->fgColor;
  const bool arrowsToo = part == drawCntl || part == inUpButton || part == inDownButton;
  const bool all = part == 0;
  if (hilite == kInactiveNoThumb) {
    DrawTrack(g, bounds, hilite, true);
  } else {
    if (all || part == kDrawValueChange || part == inPageUp || part == inPageDown || part == inThumb)
      DrawTrack(g, bounds, hilite, false);
    if (arrowsToo) {
      const SInt16 first = g.horizontal ? kLeftArrowPict : kUpArrowPict;
      const SInt16 second = g.horizontal ? kRightArrowPict : kDownArrowPict;
      // The picture of a pressed arrow has the ID just below that of the normal one.
      if (all || part == inUpButton) DrawPart(SInt16(first - (hilite == inUpButton ? 1 : 0)), g.firstArrow);
      if (all || part == inDownButton) DrawPart(SInt16(second - (hilite == inDownButton ? 1 : 0)), g.secondArrow);
    }
    // The thumb goes on after the track, which has just painted over its old place. With
    // kInactiveHilite the track and arrows remain but the thumb is left out.
    if (hilite != kInactiveHilite &&
        (all || part == kDrawValueChange || part == inPageUp || part == inPageDown || part == inThumb))
      DrawPart(g.horizontal ? kHorizontalThumbPict : kVerticalThumbPict, g.thumb);
  }
  // The frame comes last because the arrow pictures fill the whole width of the bar and would
  // cover it.
  ForeColor(blackColor);
  Rect frame = bounds;
  FrameRect(&frame);
  ForeColor(fore);
}

// The order matters on short bars, where parts overlap. In a 40-pixel bar the thumb covers 16 to
// 32 and the second arrow starts at 24, so a point at 28 counts as the arrow.
SInt32 Test(ControlHandle c, Point pt, UInt8 hilite) {
  if (hilite >= kInactiveNoThumb) return 0;
  const ScrollBarGeometry g = Geometry(c);
  if (PtInRect(pt, &g.firstArrow)) return inUpButton;
  if (PtInRect(pt, &g.secondArrow)) return inDownButton;
  if (PtInRect(pt, &g.thumb)) return inThumb;
  if (PtInRect(pt, &g.pageUp)) return inPageUp;
  if (PtInRect(pt, &g.pageDown)) return inPageDown;
  return 0;
}

// On entry the top left of limitRect holds the mouse point; on return the record holds the limits
// for the drag. The limits apply to the mouse, not the thumb, so they are shifted by the distance
// between the two. In a vertical bar from 0 to 200, with the thumb at 50 and the mouse at 55, the
// limits are 21 and 173, which lets the thumb's top run from 16 to 168.
void Limits(ControlHandle c, IndicatorDragConstraint* k) {
  const ScrollBarGeometry g = Geometry(c);
  const Point mouse{k->limitRect.top, k->limitRect.left};
  const SInt16 dv = SInt16(mouse.v - g.thumb.top), dh = SInt16(mouse.h - g.thumb.left);
  if (!g.horizontal) {
    k->limitRect = Rect{SInt16(g.firstArrow.bottom + dv), SInt16(g.thumb.left + dh),
                        SInt16(g.secondArrow.top - kScrollThumbLength + dv), SInt16(g.thumb.right + dh)};
    k->slopRect = Rect{SInt16(g.firstArrow.top - 120), SInt16(g.thumb.left - 32), SInt16(g.secondArrow.bottom + 120),
                       SInt16(g.thumb.right + 32)};
    k->axis = 2;
  } else {
    k->limitRect = Rect{SInt16(g.thumb.top - 1 + dv), SInt16(g.firstArrow.right + dh), SInt16(g.thumb.bottom + 1 + dv),
                        SInt16(g.secondArrow.left - kScrollThumbLength + dh)};
    k->slopRect = Rect{SInt16(g.thumb.top - 32), SInt16(g.firstArrow.left - 120), SInt16(g.thumb.bottom + 32),
                       SInt16(g.secondArrow.right + 120)};
    k->axis = 1;
  }
}

void Position(ControlHandle c, std::intptr_t param, UInt8 hilite) {
  const ScrollBarGeometry g = Geometry(c);
  const Point offset = UnpackPoint(SInt32(param));
  const SInt16 d = g.horizontal ? offset.h : offset.v;
  if (d != 0) {
    ControlRecord& r = **c;
    // A zero offset must not get here, since recomputing would round the value. With a travel of
    // 100 and a range of 0 to 1000, 505 sits at pixel 50, which converts back to 501.
    r.contrlValue = orva_valeur_deplacement(r.contrlRect, r.contrlValue, r.contrlMin, r.contrlMax, d);
  }
  // A hidden control or window still takes the new value; just the drawing is skipped. A zero
  // offset redraws too, as when TrackControl ends with posCntl.
  if ((*c)->contrlVis && (*c)->contrlOwner && Peek((*c)->contrlOwner)->visible) {
    DrawingScope bracket;
    Draw(c, kDrawValueChange, hilite);
  }
}

SInt32 Drag(ControlHandle c, UInt8 hilite) {
  Point mouse = toolbox_events::MouseGlobal();
  GlobalToLocal(&mouse);
  const ScrollBarGeometry g = Geometry(c);
  // Returning 0 lets TrackControl go on with its own polling loop, for presses on the arrows and
  // page areas.
  if (hilite >= kInactiveNoThumb || !PtInRect(mouse, &g.thumb)) return 0;
  IndicatorDragConstraint k{};
  // Limits expects the mouse point here and then overwrites it with the real limits.
  k.limitRect.top = mouse.v;
  k.limitRect.left = mouse.h;
  Limits(c, &k);
  RgnHandle rgn = NewRgn();
  if (!rgn) return 0;
  RectRgn(rgn, &g.thumb);
  // DragPattern is shared by other drags, so it is changed just for this call.
  const Pattern saved = DragPattern;
  DragPattern = kThumbDragPattern;
  const SInt32 offset = DragGrayRgn(rgn, mouse, &k.limitRect, &k.slopRect, k.axis, nullptr);
  DragPattern = saved;
  DisposeRgn(rgn);
  // An aborted drag leaves the value alone, yet the result is still -1, so that TrackControl does
  // not track the same press again.
  if (offset != kDragAborted) Position(c, offset, hilite);
  return -1;
}

}  // namespace

SInt32 orva_barre_defilement(SInt16, ControlHandle c, SInt16 message, std::intptr_t param) {
  if (!c || !*c) return 0;
  if (message > autoTrack || message < 0) {
    orva_erreur_systeme(kScrollBarMessageError);
    return 0;
  }
  PortScope scope((*c)->contrlOwner, NoPortBefore::kKeep);
  // A bar with nothing to scroll behaves as an inactive one while the routine runs.
  UInt8 barHilite = (*c)->contrlHilite;
  // Just the local copy changes; contrlHilite in the record keeps its own state for when the
  // limits differ again.
  if ((*c)->contrlMin == (*c)->contrlMax && barHilite < kInactiveNoThumb) barHilite = kInactiveHilite;
  SInt32 result = 0;
  switch (message) {
    case drawCntl:
      Draw(c, SInt16(param), barHilite);
      break;
    case testCntl:
      result = Test(c, UnpackPoint(SInt32(param)), barHilite);
      break;
    case calcCRgns:
      if (param) {
        const Rect r = (*c)->contrlRect;
        RectRgn(reinterpret_cast<RgnHandle>(param), &r);
      }
      break;
    case posCntl:
      Position(c, param, barHilite);
      break;
    case thumbCntl:
      if (param) Limits(c, reinterpret_cast<IndicatorDragConstraint*>(param));
      break;
    case dragCntl:
      result = Drag(c, barHilite);
      break;
    default:  // initCntl, dispCntl, autoTrack
      break;
  }
  return result;
}
