// Drawing a list: the cells in the list's port clipped to its view, updates, scrolling, resizing,
// activation, and the built-in text cell definition with its continuation mark.
#include <algorithm>
#include <cstdlib>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/scroll_rect.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/lists/list_internal.h"
#include "toolbox_ui/windows/window_manager.h"

namespace lists {

namespace {

// Counts whole cells only: a view 100 pixels high with cells of 16 fits 6 rows, and the partly
// shown seventh is not counted. The cell size must not be zero.
SInt16 FitRows(ListPtr l) { return SInt16(std::max(0, (l->rView.bottom - l->rView.top) / l->cellSize.v)); }
SInt16 FitColumns(ListPtr l) { return SInt16(std::max(0, (l->rView.right - l->rView.left) / l->cellSize.h)); }

// The continuation mark: three dots on the baseline, 5 pixels wide.
constexpr SInt16 kMarkWidth = 5;
// The dots cover columns left, left + 2 and left + 4, one pixel each, in the pixel row just above
// the baseline coordinate.
void DrawContinuationMark(SInt16 left, SInt16 baseline) {
  for (SInt16 i = 0; i < 3; ++i) {
    const Rect dot{SInt16(baseline - 1), SInt16(left + 2 * i), baseline, SInt16(left + 2 * i + 1)};
    PaintRect(&dot);
  }
}

bool BarRectInRgn(ControlHandle bar, RgnHandle rgn) { return bar && RectInRgn(&(*bar)->contrlRect, rgn); }

}  // namespace

// The port is switched in the initializer, before the clip is set in the body. Callers pass false
// when they work outside the view, as LSize does to erase the scroll bars.
ListPortScope::ListPortScope(ListHandle lHandle, bool clipToView) : port_((*lHandle)->port) {
  if (clipToView) clip_.emplace((*lHandle)->rView);
}

// Gathers what a cell definition needs, namely rectangle, data offset and length, and ignores
// cells outside the data bounds.
void CallDefinition(ListHandle lHandle, SInt16 message, Cell c) {
  ListPtr l = *lHandle;
  if (!l->listDefProc || !InData(l, c)) return;
  Rect r;
  LRect(&r, c, lHandle);
  l = *lHandle;
  const SInt32 i = IndexOf(l, c);
  // A selected cell in an inactive list is passed as unselected, so it is drawn plain until
  // LActivate inverts it.
  const bool selected = SelectedAt(l, i) && l->lActive;
  const SInt16 offset = SInt16(OffsetAt(l, i)), len = SInt16(OffsetAt(l, i + 1) - OffsetAt(l, i));
  l->listDefProc(message, selected, &r, c, offset, len, lHandle);
}

void DrawCellsIn(ListHandle lHandle, const Rect& area) {
  ListPtr l = *lHandle;
  if (!l->port) return;
  Rect target;
  if (!SectRect(&area, &l->rView, &target)) return;
  ListPortScope scope(lHandle);
  DrawingScope bracket;
  // Erasing first also blanks the part of the view beyond the last row or column, where no cell is
  // drawn.
  EraseRect(&target);
  l = *lHandle;
  // The visible range can reach past the data when the list is shorter than its view, so the loops
  // stop at whichever ends first.
  const SInt16 lastRow = std::min(l->visible.bottom, l->dataBounds.bottom);
  const SInt16 lastCol = std::min(l->visible.right, l->dataBounds.right);
  for (SInt16 r = l->visible.top; r < lastRow; ++r)
    for (SInt16 c = l->visible.left; c < lastCol; ++c) {
      Rect cellRect, meet;
      LRect(&cellRect, Cell{r, c}, lHandle);
      if (SectRect(&cellRect, &target, &meet)) CallDefinition(lHandle, lDrawMsg, Cell{r, c});
      // The definition procedure may move memory, so the record pointer is fetched again before
      // the next use.
      l = *lHandle;
    }
}

void Redraw(ListHandle lHandle) {
  DrawCellsIn(lHandle, (*lHandle)->rView);
  if (ControlHandle v = (*lHandle)->vScroll) Draw1Control(v);
  if (ControlHandle h = (*lHandle)->hScroll) Draw1Control(h);
}

}  // namespace lists

using namespace lists;

// Places a cell relative to the first visible one: with the view's top at 20, cells 16 high and
// visible.top 3, row 5 spans 52 to 68. Cells scrolled out of view get rectangles outside rView.
void LRect(Rect* cellRect, Cell theCell, ListHandle lHandle) {
  if (!cellRect) return;
  if (!lHandle || !*lHandle) {
    *cellRect = Rect{0, 0, 0, 0};
    return;
  }
  ListPtr l = *lHandle;
  const SInt32 top = l->rView.top + SInt32(theCell.v - l->visible.top) * l->cellSize.v;
  const SInt32 left = l->rView.left + SInt32(theCell.h - l->visible.left) * l->cellSize.h;
  // Far cells are pinned instead of wrapping round in 16 bits. A row starting at 48000 gets 32767
  // for both top and bottom, an empty rectangle that meets no view.
  auto clamp = [](SInt32 x) { return SInt16(std::clamp<SInt32>(x, -32767, 32767)); };
  *cellRect = Rect{clamp(top), clamp(left), clamp(top + l->cellSize.v), clamp(left + l->cellSize.h)};
}

// Draws one cell at once if it lies in the visible range. It does not erase first; the definition
// does that, as orva_vectList shows.
void LDraw(Cell theCell, ListHandle lHandle) {
  if (!lHandle || !*lHandle || !(*lHandle)->cellArray) return;
  ListPtr l = *lHandle;
  if (!InData(l, theCell) || !l->port || !Peek(l->port)->visible) return;
  if (theCell.v < l->visible.top || theCell.v >= l->visible.bottom || theCell.h < l->visible.left ||
      theCell.h >= l->visible.right)
    return;
  ListPortScope scope(lHandle);
  DrawingScope bracket;
  CallDefinition(lHandle, lDrawMsg, theCell);
}

// Only stores the flag. Turning drawing back on repaints nothing by itself.
void LDoDraw(bool drawIt, ListHandle lHandle) {
  if (lHandle && *lHandle) (*lHandle)->doDraw = drawIt ? 1 : 0;
}

void LUpdate(RgnHandle theRgn, ListHandle lHandle) {
  if (!theRgn) {
    orva_erreur_systeme(kLUpdateNilError);
    return;
  }
  if (!lHandle || !*lHandle || !(*lHandle)->port) return;
  ListPtr l = *lHandle;
  // A pending recalculation runs first, because the visible range and the bars are used below.
  if ((*lHandle)->lReserved) Recompute(lHandle);
  {
    ListPortScope scope(lHandle, false);
    // The list's background stays set in the window's port afterwards.
    BackColor(Peek(l->port)->fieldColor);
  }
  RgnHandle inView = NewRgn();
  if (!inView) return;
  RectRgn(inView, &(*lHandle)->rView);
  // The work is limited to the part of the update region inside the view; if that is empty, only
  // the bars may still need drawing.
  SectRgn(inView, theRgn, inView);
  if (!EmptyRgn(inView)) {
    const Rect box = (*inView)->rgnBBox;
    {
      ListPortScope scope(lHandle);
      DrawingScope bracket;
      EraseRgn(inView);
    }
    l = *lHandle;
    const SInt16 lastRow = std::min(l->visible.bottom, l->dataBounds.bottom);
    const SInt16 lastCol = std::min(l->visible.right, l->dataBounds.right);
    ListPortScope scope(lHandle);
    DrawingScope bracket;
    for (SInt16 r = l->visible.top; r < lastRow; ++r)
      for (SInt16 c = l->visible.left; c < lastCol; ++c) {
        Rect cellRect, meet;
        LRect(&cellRect, Cell{r, c}, lHandle);
        // The bounding box is a quick first test, and the region itself decides: a cell in the
        // notch of an L-shaped region is skipped. A cell that is partly inside is redrawn whole.
        if (SectRect(&cellRect, &box, &meet) && RectInRgn(&cellRect, theRgn))
          CallDefinition(lHandle, lDrawMsg, Cell{r, c});
        l = *lHandle;
      }
  }
  DisposeRgn(inView);
  // The bars lie outside the view, so they are tested against the caller's region and not against
  // inView.
  if (BarRectInRgn((*lHandle)->vScroll, theRgn)) Draw1Control((*lHandle)->vScroll);
  if (BarRectInRgn((*lHandle)->hScroll, theRgn)) Draw1Control((*lHandle)->hScroll);
}

void LScroll(SInt16 dCols, SInt16 dRows, ListHandle lHandle) {
  if (!lHandle || !*lHandle || !(*lHandle)->cellArray) return;
  if ((*lHandle)->lReserved) Recompute(lHandle);
  ListPtr l = *lHandle;
  // The last allowed top row still fills the view: with 20 rows from 0 and 6 fitting, it is 14.
  // When all rows fit, it is the first row and no scrolling happens.
  const SInt32 maxTop = l->dataBounds.top + std::max(0, Rows(l) - FitRows(l));
  const SInt32 maxLeft = l->dataBounds.left + std::max(0, Columns(l) - FitColumns(l));
  const SInt16 top = SInt16(std::clamp<SInt32>(SInt32(l->visible.top) + dRows, l->dataBounds.top, maxTop));
  const SInt16 left = SInt16(std::clamp<SInt32>(SInt32(l->visible.left) + dCols, l->dataBounds.left, maxLeft));
  // The distance is taken after pinning: from row 10, a request for 10 more ends at 14 and moves
  // by 4.
  const SInt32 dv = top - l->visible.top, dh = left - l->visible.left;
  if (dv == 0 && dh == 0) return;
  l->visible.top = top;
  l->visible.left = left;
  // Runs before the drawing test, so the list's state follows the scroll even while drawing is
  // off.
  Recompute(lHandle);
  if (!CanDraw(lHandle)) return;
  l = *lHandle;
  const SInt32 height = l->rView.bottom - l->rView.top, width = l->rView.right - l->rView.left;
  const SInt32 pixelsV = dv * l->cellSize.v, pixelsH = dh * l->cellSize.h;
  // If the shift covers the whole view, no old pixels can be reused. In a view 100 high with
  // 16-pixel cells, 7 rows (112) redraw everything, while 6 rows (96) keep a strip of 4.
  if (std::abs(pixelsV) >= height || std::abs(pixelsH) >= width) {
    DrawCellsIn(lHandle, l->rView);
    return;
  }
  RgnHandle uncovered = NewRgn();
  if (!uncovered) {
    DrawCellsIn(lHandle, l->rView);
    return;
  }
  Rect box;
  {
    ListPortScope scope(lHandle);
    DrawingScope bracket;
    // The signs are reversed because moving forward in the list shifts the pixels up and to the
    // left.
    ScrollRect(&(*lHandle)->rView, SInt16(-pixelsH), SInt16(-pixelsV), uncovered);
    // The box is copied before the region is disposed. After a diagonal scroll it can be larger
    // than the uncovered area, which costs extra drawing but misses nothing.
    box = (*uncovered)->rgnBBox;
  }
  DisposeRgn(uncovered);
  DrawCellsIn(lHandle, box);
}

// Brings the first selected cell into view by the shortest scroll; without a selection the list
// stays where it is.
void LAutoScroll(ListHandle lHandle) {
  if (!lHandle || !*lHandle || !(*lHandle)->cellArray) return;
  if ((*lHandle)->lReserved) Recompute(lHandle);
  Cell c{(*lHandle)->dataBounds.top, (*lHandle)->dataBounds.left};
  if (!LGetSelect(true, &c, lHandle)) return;
  ListPtr l = *lHandle;
  // Counts at least one cell, so that a view smaller than a cell still gives a usable distance.
  const SInt16 fitRows = std::max<SInt16>(FitRows(l), 1), fitCols = std::max<SInt16>(FitColumns(l), 1);
  SInt16 dRows = 0, dCols = 0;
  if (c.v < l->visible.top)
    dRows = SInt16(c.v - l->visible.top);
  else if (c.v >= l->visible.top + fitRows)
    dRows = SInt16(c.v - (l->visible.top + fitRows - 1));
  if (c.h < l->visible.left)
    dCols = SInt16(c.h - l->visible.left);
  else if (c.h >= l->visible.left + fitCols)
    dCols = SInt16(c.h - (l->visible.left + fitCols - 1));
  if (dRows != 0 || dCols != 0) LScroll(dCols, dRows, lHandle);
}

void LSize(SInt16 listWidth, SInt16 listHeight, ListHandle lHandle) {
  if (!lHandle || !*lHandle) return;
  ListPtr l = *lHandle;
  const Rect oldView = l->rView;
  Rect newView = oldView;
  // Negative sizes are taken as 0, leaving an empty view.
  newView.right = SInt16(oldView.left + std::max<SInt16>(listWidth, 0));
  newView.bottom = SInt16(oldView.top + std::max<SInt16>(listHeight, 0));
  const ControlHandle v = l->vScroll, h = l->hScroll;
  if (l->port) {
    ListPortScope scope(lHandle, false);
    DrawingScope bracket;
    // The bars' old places are erased and invalidated before the bars move, while contrlRect still
    // holds them.
    for (ControlHandle bar : {v, h}) {
      if (!bar) continue;
      const Rect r = (*bar)->contrlRect;
      EraseRect(&r);
      InvalRect(&r);
    }
  }
  // Each bar keeps its distance from the view's far corner (room left for a grow box).
  if (v) {
    // With the old view ending at 100 and the bar at 86, shorter is 15; for a new view ending at
    // 150 the bar ends at 136.
    const SInt16 shorter = SInt16(oldView.bottom + 1 - (*v)->contrlRect.bottom);
    MoveControl(v, newView.right, SInt16(newView.top - 1));
    SizeControl(v, SInt16((*v)->contrlRect.right - (*v)->contrlRect.left),
                SInt16(newView.bottom + 1 - shorter - (newView.top - 1)));
  }
  if (h) {
    const SInt16 shorter = SInt16(oldView.right + 1 - (*h)->contrlRect.right);
    MoveControl(h, SInt16(newView.left - 1), newView.bottom);
    SizeControl(h, SInt16(newView.right + 1 - shorter - (newView.left - 1)),
                SInt16((*h)->contrlRect.bottom - (*h)->contrlRect.top));
  }
  (*lHandle)->rView = newView;
  // The new view must be stored before this call, which works from the list record.
  Recompute(lHandle);
}

void LActivate(bool act, ListHandle lHandle) {
  if (!lHandle || !*lHandle || !(*lHandle)->cellArray) return;
  ListPtr l = *lHandle;
  // Hiliting inverts pixels, so repeating the same state would wrongly flip the selected cells.
  if ((l->lActive != 0) == act) return;
  l->lActive = act ? 1 : 0;
  // A bar becomes active only if the list is active and the bar has somewhere to scroll, that is a
  // maximum above 0.
  for (ControlHandle bar : {l->vScroll, l->hScroll})
    if (bar) HiliteControl(bar, act && (*bar)->contrlMax > 0 ? 0 : kInactiveHilite);
  if (!CanDraw(lHandle)) return;
  l = *lHandle;
  const SInt16 lastRow = std::min(l->visible.bottom, l->dataBounds.bottom);
  const SInt16 lastCol = std::min(l->visible.right, l->dataBounds.right);
  ListPortScope scope(lHandle);
  DrawingScope bracket;
  for (SInt16 r = l->visible.top; r < lastRow; ++r)
    for (SInt16 c = l->visible.left; c < lastCol; ++c) {
      l = *lHandle;
      // The hilite message inverts what is already on screen, which serves both activation and
      // deactivation without redrawing text.
      if (SelectedAt(l, IndexOf(l, Cell{r, c}))) CallDefinition(lHandle, lHiliteMsg, Cell{r, c});
    }
}

// After a Shift click this can be the first selected cell instead of the one clicked, since LClick
// stores its anchor. A null list gives (-1, -1).
Cell LLastClick(ListHandle lHandle) { return lHandle && *lHandle ? (*lHandle)->lastClick : Cell{-1, -1}; }

void orva_vectList(SInt16 lMessage, Boolean lSelect, const Rect* lRect, Cell /*lCell*/, SInt16 lDataOffset,
                   SInt16 lDataLen, ListHandle lHandle) {
  switch (lMessage) {
    case lInitMsg: {
      // The text's place in its cell: a small margin and the baseline one ascent down.
      FontInfo fi{};
      {
        PortScope scope((*lHandle)->port);
        if (thePort) GetFontInfo(&fi);
      }
      // An indent that is already set is kept; the default is 2 pixels from the left and one
      // ascent down.
      if ((*lHandle)->indent.h == 0 && (*lHandle)->indent.v == 0) (*lHandle)->indent = Point{fi.ascent, 2};
      return;
    }
    case lCloseMsg:
      return;
    case lHiliteMsg:
      // lSelect is ignored here, because the same inversion turns the hilite on and off.
      InvertRect(lRect);
      return;
    case lDrawMsg:
      break;
    default:
      orva_erreur_systeme(kListMessageError);
      return;
  }
  EraseRect(lRect);
  Handle cells = (*lHandle)->cells;
  if (lDataLen > 0 && cells && *cells) {
    const SignedByte state = HGetState(cells);
    // The text pointer leads straight into the block, so the block stays locked while drawing; the
    // earlier state is restored afterwards in case it was locked already.
    HLock(cells);
    const char* text = *cells + lDataOffset;
    const Point indent = (*lHandle)->indent;
    const SInt16 left = SInt16(lRect->left + indent.h), baseline = SInt16(lRect->top + indent.v);
    const SInt16 room = SInt16(lRect->right - lRect->left - 4);
    const UInt8 face = thePort->txFace;
    bool clipped = false;
    // Text that is too wide is first tried condensed. If that is still too wide, or the face was
    // condensed from the start, it is cut and gets the mark.
    if (TextWidth(text, 0, lDataLen) > room) {
      clipped = true;
      if (!(face & condense)) {
        TextFace(UInt8(face | condense));
        clipped = TextWidth(text, 0, lDataLen) > room;
        // Condensing did not help, so the cut text is drawn in its usual face.
        if (clipped) TextFace(face);
      }
    }
    MoveTo(left, baseline);
    if (!clipped) {
      NarrowClipScope clip(*lRect);
      DrawText(text, 0, lDataLen);
    } else {
      // In a cell ending at 100 the dots start at 93 and end before 98; the text is clipped at 92,
      // which leaves a gap of one pixel.
      const SInt16 markLeft = SInt16(lRect->right - 2 - kMarkWidth);
      {
        Rect textArea = *lRect;
        textArea.right = SInt16(markLeft - 1);
        NarrowClipScope clip(textArea);
        DrawText(text, 0, lDataLen);
      }
      NarrowClipScope clip(*lRect);
      DrawContinuationMark(markLeft, baseline);
    }
    // Restores the port's face, which is still condensed when condensing made the text fit.
    TextFace(face);
    HSetState(cells, state);
  }
  // Comes last so that the text is inverted along with its background; an empty selected cell is
  // inverted too.
  if (lSelect) InvertRect(lRect);
}
