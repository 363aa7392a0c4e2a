// Style runs of styled records: the run array, the style table with its use counts, the null
// style, the style scrap of a selection and the conversion of stored style scraps.
#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/text.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/textedit/textedit_internal.h"

namespace te {

namespace {

// One entry more than the run count, for the sentinel that closes the last run: 1 run needs room
// for 2.
Size StyleRecordSize(SInt32 runs) { return Size(offsetof(TEStyleRec, runs)) + (runs + 1) * Size(sizeof(StyleRun)); }

// Works on a copy, so later allocations cannot invalidate it. The sentinel is left out, and
// WriteBack makes a new one.
std::vector<StyleRun> ReadRuns(TEStyleHandle st) {
  const SInt32 n = (*st)->nRuns;
  return std::vector<StyleRun>((*st)->runs, (*st)->runs + n);
}

std::vector<STElement> ReadStyles(TEStyleHandle st) {
  Handle tab = (*st)->styleTab;
  const SInt32 n = (*st)->nStyles;
  auto* p = reinterpret_cast<STElement*>(*tab);
  return std::vector<STElement>(p, p + n);
}

// Use count, height and ascent are not compared: the first is bookkeeping and the other two are
// measurements that follow from the font.
bool SameStyle(const STElement& a, const STElement& b) {
  return a.stFont == b.stFont && a.stFace == b.stFace && a.stSize == b.stSize && a.stColor.red == b.stColor.red &&
         a.stColor.green == b.stColor.green && a.stColor.blue == b.stColor.blue;
}

SInt16 FindOrAddStyle(std::vector<STElement>& styles, const STElement& s) {
  for (std::size_t i = 0; i < styles.size(); ++i)
    if (SameStyle(styles[i], s)) return SInt16(i);
  styles.push_back(s);
  // The count starts at zero because Normalise recounts all styles once the runs are final.
  styles.back().stCount = 0;
  return SInt16(styles.size() - 1);
}

// Removes an unused style from the table; the runs above it move down one index.
void orva_DelStyle(std::vector<StyleRun>& runs, std::vector<STElement>& styles, SInt16 index) {
  // Deleting index 1 of 3 turns a run's index 2 into 1. A run that still points at the deleted
  // style contradicts its zero count and is reported as a system error.
  styles.erase(styles.begin() + index);
  for (StyleRun& r : runs) {
    if (r.styleIndex == index) orva_erreur_systeme("orva_DelStyle : count illegal ");
    if (r.styleIndex > index) --r.styleIndex;
  }
}

// Merges runs with the same start (the later one holds) and neighbours with the same style,
// until none remain; then counts the uses of each style and drops the unused ones.
void Normalise(std::vector<StyleRun>& runs, std::vector<STElement>& styles) {
  // For example, runs (start, style) of (0,0) (5,1) (5,0) (9,0) first lose (5,1), as the later run
  // at 5 holds. The rest then share style 0 and shrink to (0,0), which leaves style 1 unused. Each
  // merge restarts the scan, since it can create a new pair to merge.
  bool changed = true;
  while (changed) {
    changed = false;
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
      if (runs[i].startChar == runs[i + 1].startChar) {
        runs.erase(runs.begin() + std::ptrdiff_t(i));
        changed = true;
        break;
      }
      if (runs[i].styleIndex == runs[i + 1].styleIndex) {
        // Here the later run goes, so the merged one keeps the earlier start.
        runs.erase(runs.begin() + std::ptrdiff_t(i + 1));
        changed = true;
        break;
      }
    }
  }
  for (STElement& s : styles) s.stCount = 0;
  for (const StyleRun& r : runs) ++styles[std::size_t(r.styleIndex)].stCount;
  // Going downward means a deletion shifts only the styles already visited. The size test keeps at
  // least one style in the table.
  for (std::size_t i = styles.size(); i-- > 0;)
    if (styles[i].stCount == 0 && styles.size() > 1) orva_DelStyle(runs, styles, SInt16(i));
}

// Stores the edited copies in the record's handles and returns false when a resize fails. teLength
// must already have its new value, because the sentinel is derived from it.
bool WriteBack(TEHandle hTE, const std::vector<StyleRun>& runs, const std::vector<STElement>& styles) {
  TEStyleHandle st = StylesOf(*hTE);
  Handle tab = (*st)->styleTab;
  SetHandleSize(tab, Size(styles.size() * sizeof(STElement)));
  if (MemError() != noErr) return false;
  std::copy(styles.begin(), styles.end(), reinterpret_cast<STElement*>(*tab));
  SetHandleSize(reinterpret_cast<Handle>(st), StyleRecordSize(SInt32(runs.size())));
  if (MemError() != noErr) return false;
  // The pointer is taken only after the resizing, which can move the block.
  TEStyleRec* r = *st;
  r->nRuns = SInt16(runs.size());
  r->nStyles = SInt16(styles.size());
  std::copy(runs.begin(), runs.end(), r->runs);
  // The sentinel starts one past the text's end so that the offset teLength itself still falls in
  // the last run. With at most 32766 characters it reaches 32767, the largest signed 16-bit value.
  r->runs[runs.size()] = StyleRun{SInt16((*hTE)->teLength + 1), -1};
  return true;
}

// The style the run list gives to offset (the last run for the text's end).
SInt16 StyleIndexAt(const std::vector<StyleRun>& runs, SInt32 offset) {
  // Offsets before the first run get that run's style, and an empty list gives style 0.
  SInt16 index = runs.empty() ? 0 : runs[0].styleIndex;
  for (const StyleRun& r : runs)
    if (r.startChar <= offset) index = r.styleIndex;
  return index;
}

// Gives [from, to) the style; `length` is the text length.
void SetRange(std::vector<StyleRun>& runs, SInt32 from, SInt32 to, SInt16 style, SInt32 length) {
  if (from >= to) return;
  // Read before the list is rebuilt, because the run that covers `to` may start inside the range
  // and be dropped. With one run (0,0) and length 10, giving 3 to 6 style 1 yields (0,0) (3,1)
  // (6,0).
  const SInt16 after = StyleIndexAt(runs, to);
  std::vector<StyleRun> out;
  for (const StyleRun& r : runs)
    if (r.startChar < from) out.push_back(r);
  out.push_back(StyleRun{SInt16(from), style});
  // No run is added at the text's end, where the sentinel follows.
  if (to < length) out.push_back(StyleRun{SInt16(to), after});
  for (const StyleRun& r : runs)
    if (r.startChar > to) out.push_back(r);
  runs.swap(out);
}

// The count of 1 stands for the single run StylesCreate makes, and the colour stays black from the
// zeroed element.
STElement ElementOfPort() {
  FontInfo fi{};
  GetFontInfo(&fi);
  STElement e{};
  e.stCount = 1;
  e.stHeight = SInt16(fi.ascent + fi.descent + fi.leading);
  e.stAscent = fi.ascent;
  if (thePort != nullptr) {
    e.stFont = thePort->txFont;
    e.stFace = thePort->txFace;
    e.stSize = thePort->txSize;
  }
  return e;
}

// Height and ascent of a style, measured with its font.
void MeasureStyle(STElement& e) {
  // Without a port the height and ascent already in e are kept. Otherwise the port's font, face
  // and size are borrowed for the measurement and put back.
  if (thePort == nullptr) return;
  const SInt16 font = thePort->txFont, size = thePort->txSize;
  const UInt8 face = thePort->txFace;
  TextFont(e.stFont);
  TextFace(e.stFace);
  TextSize(e.stSize);
  FontInfo fi{};
  GetFontInfo(&fi);
  e.stHeight = SInt16(fi.ascent + fi.descent + fi.leading);
  e.stAscent = fi.ascent;
  TextFont(font);
  TextFace(face);
  TextSize(size);
}

}  // namespace

bool StylesCreate(TEHandle hTE) {
  // All five handles are allocated before the record is touched, so a failure leaves hTE as it
  // was.
  auto st = reinterpret_cast<TEStyleHandle>(NewHandle(StyleRecordSize(1)));
  Handle tab = NewHandle(sizeof(STElement));
  Handle lh = NewHandle(0);
  auto nullStyle = reinterpret_cast<NullSTHandle>(NewHandle(sizeof(NullSTRec)));
  Handle nullScrap = NewHandle(Size(sizeof(SInt16) + sizeof(ScrpSTElement)));
  if (st == nullptr || tab == nullptr || lh == nullptr || nullStyle == nullptr || nullScrap == nullptr) {
    for (Handle h : {reinterpret_cast<Handle>(st), tab, lh, reinterpret_cast<Handle>(nullStyle), nullScrap})
      if (h != nullptr) DisposHandle(h);
    return false;
  }
  // The text is still empty, so the run array set up below is one run at 0 and the sentinel at 1.
  std::memset(*st, 0, std::size_t(StyleRecordSize(1)));
  const STElement e = ElementOfPort();
  *reinterpret_cast<STElement*>(*tab) = e;
  (*st)->nRuns = 1;
  (*st)->nStyles = 1;
  (*st)->styleTab = tab;
  (*st)->lhTab = lh;
  (*st)->nullStyle = reinterpret_cast<Handle>(nullStyle);
  (*st)->runs[0] = StyleRun{0, 0};
  (*st)->runs[1] = StyleRun{1, -1};
  (*nullStyle)->teReserved = 0;
  (*nullStyle)->nullScrap = nullScrap;
  // The null style's scrap starts with one element that describes the same style as the first run.
  auto* scrap = reinterpret_cast<StScrpRec*>(*nullScrap);
  scrap->scrpNStyles = 1;
  scrap->scrpStyleTab[0] = ScrpSTElement{0, e.stHeight, e.stAscent, e.stFont, e.stFace, 0, e.stSize, e.stColor};

  TEPtr t = *hTE;
  // These values mark the record as styled and must be set before SetStylHandle, which ignores a
  // record that IsStyled refuses.
  t->lineHeight = -1;
  t->fontAscent = -1;
  t->txSize = -1;
  SetStylHandle(st, hTE);
  RebuildLineHeights(hTE);
  return true;
}

// Releases from the inside out, since each inner handle is read from the block that holds it.
void StylesDispose(TEStyleHandle st) {
  if (st == nullptr) return;
  if ((*st)->styleTab != nullptr) DisposHandle((*st)->styleTab);
  if ((*st)->lhTab != nullptr) DisposHandle((*st)->lhTab);
  if (auto ns = reinterpret_cast<NullSTHandle>((*st)->nullStyle)) {
    if ((*ns)->nullScrap != nullptr) DisposHandle((*ns)->nullScrap);
    DisposHandle(reinterpret_cast<Handle>(ns));
  }
  DisposHandle(reinterpret_cast<Handle>(st));
}

// Reduces the record to one run in the style its first run had, as after a whole text replacement.
// Normalise then sets the kept style's count to 1.
void StylesReset(TEHandle hTE) {
  TEStyleHandle st = StylesOf(*hTE);
  std::vector<STElement> styles = ReadStyles(st);
  const SInt16 first = ReadRuns(st).empty() ? 0 : (*st)->runs[0].styleIndex;
  std::vector<STElement> kept{styles[std::size_t(first)]};
  std::vector<StyleRun> runs{StyleRun{0, 0}};
  Normalise(runs, kept);
  WriteBack(hTE, runs, kept);
}

// Needs the sentinel to close the last run. With runs at 0 and 4 and a text of 9 characters, the
// sentinel is at 10: offset 9 gives run 1, while 10 is reported as an error.
SInt32 orva_NumRun(TEStyleHandle st, SInt32 offset) {
  const SInt32 n = (*st)->nRuns;
  for (SInt32 i = 0; i < n; ++i) {
    if ((*st)->runs[i].startChar <= offset && offset < (*st)->runs[i + 1].startChar) return i;
  }
  orva_erreur_systeme("orva_NumRun");
  return -1;
}

SpanStyle RunStyle(TEStyleHandle st, SInt32 run) {
  // A run of -1, which orva_NumRun returns on failure, falls back to style 0.
  const SInt16 index = run >= 0 ? (*st)->runs[run].styleIndex : 0;
  const STElement& e = reinterpret_cast<STElement*>(*(*st)->styleTab)[std::clamp<SInt32>(index, 0, (*st)->nStyles - 1)];
  return SpanStyle{e.stFont, e.stFace, e.stSize, e.stHeight, e.stAscent, e.stColor, true};
}

SpanStyle StyleAt(TEHandle hTE, SInt32 offset) {
  TEPtr t = *hTE;
  if (!IsStyled(t)) return PlainStyle(t);
  TEStyleHandle st = StylesOf(t);
  // The clamp keeps the offset within 0 to teLength, the span that the runs and sentinel cover.
  return RunStyle(st, orva_NumRun(st, std::clamp<SInt32>(offset, 0, t->teLength)));
}

// Expects teLength to count the inserted characters already. Inserting 3 at 5 turns run starts 0,
// 5, 8 into 0, 8, 11. At offset 0 the first run does not move, so the new text takes its style.
void StylesInsert(TEHandle hTE, SInt32 at, SInt32 length, StScrpHandle scrap) {
  if (!IsStyled(*hTE) || length <= 0) return;
  TEStyleHandle st = StylesOf(*hTE);
  std::vector<StyleRun> runs = ReadRuns(st);
  std::vector<STElement> styles = ReadStyles(st);
  // The inserted characters join the run of the character before them.
  for (std::size_t i = 0; i < runs.size(); ++i)
    if (runs[i].startChar > at || (at > 0 && runs[i].startChar == at))
      runs[i].startChar = SInt16(runs[i].startChar + length);
  const SInt32 total = (*hTE)->teLength;
  if (scrap != nullptr && *scrap != nullptr) {
    const SInt32 n = (*scrap)->scrpNStyles;
    for (SInt32 i = 0; i < n; ++i) {
      // Copies: the elements are packed on 2 bytes.
      const ScrpSTElement s = (*scrap)->scrpStyleTab[i];
      const SInt32 start = s.scrpStartChar;
      // An element reaches to the next one's start, and the last to the end of the insertion.
      // Elements at 0 and 4 in 10 characters inserted at 20 cover 20 to 24 and 24 to 30.
      const SInt32 next = i + 1 < n ? SInt32((*scrap)->scrpStyleTab[i + 1].scrpStartChar) : length;
      const SInt32 from = at + std::clamp<SInt32>(start, 0, length);
      const SInt32 to = at + std::clamp<SInt32>(next, 0, length);
      STElement e{0, s.scrpHeight, s.scrpAscent, s.scrpFont, s.scrpFace, 0, s.scrpSize, s.scrpColor};
      // The scrap's own height and ascent are replaced by values measured in the current port.
      MeasureStyle(e);
      const SInt16 index = FindOrAddStyle(styles, e);
      SetRange(runs, from, to, index, total);
    }
  }
  Normalise(runs, styles);
  WriteBack(hTE, runs, styles);
}

// Expects teLength to be reduced already. Deleting 6 characters from 3 turns run starts 0, 4, 8,
// 12 into 0, 3, 3, 6. Normalise then keeps the later run at 3, whose style belongs to the text
// after the gap.
void StylesDelete(TEHandle hTE, SInt32 from, SInt32 count) {
  if (!IsStyled(*hTE) || count <= 0) return;
  TEStyleHandle st = StylesOf(*hTE);
  std::vector<StyleRun> runs = ReadRuns(st);
  std::vector<STElement> styles = ReadStyles(st);
  for (StyleRun& r : runs) {
    if (r.startChar >= from + count) {
      r.startChar = SInt16(r.startChar - count);
    } else if (r.startChar > from) {
      r.startChar = SInt16(from);
    }
  }
  // A run emptied at the text's end goes too, but one run always stays.
  const SInt32 length = (*hTE)->teLength;
  while (runs.size() > 1 && runs.back().startChar >= length && length > 0) runs.pop_back();
  Normalise(runs, styles);
  WriteBack(hTE, runs, styles);
}

}  // namespace te

using namespace te;

// The caller disposes of the returned handle, as TECopy does. Null means an unstyled record, an
// empty selection or no memory.
StScrpHandle GetStylScrap(TEHandle hTE) {
  if (hTE == nullptr || !IsStyled(*hTE)) return nullptr;
  const SInt32 from = (*hTE)->selStart, to = (*hTE)->selEnd;
  if (from >= to) return nullptr;
  TextPortScope scope(hTE);
  std::vector<ScrpSTElement> out;
  ForEachSpan(hTE, from, to, [&](SInt32 a, SInt32, const SpanStyle& s) {
    // Starts are relative to the selection: with a selection from 5, a span at 8 is stored as 3.
    out.push_back(ScrpSTElement{a - from, s.height, s.ascent, s.font, s.face, 0, s.size, s.color});
  });
  // The spans are gathered in a vector first because their number decides the handle's size.
  Handle h = NewHandle(Size(sizeof(SInt16) + out.size() * sizeof(ScrpSTElement)));
  if (h == nullptr) return nullptr;
  auto* rec = reinterpret_cast<StScrpRec*>(*h);
  rec->scrpNStyles = SInt16(out.size());
  std::memcpy(reinterpret_cast<char*>(rec) + offsetof(StScrpRec, scrpStyleTab), out.data(),
              out.size() * sizeof(ScrpSTElement));
  return reinterpret_cast<StScrpHandle>(h);
}

namespace {
void Swap16(char* p) { std::swap(p[0], p[1]); }
void Swap32(char* p) {
  std::swap(p[0], p[3]);
  std::swap(p[1], p[2]);
}
}  // namespace

// Reverses the byte order of each multi-byte field in place, so it must run once per scrap; a
// second pass would undo the first.
bool orva_style_scrap_natif(Handle scrap) {
  if (scrap == nullptr || *scrap == nullptr) return false;
  const Size size = GetHandleSize(scrap);
  ByteReader countField(*scrap, size);
  const SInt32 n = countField.U16();
  if (!countField.Ok()) return false;
  char* p = *scrap;
  // Everything is checked before the first swap, so a refused scrap stays unchanged.
  if (n > 0x7FFF || size < 2 + n * Size(sizeof(ScrpSTElement))) return false;
  Swap16(p);
  for (SInt32 i = 0; i < n; ++i) {
    char* e = p + offsetof(StScrpRec, scrpStyleTab) + std::size_t(i) * sizeof(ScrpSTElement);
    Swap32(e + offsetof(ScrpSTElement, scrpStartChar));
    // scrpFace is left out, being a single byte.
    for (std::size_t f : {offsetof(ScrpSTElement, scrpHeight), offsetof(ScrpSTElement, scrpAscent),
                          offsetof(ScrpSTElement, scrpFont), offsetof(ScrpSTElement, scrpSize)})
      Swap16(e + f);
    // The colour is three 16-bit components, each swapped on its own.
    for (int c = 0; c < 3; ++c) Swap16(e + offsetof(ScrpSTElement, scrpColor) + 2 * c);
  }
  return true;
}
