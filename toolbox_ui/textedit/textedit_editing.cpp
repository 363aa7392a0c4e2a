// Editing: replacing characters with their styles and lines, deletion, insertion, the keyboard,
// and the selection.
#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/drawing_bracket.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/textedit/textedit_internal.h"

namespace te {

// Changes only the characters and teLength. Styles, line starts and the selection still describe
// the old text, and the caller must bring them up to date.
bool ReplaceText(TEHandle hTE, SInt32 at, SInt32 removed, const char* text, SInt32 inserted) {
  TEPtr t = *hTE;
  if (t->hText == nullptr) return false;
  const SInt32 length = t->teLength;
  at = std::clamp<SInt32>(at, 0, length);
  removed = std::clamp<SInt32>(removed, 0, length - at);
  // An insertion is cut to the room left: with room for 10, a request for 25 takes the first 10
  // and still returns true. Callers compare teLength before and after to learn what went in.
  inserted = std::clamp<SInt32>(inserted, 0, MaxTextLength() - (length - removed));
  const SInt32 newLength = length - removed + inserted;
  Handle h = t->hText;
  // Growing comes before the move and shrinking after it; shrinking first would cut off the tail
  // before it had been moved.
  if (newLength > length) {
    SetHandleSize(h, newLength);
    if (MemError() != noErr) return false;
  }
  // Fetched only after the resize, which may have moved the block.
  char* p = *h;
  // With length 10, at 3, 2 removed and 4 inserted, the 5 bytes from offset 5 move to offset 7.
  // Source and target can overlap, hence memmove.
  std::memmove(p + at + inserted, p + at + removed, std::size_t(length - at - removed));
  if (inserted > 0 && text != nullptr) std::memcpy(p + at, text, std::size_t(inserted));
  if (newLength < length) SetHandleSize(h, newLength);
  (*hTE)->teLength = UInt16(newLength);
  return true;
}

namespace {

// Removes the selection (selection already hidden).
void DeleteSelection(TEHandle hTE) {
  TEPtr t = *hTE;
  const SInt32 from = t->selStart, to = t->selEnd;
  if (from >= to) return;
  // On failure nothing else is touched, so styles and lines still match the text.
  if (!ReplaceText(hTE, from, to - from, "", 0)) return;
  StylesDelete(hTE, from, to - from);
  Recalc r{};
  // Runs after the styles are updated, because line breaks and heights are measured from them.
  RecalcLines(hTE, from, 0, to - from, &r);
  (*hTE)->selEnd = UInt16(from);
  RedrawAfter(hTE, r);
  UpdateSelPoint(hTE);
}

// The text goes in before the selection and replaces nothing. Both ends move by the inserted
// length, so the same characters stay selected; a caret ends up after the new text.
void InsertAtSelection(TEHandle hTE, const char* text, SInt32 length, StScrpHandle scrap) {
  if (length <= 0) return;
  const SInt32 at = (*hTE)->selStart;
  const SInt32 before = (*hTE)->teLength;
  if (!ReplaceText(hTE, at, 0, text, length)) return;
  // The clipped length is what styles, lines and selection must use, or they would run past the
  // end of the text.
  length = (*hTE)->teLength - before;  // what fitted
  if (length <= 0) return;
  StylesInsert(hTE, at, length, scrap);
  Recalc r{};
  RecalcLines(hTE, at, length, 0, &r);
  (*hTE)->selStart = UInt16((*hTE)->selStart + length);
  (*hTE)->selEnd = UInt16((*hTE)->selEnd + length);
  RedrawAfter(hTE, r);
  UpdateSelPoint(hTE);
}

// The selection set with its display (hidden, changed, shown).
void MoveSelection(TEHandle hTE, SInt32 from, SInt32 to) {
  const SInt32 length = (*hTE)->teLength;
  from = std::clamp<SInt32>(from, 0, length);
  to = std::clamp<SInt32>(to, 0, length);
  if (from > to) std::swap(from, to);
  // The old range must be inverted off before the fields change, since the drawing reads selStart
  // and selEnd.
  HideSelection(hTE);
  (*hTE)->selStart = UInt16(from);
  (*hTE)->selEnd = UInt16(to);
  UpdateSelPoint(hTE);
  ShowSelection(hTE);
}

// A null result means that there is no pending style to apply, either because the record is plain
// or because it holds no null style.
StScrpHandle TypingStyle(TEHandle hTE) {
  if (!IsStyled(*hTE)) return nullptr;
  auto ns = reinterpret_cast<NullSTHandle>((*StylesOf(*hTE))->nullStyle);
  return ns != nullptr ? reinterpret_cast<StScrpHandle>((*ns)->nullScrap) : nullptr;
}

}  // namespace

void SetSelectionShown(TEHandle hTE, SInt32 from, SInt32 to) {
  const TEPtr t = *hTE;
  const SInt32 a = std::min(from, to), b = std::max(from, to);
  // An unchanged range returns before any drawing, which also leaves the caret's blink
  // undisturbed.
  if (a == t->selStart && b == t->selEnd) return;
  BeginDrawing();
  MoveSelection(hTE, a, b);
  EndDrawing();
}

// The caller must have the port scope and drawing bracket open already.
void InsertWithDisplay(TEHandle hTE, const char* text, SInt32 length, StScrpHandle scrap) {
  HideSelection(hTE);
  InsertAtSelection(hTE, text, length, scrap);
  ShowSelection(hTE);
}

}  // namespace te

using namespace te;

void TEDelete(TEHandle hTE) {
  if (hTE == nullptr) return;
  TextPortScope scope(hTE);
  BeginDrawing();
  HideSelection(hTE);
  DeleteSelection(hTE);
  ShowSelection(hTE);
  // Comes after ShowSelection because a scroll hides and shows the selection itself and needs it
  // on screen at that point.
  TESelView(hTE);
  EndDrawing();
}

void TEInsert(const void* text, SInt32 length, TEHandle hTE) { TEStylInsert(text, length, nullptr, hTE); }

void TEStylInsert(const void* text, SInt32 length, StScrpHandle hST, TEHandle hTE) {
  if (hTE == nullptr || text == nullptr || length <= 0) return;
  // The source may lie in a relocatable block that the insertion moves.
  std::vector<char> copy(static_cast<const char*>(text), static_cast<const char*>(text) + length);
  TextPortScope scope(hTE);
  BeginDrawing();
  // A plain record has no runs to hold a scrap's styles, so the scrap is dropped.
  InsertWithDisplay(hTE, copy.data(), length, IsStyled(*hTE) ? hST : nullptr);
  TESelView(hTE);
  EndDrawing();
}

// The ends may come in either order and lie outside the text; MoveSelection clamps and sorts them.
void TESetSelect(SInt32 selStart, SInt32 selEnd, TEHandle hTE) {
  if (hTE == nullptr) return;
  TextPortScope scope(hTE);
  BeginDrawing();
  MoveSelection(hTE, selStart, selEnd);
  TESelView(hTE);
  EndDrawing();
}

void TEKey(SInt16 key, TEHandle hTE) {
  if (hTE == nullptr) return;
  const UInt8 c = UInt8(key & 0xFF);
  TextPortScope scope(hTE);
  BeginDrawing();
  // Hidden once for all keys, so the cases below can change the selection fields directly. It must
  // also precede a change of teInsertMode, because the caret's width depends on it and has to be
  // inverted off at its old width.
  HideSelection(hTE);
  TEPtr t = *hTE;
  const SInt32 length = t->teLength;
  switch (c) {
    case kTEDeleteKey:
      // A bare caret first takes in the next character, and the ordinary deletion then removes it.
      // At the end of the text the selection stays empty and nothing is deleted.
      if (t->selStart == t->selEnd && t->selEnd < length) t->selEnd = UInt16(t->selEnd + 1);
      DeleteSelection(hTE);
      break;
    case kTEBackspaceKey:
      if (t->selStart == t->selEnd && t->selStart > 0) t->selStart = UInt16(t->selStart - 1);
      DeleteSelection(hTE);
      break;
    case kTEHomeKey:
      t->selStart = t->selEnd = 0;
      break;
    case kTEEndKey:
      t->selStart = t->selEnd = UInt16(length);
      break;
    case kTEInsertKey:
      teInsertMode = teInsertMode ? 0 : 1;
      break;
    case kTELeftArrow:
      // Only a bare caret moves. A selection of 4..9 collapses to 4 here and to 9 with the right
      // arrow.
      if (t->selStart == t->selEnd && t->selStart > 0) t->selStart = UInt16(t->selStart - 1);
      t->selEnd = t->selStart;
      break;
    case kTERightArrow:
      if (t->selStart == t->selEnd && t->selEnd < length) t->selEnd = UInt16(t->selEnd + 1);
      t->selStart = t->selEnd;
      break;
    case kTEUpArrow:
    case kTEDownArrow: {
      const SInt32 line = LineOfOffset(t, t->selStart);
      const SInt32 target = c == kTEUpArrow ? line - 1 : line + 1;
      // On the first or last line the key changes nothing, so a selected range stays selected.
      if (target < 0 || target >= DisplayLines(t)) break;
      const Point p = PointOfOffset(hTE, (*hTE)->selStart);
      // The top of the target line makes OffsetOfPoint choose that line, and h keeps the column.
      // The column is not remembered between presses, so crossing a short line can shift it.
      const Point q{SInt16(LineTop(hTE, target)), p.h};
      const SInt32 offset = OffsetOfPoint(hTE, q);
      (*hTE)->selStart = (*hTE)->selEnd = UInt16(offset);
      break;
    }
    default: {
      // Overwriting works by selecting the next character for deletion. A carriage return is
      // spared, so typing at the end of a line lengthens it instead of joining it to the next.
      if (teInsertMode == 0 && t->selStart == t->selEnd && t->selStart < length && CharAt(t, t->selStart) != kReturn)
        t->selEnd = UInt16(t->selStart + 1);
      DeleteSelection(hTE);
      const char ch = char(c);
      InsertAtSelection(hTE, &ch, 1, TypingStyle(hTE));
      break;
    }
  }
  UpdateSelPoint(hTE);
  // Draws the caret or highlight from the new fields and, after the insert key, at the new width.
  ShowSelection(hTE);
  TESelView(hTE);
  EndDrawing();
}
