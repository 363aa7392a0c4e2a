// Measuring, line breaking and the line-start table, line lookup and line geometry.
#include <algorithm>
#include <vector>

#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/textedit/textedit_internal.h"

namespace te {

namespace {

// Keeps a handle from moving while a pointer into it is in use.
class HandleLock {
 public:
  // The earlier state is kept for the destructor, so locks nest: the one MeasureRange takes inside
  // RecalcLines does not unlock the text on its way out.
  explicit HandleLock(Handle h) : h_(h) {
    if (h_ != nullptr) {
      state_ = HGetState(h_);
      HLock(h_);
    }
  }
  ~HandleLock() {
    if (h_ != nullptr) HSetState(h_, state_);
  }
  HandleLock(const HandleLock&) = delete;
  HandleLock& operator=(const HandleLock&) = delete;

 private:
  Handle h_;
  SignedByte state_ = 0;
};

// Carriage returns are stepped over, so "ab", a return and "cd" measure as the width of "ab" plus
// that of "cd".
SInt32 WidthOfPieces(const char* text, SInt32 from, SInt32 to) {
  SInt32 w = 0;
  SInt32 at = from;
  while (at < to) {
    SInt32 end = at;
    while (end < to && UInt8(text[end]) != kReturn) ++end;
    if (end > at) w += TextWidth(text, SInt16(at), SInt16(end - at));
    at = end < to ? end + 1 : end;
  }
  return w;
}

// Where the line starting at `start` ends, for a destination `width` wide.
SInt32 LineEnd(TEHandle hTE, SInt32 start, SInt32 width) {
  const SInt32 length = (*hTE)->teLength;
  // This pointer is held across many measuring calls and relies on the text lock that RecalcLines
  // holds.
  const char* text = *(*hTE)->hText;
  SInt32 candidate = start;
  while (candidate < length && UInt8(text[candidate]) != kReturn) ++candidate;
  // The carriage return belongs to the line it ends.
  if (candidate < length) ++candidate;
  // The comparison is strict: a paragraph exactly as wide as the destination is still broken.
  if (MeasureRange(hTE, start, candidate) < width) return candidate;

  // Word by word: each step is the blanks before a word and the word.
  SInt32 sum = 0;
  SInt32 pos = start;
  bool first = true;
  bool overflow = false;
  while (pos < candidate) {
    const SInt32 stepStart = pos;
    while (pos < candidate && UInt8(text[pos]) <= 0x20) ++pos;
    const SInt32 wordStart = pos;
    while (pos < candidate && UInt8(text[pos]) > 0x20) ++pos;
    sum += MeasureRange(hTE, stepStart, pos);
    if (sum >= width) {
      // Blanks stay on the line before the wrapped word. With 6-wide characters and a width of 50,
      // "one two three" reaches 18, 42 and 78, so the line ends at 8, where "three" starts. Blanks
      // that end a paragraph never start a line, since wordStart is then the paragraph's end.
      if (!first) return wordStart;
      overflow = true;
      break;
    }
    first = false;
  }
  // Widths that do not add up exactly can let every word fit: the paragraph's end holds then.
  if (!overflow) return candidate;

  // By characters, at least one per line.
  sum = 0;
  for (SInt32 i = start; i < candidate; ++i) {
    const SInt32 w = MeasureRange(hTE, i, i + 1);
    // With a width of 20 and 6-wide characters the line takes three, as the fourth would reach 24.
    // The first is accepted whatever its width, so every line advances and the loop in RecalcLines
    // ends even for a destination of no width.
    if (i > start && sum + w >= width) return i;
    sum += w;
  }
  return candidate;
}

}  // namespace

// Each span is measured in its own style, which leaves the port set to the last one; the record's
// port scope must be open.
SInt32 MeasureRange(TEHandle hTE, SInt32 from, SInt32 to) {
  if ((*hTE)->hText == nullptr || from >= to) return 0;
  HandleLock lock((*hTE)->hText);
  const char* text = *(*hTE)->hText;
  SInt32 w = 0;
  ForEachSpan(hTE, from, to, [&](SInt32 a, SInt32 b, const SpanStyle&) { w += WidthOfPieces(text, a, b); });
  return w;
}

SInt32 DisplayLines(TEPtr t) {
  if (t->teLength == 0) return 1;
  // Text of "ab" and a return has nLines 1 but shows 2 lines, the second being the empty one where
  // the caret goes.
  return t->nLines + (CharAt(t, t->teLength - 1) == kReturn ? 1 : 0);
}

SInt32 LineOfOffset(TEPtr t, SInt32 offset) {
  if (t->nLines <= 0) return 0;
  if (offset >= t->teLength) return DisplayLines(t) - 1;
  const UInt16* starts = LineStarts(t);
  const UInt16* end = starts + t->nLines;
  const UInt16* it = std::upper_bound(starts, end, UInt16(std::max<SInt32>(offset, 0)));
  return it == starts ? 0 : SInt32(it - starts) - 1;
}

static SInt32 LineStartOf(TEPtr t, SInt32 line) { return line < t->nLines ? LineStarts(t)[line] : t->teLength; }

SInt32 LineEndVisible(TEPtr t, SInt32 line) {
  if (line >= t->nLines) return t->teLength;
  const SInt32 start = LineStarts(t)[line];
  // Valid for the last line too, because the table ends with an extra entry holding the text
  // length.
  SInt32 end = LineStarts(t)[line + 1];
  if (end > start && CharAt(t, end - 1) == kReturn) --end;
  return end;
}

SInt16 LineHeightOf(TEHandle hTE, SInt32 line) {
  TEPtr t = *hTE;
  if (!IsStyled(t)) return t->lineHeight;
  LHHandle lh = reinterpret_cast<LHHandle>((*StylesOf(t))->lhTab);
  const SInt32 n = lh != nullptr ? GetHandleSize(reinterpret_cast<Handle>(lh)) / SInt32(sizeof(LHElement)) : 0;
  if (n == 0) return StyleAt(hTE, 0).height;
  // Lines past the table take its last entry, so a table that could not grow still gives a height.
  return (*lh)[std::clamp<SInt32>(line, 0, n - 1)].lhHeight;
}

SInt16 LineAscentOf(TEHandle hTE, SInt32 line) {
  TEPtr t = *hTE;
  if (!IsStyled(t)) return t->fontAscent;
  LHHandle lh = reinterpret_cast<LHHandle>((*StylesOf(t))->lhTab);
  const SInt32 n = lh != nullptr ? GetHandleSize(reinterpret_cast<Handle>(lh)) / SInt32(sizeof(LHElement)) : 0;
  if (n == 0) return StyleAt(hTE, 0).ascent;
  return (*lh)[std::clamp<SInt32>(line, 0, n - 1)].lhAscent;
}

// A line equal to the line count gives the bottom of the text. Styled records add up every earlier
// height, so the cost grows with the line number.
SInt32 LineTop(TEHandle hTE, SInt32 line) {
  TEPtr t = *hTE;
  if (!IsStyled(t)) return t->destRect.top + line * t->lineHeight;
  SInt32 top = t->destRect.top;
  for (SInt32 i = 0; i < line; ++i) top += LineHeightOf(hTE, i);
  return top;
}

SInt32 LineLeft(TEHandle hTE, SInt32 line) {
  TEPtr t = *hTE;
  const SInt32 left = t->destRect.left;
  if (t->just == teJustLeft) return left;
  const SInt32 start = LineStartOf(t, line);
  const SInt32 end = LineEndVisible(t, line);
  const SInt32 width = MeasureRange(hTE, start, end);
  // In a destination of 0..100, a 60-wide line starts at 20 when centred and at 40 when set right.
  // Blanks at the end of the line count in the width, and a line wider than the destination gives
  // a negative value and starts left of it.
  const SInt32 free = (*hTE)->destRect.right - left - width;
  if ((*hTE)->just == teJustCenter) return left + free / 2;
  return left + free;
}

void RebuildLineHeights(TEHandle hTE) {
  if (!IsStyled(*hTE)) return;
  const SInt32 lines = DisplayLines(*hTE);
  std::vector<LHElement> table(static_cast<std::size_t>(lines));
  for (SInt32 line = 0; line < lines; ++line) {
    TEPtr t = *hTE;
    const SInt32 start = LineStartOf(t, line);
    // This end includes the carriage return, so its style counts toward the height.
    const SInt32 end = line < t->nLines ? LineStarts(t)[line + 1] : t->teLength;
    // Starting from the style at the line's start gives the empty last line a height, since
    // ForEachSpan makes no call for an empty range.
    SpanStyle s = StyleAt(hTE, start);
    LHElement e{s.height, s.ascent};
    ForEachSpan(hTE, start, end, [&](SInt32, SInt32, const SpanStyle& span) {
      e.lhHeight = std::max(e.lhHeight, span.height);
      e.lhAscent = std::max(e.lhAscent, span.ascent);
    });
    table[std::size_t(line)] = e;
  }
  TEStyleHandle st = StylesOf(*hTE);
  Handle lh = (*st)->lhTab;
  if (lh == nullptr) return;
  SetHandleSize(lh, Size(table.size() * sizeof(LHElement)));
  // A failed resize leaves the old table in place, and the lookups clamp to its actual size.
  if (MemError() != noErr) return;
  std::copy(table.begin(), table.end(), reinterpret_cast<LHElement*>(*lh));
}

// Call after the text and teLength have changed but while the table and nLines still describe the
// old lines; both are compared here.
bool RecalcLines(TEHandle hTE, SInt32 at, SInt32 inserted, SInt32 removed, Recalc* out) {
  TEPtr t = *hTE;
  const SInt32 length = t->teLength;
  const SInt32 width = t->destRect.right - t->destRect.left;
  const SInt32 oldCount = t->nLines;
  // Copied with its final entry, because the record is resized and its table overwritten below.
  std::vector<UInt16> old(LineStarts(t), LineStarts(t) + oldCount + 1);
  std::vector<UInt16> lines;

  SInt32 firstLine = 0;
  if (at >= 0 && oldCount > 0) {
    // A change can let the first word of its line move up, so the line before is redone too.
    const UInt16* begin = old.data();
    const UInt16* it = std::upper_bound(begin, begin + oldCount, UInt16(at));
    const SInt32 lineOfAt = it == begin ? 0 : SInt32(it - begin) - 1;
    firstLine = std::max<SInt32>(0, lineOfAt - 1);
    lines.assign(old.begin(), old.begin() + firstLine + 1);
  } else {
    lines.push_back(0);
  }

  const SInt32 delta = inserted - removed;
  SInt32 converged = -1;  // index in `lines` from which the old table held again
  if (length == 0) {
    lines.assign(1, 0);
  } else {
    HandleLock lock((*hTE)->hText);
    SInt32 pos = lines.back();
    while (pos < length) {
      const SInt32 end = LineEnd(hTE, pos, width);
      // The last line's end is not a start; it goes into the final entry below.
      if (end >= length) break;
      lines.push_back(UInt16(end));
      pos = end;
      if (at >= 0 && end > at + inserted) {
        // Maps the new break back to its old offset: after 3 characters go in at 22, a break at 33
        // maps to 30. If 30 was an old start, the text from there on is unchanged and breaks as
        // before, so the remaining starts are copied with 3 added.
        const SInt32 target = end - delta;
        if (target >= at + removed) {
          auto it = std::lower_bound(old.begin(), old.begin() + oldCount, UInt16(std::min<SInt32>(target, 0xFFFF)));
          if (it != old.begin() + oldCount && SInt32(*it) == target) {
            converged = SInt32(lines.size()) - 1;
            for (auto rest = it + 1; rest < old.begin() + oldCount; ++rest) lines.push_back(UInt16(*rest + delta));
            break;
          }
        }
      }
    }
  }

  SInt32 count = length == 0 ? 0 : SInt32(lines.size());
  // The line table is the tail of the record itself, so this may move the record, and t must be
  // fetched again afterwards.
  SetHandleSize(reinterpret_cast<Handle>(hTE), RecordSizeFor(count));
  bool grew = true;
  if (MemError() != noErr) {
    // The table cannot grow: the last line that fits takes the rest of the text.
    grew = false;
    count = std::min(count, oldCount > 0 ? oldCount : 1);
  }
  t = *hTE;
  UInt16* starts = LineStarts(t);
  for (SInt32 i = 0; i < count; ++i) starts[i] = lines[std::size_t(i)];
  // This entry closes the last line, which is how a shortened table still covers the whole text.
  starts[count] = UInt16(length);
  t->nLines = SInt16(count);
  // Needs the new starts and nLines in place, as it measures the finished lines.
  RebuildLineHeights(hTE);

  if (out != nullptr) {
    out->firstLine = 0;
    out->lastLine = -1;
    if (at >= 0) {
      SInt32 first = LineOfOffset(*hTE, at);
      if (firstLine < first) {
        const std::size_t next = std::size_t(firstLine) + 1;
        // The line before the change needs redrawing only if its end moved, that is, if a word
        // went up to it or came down from it.
        const bool sameEnd = next < lines.size() && next < old.size() && lines[next] == old[next];
        if (!sameEnd) first = firstLine;
      }
      out->firstLine = first;
      // Lines from converged on look the same only if they also keep their vertical place. That
      // needs an equal line count and fixed heights, so styled records redraw to the view's
      // bottom.
      if (converged >= 0 && count == oldCount && !IsStyled(*hTE)) out->lastLine = converged - 1;
    }
  }
  return grew;
}

}  // namespace te
