// Mouse selection: click, double click for a word, shift-click extension, drag with the click
// loop; and scrolling the text (TEScroll, TESelView, TEPinScroll).
#include <algorithm>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/scroll_rect.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "platform/ticks.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/textedit/textedit_internal.h"

using namespace te;

namespace {

// LineTop adds up the lines before its index, so passing the line count gives the edge just below
// the last line. The result moves with destRect.
SInt32 TextBottom(TEHandle hTE) { return LineTop(hTE, DisplayLines(*hTE)); }

// Without a wordBreak routine every byte above 0x20 counts, so punctuation belongs to the word it
// touches. The byte is read unchecked: offset must lie in [0, teLength).
bool IsWordChar(TEHandle hTE, SInt32 offset) {
  TEPtr t = *hTE;
  if (t->wordBreak == nullptr) return UInt8((*t->hText)[offset]) > 0x20;
  return t->wordBreak(*t->hText, SInt16(offset)) != 0;
}

}  // namespace

// Scrolls one line toward the mouse when it leaves the view; tracking goes on.
Boolean TEDefaultClikLoop(TEHandle hTE) {
  // GlobalToLocal works in the current port, so the record's port must be current here; TEClick
  // has it open while it calls the loop.
  Point m = toolbox_events::MouseGlobal();
  GlobalToLocal(&m);
  const Rect view = (*hTE)->viewRect;
  if (m.v < view.top) {
    // A positive dv moves the text down and brings earlier lines into view. TEPinScroll cuts the
    // step to nothing once the first line is at the top.
    TEPinScroll(0, LineHeightOf(hTE, 0), hTE);
  } else if (m.v >= view.bottom) {
    TEPinScroll(0, SInt16(-LineHeightOf(hTE, 0)), hTE);
  }
  return true;
}

void TEClick(Point pt, Boolean extend, TEHandle hTE) {
  if (hTE == nullptr || (*hTE)->hText == nullptr) return;
  TextPortScope scope(hTE);
  // Activation comes first because ShowSelection draws nothing for an inactive record.
  if (!(*hTE)->active) TEActivate(hTE);
  const SInt32 under = OffsetOfPoint(hTE, pt);
  // Extension keeps selStart fixed and gives up the old end: with 5..9 selected, a shift-click at
  // 12 gives 5..12 and one at 2 gives 2..5.
  const SInt32 anchor = extend ? (*hTE)->selStart : under;
  const SInt32 now = toolbox_events::Ticks();
  // Zero means never clicked, which is why a click at tick 0 is stored below as 1.
  const SInt32 last = (*hTE)->clickTime;
  // A record never clicked has no click time to compare against.
  if (last != 0 && !TicksReached(now, last, GetDblTime())) {
    const SInt32 length = (*hTE)->teLength;
    HLock((*hTE)->hText);
    // Both ends grow outward from the anchor: in "foo bar" an anchor of 5 gives 4..7. Between two
    // blanks neither end moves and the selection is empty.
    SInt32 from = anchor, to = anchor;
    while (from > 0 && IsWordChar(hTE, from - 1)) --from;
    while (to < length && IsWordChar(hTE, to)) ++to;
    HUnlock((*hTE)->hText);
    SetSelectionShown(hTE, from, to);
    return;
  }
  (*hTE)->clickTime = now != 0 ? now : 1;
  (*hTE)->clickLoc = SInt16(under);
  SetSelectionShown(hTE, anchor, under);
  // The anchor stays put while the other end follows the mouse. SetSelectionShown ignores an
  // unchanged range, so a mouse at rest causes no redrawing.
  while (toolbox_events::StillDown()) {
    Point m = toolbox_events::MouseGlobal();
    GlobalToLocal(&m);
    const SInt32 at = OffsetOfPoint(hTE, m);
    SetSelectionShown(hTE, anchor, at);
    // The click loop may scroll the text; the next pass then looks up the offset under the mouse
    // again, which extends the selection into the lines just revealed. A false result ends
    // tracking with the button still down.
    if ((*hTE)->autoView && (*hTE)->clikLoop != nullptr && !(*hTE)->clikLoop(hTE)) break;
  }
}

void TEScroll(SInt16 dh, SInt16 dv, TEHandle hTE) {
  if (hTE == nullptr || (dh == 0 && dv == 0)) return;
  TextPortScope scope(hTE);
  BeginDrawing();
  // The selection is inverted pixels at the old position, so it must come off before destRect
  // moves; afterwards the second inversion would miss it.
  HideSelection(hTE);
  OffsetRect(&(*hTE)->destRect, dh, dv);
  RgnHandle uncovered = NewRgn();
  if (uncovered == nullptr) {
    orva_erreur_systeme("No more mem");
  } else {
    const Rect view = (*hTE)->viewRect;
    ScrollRect(&view, dh, dv, uncovered);
    // The box is copied out before the region is disposed of. After a diagonal scroll it covers
    // more than the uncovered strips, which does no harm since DrawLines erases before it draws.
    const Rect box = (*uncovered)->rgnBBox;
    DisposeRgn(uncovered);
    DrawLines(hTE, box);
  }
  UpdateSelPoint(hTE);
  ShowSelection(hTE);
  EndDrawing();
}

// Limits are taken from the current position and only pull the request toward zero, so the results
// still fit 16 bits.
void TEPinScroll(SInt16 dh, SInt16 dv, TEHandle hTE) {
  if (hTE == nullptr) return;
  TextPortScope scope(hTE);
  const Rect dest = (*hTE)->destRect, view = (*hTE)->viewRect;
  SInt32 v = dv;
  const SInt32 bottom = TextBottom(hTE);
  // Not above the text's top, nor past its last line.
  if (v > 0) v = std::min<SInt32>(v, std::max<SInt32>(0, view.top - dest.top));
  // With the text ending at 250 and the view at 200, a dv of -80 becomes -50. Text that ends above
  // the view's bottom gives a limit of 0.
  if (v < 0) v = std::max<SInt32>(v, -std::max<SInt32>(0, bottom - view.bottom));
  SInt32 h = dh;
  if (h > 0) h = std::min<SInt32>(h, std::max<SInt32>(0, view.left - dest.left));
  // The sideways limits come from the destination rectangle, not from the width of the lines.
  if (h < 0) h = std::max<SInt32>(h, -std::max<SInt32>(0, dest.right - view.right));
  TEScroll(SInt16(h), SInt16(v), hTE);
}

// Follows selStart only, so the far end of a long selection may stay out of view.
void TESelView(TEHandle hTE) {
  if (hTE == nullptr || !(*hTE)->autoView) return;
  TextPortScope scope(hTE);
  const Rect view = (*hTE)->viewRect;
  const SInt32 offset = (*hTE)->selStart;
  const SInt32 line = LineOfOffset(*hTE, offset);
  const SInt32 top = LineTop(hTE, line);
  const SInt32 bottom = top + LineHeightOf(hTE, line);
  SInt32 dv = 0;
  if (top < view.top) {
    dv = view.top - top;
  } else if (bottom > view.bottom) {
    // By whole lines: the first visible line moves up until the selection's line fits.
    SInt32 first = 0;
    const SInt32 lines = DisplayLines(*hTE);
    while (first < line && LineTop(hTE, first) < view.top) ++first;
    const SInt32 firstTop = LineTop(hTE, first);
    for (SInt32 k = first + 1; k <= line && k <= lines; ++k) {
      dv = firstTop - LineTop(hTE, k);
      if (bottom + dv <= view.bottom) break;
    }
  }
  const Point p = PointOfOffset(hTE, offset);
  SInt32 dh = 0;
  if (p.h < view.left) {
    dh = view.left - p.h;
  } else if (p.h >= view.right) {
    // The right edge is outside the view, hence the extra 1: an h of 120 against a right edge of
    // 100 moves by -21 and ends at 99.
    dh = view.right - 1 - p.h;
  }
  if (dh != 0 || dv != 0)
    TEScroll(SInt16(std::clamp<SInt32>(dh, -32768, 32767)), SInt16(std::clamp<SInt32>(dv, -32768, 32767)), hTE);
}
