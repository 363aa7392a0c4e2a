// TextEdit's shared internals: the line-start table, the record's port and text attributes for
// the length of a call, style runs seen as plain spans, line geometry and the selection display.
#pragma once

#include <cstddef>
#include <vector>

#include "graphics/port_scope.h"
#include "graphics/quickdraw_types.h"
#include "toolbox_ui/textedit/textedit.h"

namespace te {

constexpr UInt8 kReturn = 13;

inline UInt16* LineStarts(TEPtr t) {
  return reinterpret_cast<UInt16*>(reinterpret_cast<char*>(t) + offsetof(TERec, lineStarts));
}
inline Size RecordSizeFor(SInt32 lines) { return Size(offsetof(TERec, lineStarts)) + 2 * (lines + 1); }
inline bool IsStyled(TEPtr t) { return t->txSize == -1; }
inline const char* Text(TEPtr t) { return t->hText != nullptr ? *t->hText : nullptr; }
inline UInt8 CharAt(TEPtr t, SInt32 i) { return UInt8((*t->hText)[i]); }

// The record's port made current and its text attributes set for the length of a call; the
// caller's port and attributes come back at the end.
class TextPortScope {
 public:
  explicit TextPortScope(TEHandle hTE);
  ~TextPortScope();
  TextPortScope(const TextPortScope&) = delete;
  TextPortScope& operator=(const TextPortScope&) = delete;

 private:
  // A call made with no current port leaves the record's port current.
  PortScope caller_;
  GrafPtr port_ = nullptr;
  SInt16 font_ = 0, size_ = 0, mode_ = 0;
  UInt8 face_ = 0;
};

// The attributes of a span of text.
struct SpanStyle {
  SInt16 font;
  UInt8 face;
  SInt16 size;
  SInt16 height;
  SInt16 ascent;
  RGBColor color;
  bool hasColor;
};

// Calls fn(from, to, style) for each style span of [from, to) in order; the port's text attributes
// are set to the span's before each call.
template <class Fn>
void ForEachSpan(TEHandle hTE, SInt32 from, SInt32 to, Fn&& fn);

// Width of [from, to); carriage returns take no room.
SInt32 MeasureRange(TEHandle hTE, SInt32 from, SInt32 to);
SpanStyle StyleAt(TEHandle hTE, SInt32 offset);
void ApplySpanStyle(const SpanStyle& s);

// Lines.
SInt32 LineOfOffset(TEPtr t, SInt32 offset);
SInt32 LineTop(TEHandle hTE, SInt32 line);
SInt16 LineHeightOf(TEHandle hTE, SInt32 line);
SInt16 LineAscentOf(TEHandle hTE, SInt32 line);
SInt32 LineEndVisible(TEPtr t, SInt32 line);  // line end less a final carriage return
SInt32 LineLeft(TEHandle hTE, SInt32 line);
// Line count for display: one more than nLines when the text ends with a carriage return.
SInt32 DisplayLines(TEPtr t);
// Recomputes the lines after [at, at + inserted) replaced `removed` characters (all lines when
// at < 0), from the line before the change until the old line starts hold again. Reports the
// lines whose display changed; false when the line table could not grow (the last line that
// fits then takes the rest of the text).
struct Recalc {
  SInt32 firstLine;
  SInt32 lastLine;  // the last line drawn differently; -1: to the end of the view
};
bool RecalcLines(TEHandle hTE, SInt32 at, SInt32 inserted, SInt32 removed, Recalc* out);
// Style line heights (styled records): lhTab rebuilt from the lines.
void RebuildLineHeights(TEHandle hTE);

// Geometry of offsets.
Point PointOfOffset(TEHandle hTE, SInt32 offset);  // baseline point
SInt32 OffsetOfPoint(TEHandle hTE, Point pt);
void UpdateSelPoint(TEHandle hTE);

// Drawing (in the record's port, TextPortScope already open).
void DrawLines(TEHandle hTE, const Rect& area);  // erases and draws the lines crossing area ∩ viewRect
void RedrawAfter(TEHandle hTE, const Recalc& r);
void HideSelection(TEHandle hTE);
void ShowSelection(TEHandle hTE);
void DrawSelectionIn(TEHandle hTE, const Rect& clip);  // xor of the caret or highlight inside clip
void StartCaretClock(TEHandle hTE);

// Text changes.
bool ReplaceText(TEHandle hTE, SInt32 at, SInt32 removed, const char* text, SInt32 inserted);

// Styles.
TEStyleHandle StylesOf(TEPtr t);
void StylesDelete(TEHandle hTE, SInt32 from, SInt32 to);
void StylesInsert(TEHandle hTE, SInt32 at, SInt32 length, StScrpHandle scrap);
void StylesReset(TEHandle hTE);  // one run, the first style, over the whole text
bool StylesCreate(TEHandle hTE);
void StylesDispose(TEStyleHandle h);

// The longest text a record holds (run starts and the style sentinel are signed 16-bit).
SInt32 MaxTextLength();
// The selection moved with its display, and an insertion at the selection with its display.
void SetSelectionShown(TEHandle hTE, SInt32 from, SInt32 to);
void InsertWithDisplay(TEHandle hTE, const char* text, SInt32 length, StScrpHandle scrap);

}  // namespace te

// ---------------------------------------------------------------------------------------------
// Template bodies.

namespace te {

SInt32 orva_NumRun(TEStyleHandle st, SInt32 offset);
SpanStyle RunStyle(TEStyleHandle st, SInt32 run);
SpanStyle PlainStyle(TEPtr t);

template <class Fn>
void ForEachSpan(TEHandle hTE, SInt32 from, SInt32 to, Fn&& fn) {
  if (from >= to) return;
  TEPtr t = *hTE;
  if (!IsStyled(t)) {
    const SpanStyle s = PlainStyle(t);
    ApplySpanStyle(s);
    fn(from, to, s);
    return;
  }
  SInt32 at = from;
  while (at < to) {
    TEStyleHandle st = StylesOf(*hTE);
    const SInt32 run = orva_NumRun(st, at);
    const SpanStyle s = RunStyle(st, run);
    SInt32 end = run >= 0 ? SInt32(UInt16((*st)->runs[run + 1].startChar)) : to;
    if (end > to || end <= at) end = to;
    ApplySpanStyle(s);
    fn(at, end, s);
    at = end;
  }
}

}  // namespace te
