// Record creation and disposal, the text handle, the record's settings, and the port scope every
// call draws or measures in.
#include <cstddef>
#include <cstring>

#include "graphics/grafport.h"
#include "graphics/port_colors.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/textedit/textedit_internal.h"

// The private scrap is this handle together with TEScrpLength, which says how many of its bytes
// count. Null is a normal state: TECopy leaves it so when nothing is selected.
Handle TEScrpHandle = nullptr;
SInt16 TEScrpLength = 0;
SInt16 teInsertMode = 1;

namespace te {

// Text beyond this is cut off: run starts and the style sentinel are signed 16-bit.
constexpr SInt32 kMaxText = 32767 - 1;

// The base port switch, caller_, is built before the body runs, so thePort is read after it. Font,
// face and size are only saved here; ApplySpanStyle sets them span by span.
TextPortScope::TextPortScope(TEHandle hTE) : caller_((*hTE)->inPort, NoPortBefore::kKeep) {
  port_ = thePort;
  if (port_ == nullptr) return;
  font_ = port_->txFont;
  face_ = port_->txFace;
  size_ = port_->txSize;
  mode_ = port_->txMode;
  TextMode((*hTE)->txMode);
}

// SetPort comes first so that the four settings go back into the port they were read from, even if
// another port became current in between.
TextPortScope::~TextPortScope() {
  if (port_ != nullptr) {
    SetPort(port_);
    TextFont(font_);
    TextFace(face_);
    TextSize(size_);
    TextMode(mode_);
  }
}

// With hasColor false, ApplySpanStyle leaves the port's foreground colour alone, and the black
// given here has no effect.
SpanStyle PlainStyle(TEPtr t) {
  return SpanStyle{t->txFont, t->txFace, t->txSize, t->lineHeight, t->fontAscent, RGBColor{0, 0, 0}, false};
}

void ApplySpanStyle(const SpanStyle& s) {
  if (thePort == nullptr) return;
  if (thePort->txFont != s.font) TextFont(s.font);
  if (thePort->txFace != s.face) TextFace(s.face);
  if (thePort->txSize != s.size) TextSize(s.size);
  if (s.hasColor) RGBForeColor(&s.color);
}

SInt32 MaxTextLength() { return kMaxText; }

}  // namespace te

using namespace te;

// A second call drops the earlier scrap before making an empty one.
void TEInit() {
  if (TEScrpHandle != nullptr) DisposHandle(TEScrpHandle);
  TEScrpHandle = NewHandle(0);
  TEScrpLength = 0;
}

namespace {

// Space and control characters separate words.
Boolean DefaultWordBreak(Ptr text, SInt16 charPos) { return UInt8(text[charPos]) > 0x20; }

}  // namespace

Boolean TEDefaultClikLoop(TEHandle hTE);  // textedit_click.cpp

TEHandle TENew(const Rect* destRect, const Rect* viewRect) {
  auto hTE = reinterpret_cast<TEHandle>(NewHandle(RecordSizeFor(0)));
  if (hTE == nullptr) return nullptr;
  Handle text = NewHandle(0);
  if (text == nullptr) {
    DisposHandle(reinterpret_cast<Handle>(hTE));
    return nullptr;
  }
  // The pointer is taken after both allocations, since NewHandle can move the record and leave an
  // earlier pointer stale.
  TEPtr t = *hTE;
  std::memset(t, 0, std::size_t(RecordSizeFor(0)));
  t->destRect = *destRect;
  t->viewRect = *viewRect;
  t->inPort = thePort;
  // Without a current port the font fields and the line height stay zero from the memset. With
  // one, an ascent of 9, descent of 2 and leading of 1 give a lineHeight of 12.
  if (thePort != nullptr) {
    t->txFont = thePort->txFont;
    t->txFace = thePort->txFace;
    t->txMode = thePort->txMode;
    t->txSize = thePort->txSize;
    FontInfo fi{};
    GetFontInfo(&fi);
    t->lineHeight = SInt16(fi.ascent + fi.descent + fi.leading);
    t->fontAscent = fi.ascent;
  }
  t->wordBreak = DefaultWordBreak;
  t->clikLoop = TEDefaultClikLoop;
  t->just = teJustLeft;
  t->hText = text;
  LineStarts(t)[0] = 0;
  return hTE;
}

TEHandle TEStylNew(const Rect* destRect, const Rect* viewRect) {
  TEHandle hTE = TENew(destRect, viewRect);
  if (hTE == nullptr) return nullptr;
  bool made = false;
  {
    // StylesCreate takes the first style from the current port, so the scope must be open around
    // it. On failure it frees its own handles, which leaves the text and the record to release
    // below.
    TextPortScope scope(hTE);
    made = StylesCreate(hTE);
  }
  if (!made) {
    DisposHandle((*hTE)->hText);
    DisposHandle(reinterpret_cast<Handle>(hTE));
    return nullptr;
  }
  return hTE;
}

void TEDispose(TEHandle hTE) {
  if (hTE == nullptr) return;
  // The style handles go first, because they are reached through the record.
  if (IsStyled(*hTE)) StylesDispose(StylesOf(*hTE));
  if ((*hTE)->hText != nullptr) DisposHandle((*hTE)->hText);
  DisposHandle(reinterpret_cast<Handle>(hTE));
}

void TESetText(const void* text, SInt32 length, TEHandle hTE) {
  if (hTE == nullptr) return;
  if (length < 0 || text == nullptr) length = 0;
  // A text of 40000 bytes keeps its first 32766.
  if (length > kMaxText) length = kMaxText;
  // The new block is allocated before the old one is released, and the record is dereferenced
  // again afterwards because allocation can move it.
  Handle h = NewHandle(length);
  if ((*hTE)->hText != nullptr) DisposHandle((*hTE)->hText);
  TEPtr t = *hTE;
  t->hText = h;
  // Nothing is drawn: a caret on the screen is left to the caller's redraw, never inverted again
  // at a place it is not.
  t->caretState = 0;
  if (h == nullptr) {
    // Without text the record stays empty.
    t->teLength = 0;
    t->selStart = t->selEnd = 0;
    t->nLines = 0;
    LineStarts(t)[0] = 0;
    if (IsStyled(t)) StylesReset(hTE);
    return;
  }
  if (length > 0) std::memcpy(*h, text, std::size_t(length));
  // The length must be stored before StylesReset, which places the sentinel run at teLength + 1:
  // 10 characters put it at 11.
  t->teLength = UInt16(length);
  t->selStart = t->selEnd = UInt16(length);
  if (IsStyled(t)) StylesReset(hTE);
  TextPortScope scope(hTE);
  Recalc r{};
  RecalcLines(hTE, -1, 0, 0, &r);
  UpdateSelPoint(hTE);
}

Handle TEGetText(TEHandle hTE) { return hTE != nullptr ? (*hTE)->hText : nullptr; }

// Only the field changes; nothing is laid out or drawn here.
void TESetJust(SInt16 just, TEHandle hTE) {
  if (hTE != nullptr) (*hTE)->just = just;
}

void SetWordBreak(WordBreakProcPtr proc, TEHandle hTE) {
  // A null proc brings back the default, whereas SetClikLoop stores null as it is.
  if (hTE != nullptr) (*hTE)->wordBreak = proc != nullptr ? proc : DefaultWordBreak;
}

void SetClikLoop(ClikLoopProcPtr proc, TEHandle hTE) {
  if (hTE != nullptr) (*hTE)->clikLoop = proc;
}

void TEAutoView(Boolean fAuto, TEHandle hTE) {
  if (hTE != nullptr) (*hTE)->autoView = fAuto ? 1 : 0;
}

void TECalText(TEHandle hTE) {
  if (hTE == nullptr) return;
  TextPortScope scope(hTE);
  Recalc r{};
  RecalcLines(hTE, -1, 0, 0, &r);
  UpdateSelPoint(hTE);
}

TEStyleHandle GetStylHandle(TEHandle hTE) {
  if (hTE == nullptr || !IsStyled(*hTE)) return nullptr;
  return StylesOf(*hTE);
}

// In a styled record the bytes from txFont onward hold the style handle, not font settings. It is
// copied with memcpy because that place need not be aligned for a pointer. The handle stored
// before is not disposed of.
void SetStylHandle(TEStyleHandle theHandle, TEHandle hTE) {
  if (hTE == nullptr || !IsStyled(*hTE)) return;
  std::memcpy(reinterpret_cast<char*>(*hTE) + offsetof(TERec, txFont), &theHandle, sizeof theHandle);
}

namespace te {
// Meaningful only for a record that IsStyled accepts; in a plain one the same bytes are font
// settings.
TEStyleHandle StylesOf(TEPtr t) {
  TEStyleHandle h;
  std::memcpy(&h, reinterpret_cast<const char*>(t) + offsetof(TERec, txFont), sizeof h);
  return h;
}
}  // namespace te
