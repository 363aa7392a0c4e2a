// Copy, cut and paste: TextEdit's private scrap kept in step with the desk scrap.
#include <algorithm>
#include <vector>

#include "graphics/drawing_bracket.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/scrap/scrap.h"
#include "toolbox_ui/textedit/textedit_internal.h"

using namespace te;

namespace {

// The private scrap read again from the desk scrap's TEXT.
void RefreshPrivateScrap() {
  // TECopy may have left no handle, and GetScrap needs one to fill.
  if (TEScrpHandle == nullptr) TEScrpHandle = NewHandle(0);
  if (TEScrpHandle == nullptr) {
    TEScrpLength = 0;
    return;
  }
  SInt32 offset = -1;
  const SInt32 n = GetScrap(TEScrpHandle, FourCC("TEXT"), &offset);
  // A negative result, such as the error for a missing type, becomes length 0.
  TEScrpLength = SInt16(std::clamp<SInt32>(n, 0, 32767));
}

// A style scrap whose announced element count its size holds.
bool StyleScrapHolds(Handle h) {
  // The size is checked for the count field before the count is read, and a negative count is
  // refused before it is used in the size sum.
  const Size size = GetHandleSize(h);
  if (size < Size(sizeof(SInt16))) return false;
  const SInt16 n = (*reinterpret_cast<StScrpHandle>(h))->scrpNStyles;
  return n >= 0 && size >= Size(offsetof(StScrpRec, scrpStyleTab) + std::size_t(n) * sizeof(ScrpSTElement));
}

void Paste(TEHandle hTE, bool withStyles) {
  TextPortScope scope(hTE);
  BeginDrawing();
  // The selection goes first, so the pasted text replaces it.
  TEDelete(hTE);
  RefreshPrivateScrap();
  Handle styles = nullptr;
  if (withStyles && IsStyled(*hTE)) {
    styles = NewHandle(0);
    SInt32 offset = -1;
    if (styles != nullptr && (GetScrap(styles, FourCC("styl"), &offset) < 0 || !StyleScrapHolds(styles))) {
      DisposHandle(styles);
      styles = nullptr;
    }
  }
  std::vector<char> text;
  // The bytes are copied out because inserting allocates memory, which can move the scrap's block.
  if (TEScrpHandle != nullptr && TEScrpLength > 0) text.assign(*TEScrpHandle, *TEScrpHandle + TEScrpLength);
  // With null styles the new characters join a neighbouring run, as StylesInsert arranges.
  InsertWithDisplay(hTE, text.data(), SInt32(text.size()), reinterpret_cast<StScrpHandle>(styles));
  if (styles != nullptr) DisposHandle(styles);
  TESelView(hTE);
  EndDrawing();
}

}  // namespace

void TECopy(TEHandle hTE) {
  if (hTE == nullptr) return;
  // The old private scrap is dropped even when the selection turns out to be empty.
  if (TEScrpHandle != nullptr) DisposHandle(TEScrpHandle);
  TEScrpHandle = nullptr;
  TEScrpLength = 0;
  TEPtr t = *hTE;
  const SInt32 from = t->selStart, to = t->selEnd;
  if (from >= to || t->hText == nullptr) return;
  Handle h = NewHandle(to - from);
  if (h == nullptr) return;
  // hTE is dereferenced again here, as NewHandle may have moved the record since t was taken.
  BlockMove(*(*hTE)->hText + from, *h, to - from);
  TEScrpHandle = h;
  TEScrpLength = SInt16(to - from);
  if (StScrpHandle styles = GetStylScrap(hTE)) {
    // PutScrap gets a plain pointer, so the block is locked against moving during the call.
    HLock(reinterpret_cast<Handle>(styles));
    PutScrap(GetHandleSize(reinterpret_cast<Handle>(styles)), FourCC("styl"), *styles);
    DisposHandle(reinterpret_cast<Handle>(styles));
  }
  HLock(h);
  PutScrap(to - from, FourCC("TEXT"), *h);
  HUnlock(h);
}

void TECut(TEHandle hTE) {
  // The copy must come first, because TEDelete removes the selection it reads.
  TECopy(hTE);
  TEDelete(hTE);
}

void TEPaste(TEHandle hTE) {
  if (hTE != nullptr) Paste(hTE, false);
}

void TEStylPaste(TEHandle hTE) {
  if (hTE != nullptr) Paste(hTE, true);
}

// Nothing is left to transfer: TECopy writes to the desk scrap and RefreshPrivateScrap reads from
// it.
OSErr TEFromScrap() { return noErr; }
OSErr TEToScrap() { return noErr; }

// The handle still belongs to TextEdit, and the next TECopy or TEInit disposes of it.
Handle TEScrapHandle() {
  RefreshPrivateScrap();
  return TEScrpHandle;
}

SInt32 TEGetScrapLength() {
  RefreshPrivateScrap();
  return TEScrpLength;
}

void TESetScrapLength(SInt32 length) { TEScrpLength = SInt16(std::clamp<SInt32>(length, 0, 32767)); }
