// The simpler frames: the modal dialog box, the plain box, the box with a shadow, and the window
// with rounded corners.
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "toolbox_ui/windows/frame_geometry.h"
#include "toolbox_ui/windows/frame_routines.h"
#include "toolbox_ui/windows/window_internal.h"

namespace {

// Drops the bit of value 8, so 12 becomes 4, with the same mask as orva_routine_de_definition.
SInt16 Variant(SInt16 varCode) { return SInt16(varCode & 0x17); }

void DrawBox(WindowPeek w, SInt16 variant) {
  const Rect c = GlobalPortRect(w);
  PenNormal();
  if (variant == dBoxProc) {
    // Black line, a thick band in the caption colour, black line.
    Rect s = c;
    InsetRect(&s, -8, -8);
    // The fill comes before the frames, which it would otherwise cover. For content starting at
    // 100, the outer line is at 92 and the inner one at 99.
    FillRectRGB(s, w->hilited ? kActiveTitleBar : kFrameFace);
    FrameRectBlack(s);
    Rect inner = c;
    InsetRect(&inner, -1, -1);
    FrameRectBlack(inner);
    return;
  }
  Rect s = c;
  InsetRect(&s, -1, -1);
  FrameRectBlack(s);
  if (variant == altDBoxProc) {
    const RGBColor black{0, 0, 0};
    // Two bars, each 2 pixels thick, form the shadow. For a box of top 10, left 10, bottom 50,
    // right 90, the right bar spans 90 to 92 across and 12 to 52 down.
    FillRectRGB(Rect{SInt16(s.top + 2), s.right, SInt16(s.bottom + 2), SInt16(s.right + 2)}, black);
    FillRectRGB(Rect{s.bottom, SInt16(s.left + 2), SInt16(s.bottom + 2), SInt16(s.right + 2)}, black);
  }
}

// The distances must match what DrawBox paints, 8 or 1 around the content and 2 for the shadow, or
// parts of the frame would lie outside the structure region.
void CalcBox(WindowPeek w, SInt16 variant) {
  const Rect c = GlobalPortRect(w);
  RectRgn(w->contRgn, &c);
  Rect s = c;
  const SInt16 out = variant == dBoxProc ? 8 : 1;
  InsetRect(&s, SInt16(-out), SInt16(-out));
  RectRgn(w->strucRgn, &s);
  if (variant == altDBoxProc) {
    // The shadow belongs to the structure, so that it is drawn and erased with the window.
    ScratchRgn shadow;
    // If no scratch region could be had, the structure stays the plain box.
    if (shadow) {
      Rect sh = s;
      OffsetRect(&sh, 2, 2);
      RectRgn(shadow, &sh);
      UnionRgn(w->strucRgn, shadow, w->strucRgn);
    }
  }
}

}  // namespace

SInt32 orva_wdef_dialogue(SInt16 varCode, WindowPtr window, SInt16 message, std::intptr_t param) {
  WindowPeek w = Peek(window);
  const SInt16 variant = Variant(varCode);
  switch (message) {
    case wDraw:
      if (w->visible && param == wDrawFrame) DrawBox(w, variant);
      return 0;
    case wHit: {
      if (!w->visible) return wNoHit;
      const Point p = UnpackPoint(SInt32(param));
      // Only the content is tested, so a click on the border or shadow gives wNoHit.
      return PtInRect(p, &(*w->contRgn)->rgnBBox) ? wInContent : wNoHit;
    }
    case wCalcRgns:
      CalcBox(w, variant);
      return 0;
    default:
      return 0;
  }
}

namespace {

// For a content top of 100 the band covers rows 82 to 100, one row into the content, and the close
// box covers rows 86 to 96.
Rect RoundedBand(const Rect& c) { return Rect{SInt16(c.top - 18), c.left, SInt16(c.top + 1), c.right}; }
Rect RoundedCloseBox(const Rect& c) {
  return Rect{SInt16(c.top - 14), SInt16(c.left + 9), SInt16(c.top - 3), SInt16(c.left + 20)};
}

}  // namespace

SInt32 orva_wdef_arrondie(SInt16 varCode, WindowPtr window, SInt16 message, std::intptr_t param) {
  WindowPeek w = Peek(window);
  const Rect c = GlobalPortRect(w);
  switch (message) {
    case wDraw: {
      if (!w->visible || param != wDrawFrame) return 0;
      // The same rectangle is built for wCalcRgns, and the two must change together.
      Rect s{SInt16(c.top - 19), SInt16(c.left - 1), SInt16(c.bottom + 1), SInt16(c.right + 1)};
      PenNormal();
      ForeColor(blackColor);
      // The whole shape is painted black and the content then erased, which leaves the title band
      // and border black.
      PaintRoundRect(&s, 16, 16);
      Rect inner = c;
      EraseRect(&inner);
      const Rect band = RoundedBand(c);
      // The title starts 2 pixels right of the close box, whose right edge is at c.left + 20.
      DrawTitleText(w->title, SInt16(c.left + 22), SInt16(c.right - 4), band.top,
                    w->hilited ? kActiveTitleText : kInactiveTitleText);
      if (w->hilited && w->goAwayFlag) {
        const Rect box = RoundedCloseBox(c);
        const RGBColor boxWhite{0xFFFF, 0xFFFF, 0xFFFF};
        FillRectRGB(box, boxWhite);
      }
      return 0;
    }
    case wHit: {
      if (!w->visible) return wNoHit;
      const Point p = UnpackPoint(SInt32(param));
      const Rect band = RoundedBand(c);
      // The band is tested before the content, so the row they share counts as dragging. Within
      // it, the close box answers only in a highlighted window that has one.
      if (PtInRect(p, &band)) {
        const Rect box = RoundedCloseBox(c);
        if (w->hilited && w->goAwayFlag && PtInRect(p, &box)) return wInGoAway;
        return wInDrag;
      }
      // Tested ahead of the content so that it wins where the two overlap.
      const Rect grow = FrameGrowBox(c);
      if (w->hilited && PtInRect(p, &grow)) return wInGrow;
      if (PtInRect(p, &c)) return wInContent;
      // What remains of the structure's bounding box, such as the border, counts as content.
      return PtInRect(p, &(*w->strucRgn)->rgnBBox) ? wInContent : wNoHit;
    }
    case wCalcRgns: {
      RectRgn(w->contRgn, &c);
      Rect s{SInt16(c.top - 19), SInt16(c.left - 1), SInt16(c.bottom + 1), SInt16(c.right + 1)};
      RectRgn(w->strucRgn, &s);
      return 0;
    }
    default:
      (void)varCode;
      return 0;
  }
}

// The bit of value 8 is ignored, so 8 picks the same routine as 0. An unknown kind gives null,
// which the caller must expect.
WindowDefProc orva_routine_de_definition(SInt16 procID) {
  switch (procID & 0x17) {
    case documentProc:
    case noGrowDocProc:
      return orva_wdef_document;
    case dBoxProc:
    case plainDBox:
    case altDBoxProc:
      return orva_wdef_dialogue;
    case rDocProc:
      return orva_wdef_arrondie;
    default:
      return nullptr;
  }
}
