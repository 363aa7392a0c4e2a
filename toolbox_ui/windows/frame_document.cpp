// The document window's definition routine: a Windows 3.1 frame with title bar, control-menu box,
// minimize, maximize/restore and close buttons, and the grow box.
#include <cstdint>

#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/windows/frame_geometry.h"
#include "toolbox_ui/windows/frame_routines.h"
#include "toolbox_ui/windows/window_internal.h"

namespace {

Rect Content(WindowPeek w) { return GlobalPortRect(w); }

bool Minimized(WindowPeek w) { return (w->spareFlag & kMinimized) != 0; }

// Paints from back to front: face, outlines, title bar, buttons, then title. The face fill covers
// the whole structure rectangle, content included, so it relies on the clip set by
// orva_dessine_cadre, which leaves contRgn out.
void DrawFrame(WindowPeek w) {
  const Rect c = Content(w);
  const SInt16 b = wmBorderWidth;
  const Rect s = FrameStructureRect(c, b);
  PenNormal();
  // The face: everything of the structure outside the title bar and the content.
  FillRectRGB(s, kFrameFace);
  FrameRectBlack(s);
  // With a border of 1 this inner outline would fall exactly on the outer one, so it is drawn only
  // from 2 up.
  if (b >= 2) {
    const Rect inner{SInt16(c.top - kTitleBarHeight - 1), SInt16(c.left - 1), SInt16(c.bottom + 1),
                     SInt16(c.right + 1)};
    FrameRectBlack(inner);
  }
  const bool active = w->hilited != 0;
  Rect bar = FrameTitleBar(c);
  // Gives up the bar's last row to the black line drawn below. With content top 100 the bar fills
  // rows 81 to 98 and the line takes row 99.
  bar.bottom = SInt16(bar.bottom - 1);
  FillRectRGB(bar, active ? kActiveTitleBar : kInactiveTitleBar);
  MoveTo(c.left, SInt16(c.top - 1));
  LineTo(SInt16(c.right - 1), SInt16(c.top - 1));
  DrawCaptionButton(CaptionButton::ControlMenu, FrameControlBox(c), false, w);
  // The title's right limit moves left as buttons are added. With content right 400 it is 398 with
  // no buttons, 380 beside a close box, and 346 once the maximize and minimize boxes are there.
  SInt16 right = SInt16(c.right - 2);
  // An inactive frame shows only the control-menu box, which agrees with Hit answering wInDrag for
  // the whole of an inactive title bar.
  if (active) {
    if (w->goAwayFlag) {
      DrawCaptionButton(CaptionButton::Close, FrameCloseBox(c), false, w);
      right = SInt16(c.right - 20);
    }
    if (w->spareFlag & kZoomable) {
      DrawCaptionButton(orva_fenetre_zoomee(w) ? CaptionButton::Restore : CaptionButton::Maximize, FrameMaximizeBox(c),
                        (w->spareFlag & kZoomHilited) != 0, w);
      DrawCaptionButton(CaptionButton::Minimize, FrameMinimizeBox(c), false, w);
      right = SInt16(c.right - 54);
    }
  }
  DrawTitleText(w->title, SInt16(c.left + 20), right, bar.top, active ? kActiveTitleText : kInactiveTitleText);
}

// Tests run from the most specific place to the most general, and their order decides overlaps.
// The call can also set kZoomPending, so it is not a pure query. A minimized window answers
// wInGoAway over its icon and label, the case TrackGoAway handles first.
SInt32 Hit(WindowPeek w, Point p) {
  if (!w->visible) return wNoHit;
  if (Minimized(w)) return PtInRgn(p, w->strucRgn) ? wInGoAway : wNoHit;
  const Rect c = Content(w);
  const SInt16 b = wmBorderWidth;
  const Rect bar = FrameTitleBar(c);
  if (!PtInRect(p, &bar)) {
    const Rect box = (*w->strucRgn)->rgnBBox;
    if (!PtInRect(p, &box)) return wNoHit;
    // On an active window with a grow box, the outer ring of the structure resizes as well as the
    // corner box. With a border of 4 and content left 100, columns 96 to 99 answer wInGrow.
    if (w->hilited && (w->spareFlag & kHasGrowBox)) {
      Rect inner = box;
      InsetRect(&inner, b, b);
      const Rect grow = FrameGrowBox(c);
      if (PtInRect(p, &grow) || !PtInRect(p, &inner)) return wInGrow;
    }
    return wInContent;
  }
  if (!w->hilited) return wInDrag;
  const bool zoomable = (w->spareFlag & kZoomable) != 0;
  const SInt32 zoomAnswer = orva_fenetre_zoomee(w) ? wInZoomIn : wInZoomOut;
  const Rect control = FrameControlBox(c), maximize = FrameMaximizeBox(c), minimize = FrameMinimizeBox(c),
             close = FrameCloseBox(c);
  if (w->goAwayFlag && PtInRect(p, &control)) return wInGoAway;
  if (zoomable && PtInRect(p, &maximize)) return zoomAnswer;
  // The minimize box has no part code of its own: it answers wInGoAway, and TrackGoAway compares
  // the point with the same rectangle to tell it apart. Button bit 2 gives the same answer
  // elsewhere in the bar, which leads to the control menu.
  if ((zoomable && PtInRect(p, &minimize)) || (toolbox_events::Button() & 2)) return wInGoAway;
  if (w->goAwayFlag && PtInRect(p, &close)) return wInGoAway;
  // A double click in the rest of the bar zooms. Once it is recognized, kZoomPending makes later
  // hits here repeat the zoom answer without waiting for another double click. WaitDoubleClick is
  // reached only while button bit 1 is set.
  if (zoomable &&
      ((w->spareFlag & kZoomPending) || ((toolbox_events::Button() & 1) && toolbox_events::WaitDoubleClick()))) {
    w->spareFlag |= kZoomPending;
    return zoomAnswer;
  }
  return wInDrag;
}

// Derives both regions from the port rectangle and the kMinimized flag, so those must be up to
// date before wCalcRgns is sent. orva_minimise_fenetre must also have stored the label size.
void CalcRegions(WindowPeek w) {
  const Rect c = Content(w);
  if (Minimized(w)) {
    // The icon square centred over the label, the label below it, from the icon place's left.
    const SInt16 left = c.left, top = c.top;
    const SInt16 labelW = w->iconTitleWidth, labelH = w->iconTitleHeight;
    // A label 100 wide puts the icon 34 to the right of the place. One only 20 wide gives -6, so
    // the icon then starts left of the label.
    const SInt16 iconLeft = SInt16(left + (labelW - kIconSize) / 2);
    ScratchRgn label;
    SetRectRgn(w->strucRgn, iconLeft, top, SInt16(iconLeft + kIconSize), SInt16(top + kIconSize));
    // Without a scratch region the structure stays the icon square alone.
    if (label) {
      SetRectRgn(label, left, SInt16(top + kIconSize), SInt16(left + labelW), SInt16(top + kIconSize + labelH));
      UnionRgn(w->strucRgn, label, w->strucRgn);
    }
    // An icon has no content, so the repaint erases nothing for the application and adds nothing
    // to its update region.
    SetEmptyRgn(w->contRgn);
    return;
  }
  RectRgn(w->contRgn, &c);
  // userState follows the content rectangle except while it equals the standard state, so the last
  // unzoomed place survives a zoom.
  if (w->dataHandle && !orva_fenetre_zoomee(w)) reinterpret_cast<WStateData*>(*w->dataHandle)->userState = c;
  const Rect s = FrameStructureRect(c, wmBorderWidth);
  RectRgn(w->strucRgn, &s);
}

// Works in the window's local coordinates, unlike the rest of the frame, so the window itself must
// be the current port. The two lines run 16 pixels in from the right and bottom edges, and the
// 15-pixel box fits in the corner they leave.
void DrawGrowIconLocal(WindowPeek w) {
  const Rect r = w->port.portRect;
  PenNormal();
  ForeColor(blackColor);
  MoveTo(SInt16(r.right - 16), r.top);
  LineTo(SInt16(r.right - 16), SInt16(r.bottom - 1));
  MoveTo(r.left, SInt16(r.bottom - 16));
  LineTo(SInt16(r.right - 1), SInt16(r.bottom - 16));
  const Rect box{SInt16(r.bottom - 15), SInt16(r.right - 15), r.bottom, r.right};
  if (w->hilited)
    DrawGrowBoxPicture(box);
  else
    EraseRect(&box);
}

}  // namespace

// Zoomed means an exact match with stdState; a window moved by one pixel no longer counts. Without
// the state handle the answer is false.
bool orva_fenetre_zoomee(WindowPeek w) {
  if (w->dataHandle == nullptr) return false;
  const Rect c = GlobalPortRect(w);
  return EqualRect(&c, &reinterpret_cast<WStateData*>(*w->dataHandle)->stdState);
}

void orva_dessine_bouton_legende(WindowPeek w, CaptionButton button, bool pressed) {
  if (WMgrPort == nullptr || !w->visible) return;
  PortScope keep(WMgrPort);
  // Limits the drawing to the visible structure, so a window lying over the button is not painted
  // on.
  ClipScope clip(w->visStrucRgn);
  const Rect c = GlobalPortRect(w);
  Rect r = FrameControlBox(c);
  if (button == CaptionButton::Close) r = FrameCloseBox(c);
  if (button == CaptionButton::Minimize) r = FrameMinimizeBox(c);
  if (button == CaptionButton::Maximize || button == CaptionButton::Restore) r = FrameMaximizeBox(c);
  DrawCaptionButton(button, r, pressed, w);
}

// The meaning of param depends on the message: a part code for wDraw, a packed point for wHit, a
// rectangle pointer for wGrow. Only wHit returns anything other than 0.
SInt32 orva_wdef_document(SInt16 varCode, WindowPtr window, SInt16 message, std::intptr_t param) {
  WindowPeek w = Peek(window);
  switch (message) {
    case wDraw:
      if (!w->visible) return 0;
      if (param == wDrawFrame) {
        if (Minimized(w))
          orva_dessine_icone(w);
        else
          DrawFrame(w);
      } else if (param == wDrawGoAway) {
        // The go-away area (the control-menu box) between its pressed and its normal look.
        static WindowPeek pressed = nullptr;
        // The box toggles: the first call for w draws it pressed and remembers w, the next one
        // draws it normal and forgets w. Callers therefore send wDrawGoAway in pairs, as
        // TrackGoAway does.
        const bool press = pressed != w;
        pressed = press ? w : nullptr;
        DrawCaptionButton(CaptionButton::ControlMenu, FrameControlBox(GlobalPortRect(w)), press, w);
      } else if (param == 5 || param == 6) {
        // The flag flips even when nothing is drawn. DrawFrame reads it too, so a full redraw
        // during tracking keeps the button's pressed look.
        w->spareFlag ^= kZoomHilited;
        if (w->hilited && (w->spareFlag & kZoomable))
          DrawCaptionButton(orva_fenetre_zoomee(w) ? CaptionButton::Restore : CaptionButton::Maximize,
                            FrameMaximizeBox(GlobalPortRect(w)), (w->spareFlag & kZoomHilited) != 0, w);
      }
      return 0;
    case wHit:
      return Hit(w, UnpackPoint(SInt32(param)));
    case wCalcRgns:
      CalcRegions(w);
      return 0;
    case wNew: {
      // Plain assignment, so every earlier flag, kMinimized and kZoomPending included, is cleared
      // for a new window.
      w->spareFlag = (varCode & kZoomVariantBit) ? kZoomable : 0;
      // The mask drops the 8 bit, so a variant differing from documentProc by that bit alone still
      // gets the grow box.
      if ((varCode & 0x17) == documentProc) w->spareFlag |= kHasGrowBox;
      Handle state = NewHandle(sizeof(WStateData));
      // If the allocation fails, dataHandle stays null and the window simply never counts as
      // zoomed.
      if (state) {
        auto* s = reinterpret_cast<WStateData*>(*state);
        s->userState = GlobalPortRect(w);
        s->stdState = StandardStateRect();
      }
      w->dataHandle = state;
      return 0;
    }
    case wDispose:
      if (w->dataHandle) DisposHandle(w->dataHandle);
      w->dataHandle = nullptr;
      return 0;
    case wGrow: {
      const Rect* content = reinterpret_cast<const Rect*>(param);
      if (content == nullptr) return 0;
      const Rect s = FrameStructureRect(*content, wmBorderWidth);
      PenState ps;
      GetPenState(&ps);
      PenNormal();
      // In XOR mode, drawing the same outline a second time restores the pixels, so a caller
      // removes it by sending wGrow again with the same rectangle.
      PenMode(patXor);
      PenPat(&DragPattern);
      ForeColor(blackColor);
      FrameRect(&s);
      // The same inner rectangle as in DrawFrame: one pixel around title bar and content together.
      const Rect bar{SInt16(content->top - kTitleBarHeight - 1), SInt16(content->left - 1), SInt16(content->bottom + 1),
                     SInt16(content->right + 1)};
      FrameRect(&bar);
      SetPenState(&ps);
      return 0;
    }
    case wDrawGIcon:
      if (w->spareFlag & kHasGrowBox) DrawGrowIconLocal(w);
      return 0;
    default:
      return 0;
  }
}
