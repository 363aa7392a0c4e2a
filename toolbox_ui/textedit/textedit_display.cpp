// Drawing: lines with their justification and styles, the caret and the highlight (both drawn
// by inversion, so a second drawing removes them), update, the text box, blinking, activation.
#include <algorithm>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "platform/ticks.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/textedit/textedit_internal.h"

namespace te {

namespace {

// Line positions are computed in 32 bits; saturating keeps one far outside the port from wrapping
// round into view.
SInt16 Clamp16(SInt32 v) { return SInt16(std::clamp<SInt32>(v, -32768, 32767)); }

Rect MakeRect(SInt32 top, SInt32 left, SInt32 bottom, SInt32 right) {
  return Rect{Clamp16(top), Clamp16(left), Clamp16(bottom), Clamp16(right)};
}

// The empty line after a final carriage return has no table entry of its own and starts at
// teLength.
SInt32 LineStartAt(TEPtr t, SInt32 line) { return line < t->nLines ? LineStarts(t)[line] : t->teLength; }

void DrawOneLine(TEHandle hTE, SInt32 line, SInt32 top) {
  const SInt32 baseline = top + LineAscentOf(hTE, line);
  SInt32 x = LineLeft(hTE, line);
  TEPtr t = *hTE;
  const SInt32 from = LineStartAt(t, line);
  const SInt32 to = LineEndVisible(t, line);
  if (from >= to) return;
  // The port scope keeps font, size, mode and face but no colour, so the foreground is saved and
  // put back here.
  const SInt32 savedFg = thePort->fgColor;
  const SInt32 savedFgIndex = thePort->fgIndex;
  Handle text = (*hTE)->hText;
  // The old state is restored rather than simply unlocked, so a handle that was already locked
  // stays locked.
  const SignedByte state = HGetState(text);
  HLock(text);
  // Each span starts where the pen stopped after the one before, which is why x is carried across
  // calls.
  ForEachSpan(hTE, from, to, [&](SInt32 a, SInt32 b, const SpanStyle&) {
    MoveTo(Clamp16(x), Clamp16(baseline));
    SInt32 at = a;
    while (at < b) {
      SInt32 end = at;
      while (end < b && UInt8((*text)[end]) != kReturn) ++end;
      // Carriage returns split the span into pieces and are never passed to DrawText.
      if (end > at) DrawText(*text, SInt16(at), SInt16(end - at));
      at = end < b ? end + 1 : end;
    }
    Point pen;
    GetPen(&pen);
    x = pen.h;
  });
  HSetState(text, state);
  thePort->fgColor = savedFg;
  thePort->fgIndex = savedFgIndex;
}

// The rectangles covering [a, b) (up to three), in local coordinates.
int HighlightRects(TEHandle hTE, SInt32 a, SInt32 b, Rect out[3]) {
  const SInt32 la = LineOfOffset(*hTE, a), lb = LineOfOffset(*hTE, b);
  const Point pa = PointOfOffset(hTE, a), pb = PointOfOffset(hTE, b);
  const SInt32 topA = LineTop(hTE, la), bottomA = topA + LineHeightOf(hTE, la);
  const SInt32 topB = LineTop(hTE, lb), bottomB = topB + LineHeightOf(hTE, lb);
  const Rect& dest = (*hTE)->destRect;
  if (la == lb) {
    out[0] = MakeRect(topA, pa.h, bottomA, pb.h);
    return 1;
  }
  int n = 0;
  out[n++] = MakeRect(topA, pa.h, bottomA, dest.right);
  // Adjacent lines leave no gap, so the middle rectangle is left out.
  if (topB > bottomA) out[n++] = MakeRect(bottomA, dest.left, topB, dest.right);
  // When b is the first offset of a left-justified line this rectangle is usually empty, and
  // InvertHighlight skips it.
  out[n++] = MakeRect(topB, dest.left, bottomB, pb.h);
  return n;
}

void InvertCaret(TEHandle hTE) {
  TEPtr t = *hTE;
  const SInt32 line = LineOfOffset(t, t->selStart);
  const SInt32 top = LineTop(hTE, line);
  const SInt32 bottom = top + LineHeightOf(hTE, line);
  const Point p = PointOfOffset(hTE, t->selStart);
  SInt32 width = 1;
  // Measuring may move the record, so the pointer is fetched again before it is used.
  t = *hTE;
  // In overwrite mode the caret covers the character that typing would replace. Before a carriage
  // return or at the end of the text it falls back to a thin bar, and a character of no width
  // still gets 1.
  if (teInsertMode == 0 && t->selStart < t->teLength && CharAt(t, t->selStart) != kReturn) {
    width = std::max<SInt32>(1, MeasureRange(hTE, t->selStart, t->selStart + 1));
  }
  const Rect r = MakeRect(top, p.h, bottom, p.h + width);
  InvertRect(&r);
}

void InvertHighlight(TEHandle hTE) {
  Rect rects[3];
  const int n = HighlightRects(hTE, (*hTE)->selStart, (*hTE)->selEnd, rects);
  for (int i = 0; i < n; ++i)
    if (!EmptyRect(&rects[i])) InvertRect(&rects[i]);
}

}  // namespace

// The horizontal part is the left edge of the character at offset, and the vertical part is the
// baseline rather than the line's top. Offsets outside the text are pulled to its ends.
Point PointOfOffset(TEHandle hTE, SInt32 offset) {
  TEPtr t = *hTE;
  offset = std::clamp<SInt32>(offset, 0, t->teLength);
  const SInt32 line = LineOfOffset(t, offset);
  const SInt32 start = LineStartAt(t, line);
  const SInt32 x = LineLeft(hTE, line) + MeasureRange(hTE, start, offset);
  const SInt32 v = LineTop(hTE, line) + LineAscentOf(hTE, line);
  return Point{Clamp16(v), Clamp16(x)};
}

// Points above the text fall on the first line and points below it on the last, so a valid offset
// always comes back.
SInt32 OffsetOfPoint(TEHandle hTE, Point pt) {
  TEPtr t = *hTE;
  const SInt32 lines = DisplayLines(t);
  SInt32 line = 0;
  SInt32 next = (*hTE)->destRect.top + LineHeightOf(hTE, 0);
  while (line + 1 < lines && pt.v >= next) {
    ++line;
    next += LineHeightOf(hTE, line);
  }
  t = *hTE;
  const SInt32 start = LineStartAt(t, line);
  const SInt32 end = LineEndVisible(t, line);
  SInt32 x = LineLeft(hTE, line);
  for (SInt32 i = start; i < end; ++i) {
    const SInt32 w = MeasureRange(hTE, i, i + 1);
    // The left half of a character gives the offset before it: with a width of 7, x + 3 returns i
    // and x + 4 goes on to the next one.
    if (pt.h < x + (w + 1) / 2) return i;
    x += w;
  }
  // Past the end of the line the result stays before its carriage return, so a click there does
  // not land on the next line.
  return end;
}

// Follows selEnd, so it must run after every change of the selection, the lines or destRect.
void UpdateSelPoint(TEHandle hTE) {
  const Point p = PointOfOffset(hTE, (*hTE)->selEnd);
  (*hTE)->selPoint = p;
}

void DrawLines(TEHandle hTE, const Rect& area) {
  Rect box;
  if (!SectRect(&area, &(*hTE)->viewRect, &box)) return;
  NarrowClipScope clip(box);
  if (!clip.ok()) {
    orva_erreur_systeme("No more mem");
    return;
  }
  // The whole box is erased, including the part below the last line, and any highlight in it goes
  // too. Callers therefore hide the selection first or draw it again afterwards.
  EraseRect(&box);
  const SInt32 lines = DisplayLines(*hTE);
  SInt32 top = (*hTE)->destRect.top;
  for (SInt32 line = 0; line < lines && top < box.bottom; ++line) {
    const SInt32 height = LineHeightOf(hTE, line);
    // The running top saves calling LineTop for each line, which would add up all earlier heights
    // again in a styled record.
    if (top + height > box.top) DrawOneLine(hTE, line, top);
    top += height;
  }
}

void RedrawAfter(TEHandle hTE, const Recalc& r) {
  const Rect& view = (*hTE)->viewRect;
  const SInt32 top = LineTop(hTE, r.firstLine);
  // A negative lastLine reaches to the view's bottom, so lines that have moved up or vanished are
  // erased as well. Otherwise the top of the following line closes the area.
  const SInt32 bottom = r.lastLine < 0 ? view.bottom : LineTop(hTE, r.lastLine + 1);
  const Rect area =
      MakeRect(std::max<SInt32>(top, view.top), view.left, std::min<SInt32>(bottom, view.bottom), view.right);
  if (area.top < area.bottom) DrawLines(hTE, area);
}

// Toggles rather than sets: a second call over the same area undoes the first. The clip confines
// the toggle to area, so TEUpdate can restore just the part it erased.
void DrawSelectionIn(TEHandle hTE, const Rect& area) {
  Rect box;
  if (!SectRect(&area, &(*hTE)->viewRect, &box)) return;
  NarrowClipScope clip(box);
  if (!clip.ok()) {
    orva_erreur_systeme("No more mem");
    return;
  }
  TEPtr t = *hTE;
  if (t->selStart == t->selEnd) {
    if (t->caretState) InvertCaret(hTE);
  } else if (t->active) {
    InvertHighlight(hTE);
  }
}

void HideSelection(TEHandle hTE) {
  TEPtr t = *hTE;
  if (t->selStart == t->selEnd) {
    if (!t->caretState) return;
    // The caret is inverted while caretState is still set, because DrawSelectionIn skips a caret
    // that is marked off.
    DrawSelectionIn(hTE, (*hTE)->viewRect);
    (*hTE)->caretState = 0;
  } else if (t->active) {
    // No flag records whether the highlight is on screen, so hiding and showing must alternate
    // strictly; a second hide would draw it again.
    DrawSelectionIn(hTE, t->viewRect);
  }
}

void ShowSelection(TEHandle hTE) {
  TEPtr t = *hTE;
  if (!t->active) return;
  if (t->selStart == t->selEnd) {
    if (t->caretState) return;
    t->caretState = 1;
    DrawSelectionIn(hTE, t->viewRect);
    // Restarting the clock keeps the caret lit for a full interval after each change.
    StartCaretClock(hTE);
  } else {
    (*hTE)->caretState = 0;
    DrawSelectionIn(hTE, t->viewRect);
  }
}

// caretTime holds the tick at which the next change is due, not the time of the last one.
void StartCaretClock(TEHandle hTE) { (*hTE)->caretTime = toolbox_events::Ticks() + GetCaretTime(); }

}  // namespace te

using namespace te;

Point TEGetPoint(SInt16 offset, TEHandle hTE) {
  TextPortScope scope(hTE);
  return PointOfOffset(hTE, offset);
}

SInt16 TEGetOffset(Point pt, TEHandle hTE) {
  TextPortScope scope(hTE);
  return SInt16(OffsetOfPoint(hTE, pt));
}

SInt32 TEGetHeight(SInt32 endLine, SInt32 startLine, TEHandle hTE) {
  if (endLine < startLine) std::swap(endLine, startLine);
  return LineTop(hTE, endLine) - LineTop(hTE, startLine);
}

void TEUpdate(const Rect* rUpdate, TEHandle hTE) {
  if (hTE == nullptr || rUpdate == nullptr) return;
  TextPortScope scope(hTE);
  BeginDrawing();
  DrawLines(hTE, *rUpdate);
  // Must follow DrawLines, which has just erased the selection inside this area.
  DrawSelectionIn(hTE, *rUpdate);
  EndDrawing();
}

void TETextBox(const void* text, SInt32 length, const Rect* box, SInt16 just) {
  if (box == nullptr) return;
  TEHandle hTE = TENew(box, box);
  if (hTE == nullptr) return;
  TESetJust(just, hTE);
  TESetText(text, length, hTE);
  {
    // This block closes the port scope before the record is disposed of.
    TextPortScope scope(hTE);
    BeginDrawing();
    EraseRect(box);
    DrawLines(hTE, *box);
    EndDrawing();
  }
  TEDispose(hTE);
}

void TEIdle(TEHandle hTE) {
  if (hTE == nullptr) return;
  TEPtr t = *hTE;
  if (!t->active || t->selStart != t->selEnd) return;
  const SInt32 now = toolbox_events::Ticks();
  if (!TicksReached(now, t->caretTime, 0)) return;
  TextPortScope scope(hTE);
  BeginDrawing();
  // The caret is drawn by inversion: drawing it again removes it.
  TEPtr r = *hTE;
  const bool wasOn = r->caretState != 0;
  // The state is forced on so that DrawSelectionIn inverts the caret in both phases; the real
  // state is then set from wasOn.
  r->caretState = 1;
  DrawSelectionIn(hTE, r->viewRect);
  (*hTE)->caretState = wasOn ? 0 : 1;
  (*hTE)->caretTime = now + GetCaretTime();
  EndDrawing();
}

void TEActivate(TEHandle hTE) {
  if (hTE == nullptr || (*hTE)->active) return;
  TextPortScope scope(hTE);
  BeginDrawing();
  (*hTE)->active = 1;
  (*hTE)->caretState = 0;
  UpdateSelPoint(hTE);
  // caretState was cleared just above because ShowSelection returns early when the caret is marked
  // as drawn.
  ShowSelection(hTE);
  EndDrawing();
}

void TEDeactivate(TEHandle hTE) {
  if (hTE == nullptr || !(*hTE)->active) return;
  TextPortScope scope(hTE);
  BeginDrawing();
  // Must run while active is still set, since an inactive record's highlight is not drawn and so
  // would not be removed.
  HideSelection(hTE);
  (*hTE)->active = 0;
  (*hTE)->caretState = 0;
  EndDrawing();
}
