// TextEdit: editable text records drawn in a port, with word-wrapped lines, selection, caret,
// keyboard and mouse editing, cut/copy/paste through the scrap, style runs, and the static text
// box routine. Text is 8-bit Macintosh characters; a carriage return (13) ends a paragraph.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/quickdraw_types.h"

struct TERec;
using TEPtr = TERec*;
using TEHandle = TERec**;

// (text, offset) -> true when the character at offset belongs to a word.
using WordBreakProcPtr = Boolean (*)(Ptr text, SInt16 charPos);
// Called on each step of a drag selection when autoView is set; false ends the tracking.
using ClikLoopProcPtr = Boolean (*)(TEHandle hTE);
using TEHookProcPtr = void (*)();

// Justification.
constexpr SInt16 teJustLeft = 0;
constexpr SInt16 teJustCenter = 1;
constexpr SInt16 teJustRight = -1;

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif

struct TERec {
  Rect destRect;  // wrapping rectangle
  Rect viewRect;  // visible rectangle, drawing is clipped to it
  Rect selRect;
  SInt16 lineHeight;  // -1 in a styled record
  SInt16 fontAscent;  // -1 in a styled record
  Point selPoint;     // caret position, set after moves
  UInt16 selStart;
  UInt16 selEnd;
  SInt16 active;
  WordBreakProcPtr wordBreak;
  ClikLoopProcPtr clikLoop;
  SInt32 clickTime;
  SInt16 clickLoc;
  SInt32 caretTime;   // tick of the next caret flip
  SInt16 caretState;  // caret drawn
  SInt16 just;
  UInt16 teLength;
  Handle hText;  // the characters, no terminating zero
  SInt16 recalBack;
  SInt16 recalLines;
  SInt16 clikStuff;
  SInt16 crOnly;
  // In a styled record txFont and txFace together hold the style handle (GetStylHandle); a
  // 64-bit build keeps room for the wider handle here.
  SInt16 txFont;
  UInt8 txFace;
  UInt8 txFaceFiller;
#if UINTPTR_MAX != 0xFFFFFFFF
  SInt32 styleHandleHigh;
#endif
  SInt16 txMode;
  SInt16 txSize;  // -1 marks a styled record
  GrafPtr inPort;
  TEHookProcPtr highHook;
  TEHookProcPtr caretHook;
  SInt16 nLines;
  SInt16 autoView;
  UInt16 lineStarts[1];  // nLines + 1 entries; the handle grows with the table
};

// One line's height and ascent in a styled record.
struct LHElement {
  SInt16 lhHeight;
  SInt16 lhAscent;
};

struct StyleRun {
  SInt16 startChar;
  SInt16 styleIndex;
};

struct STElement {
  SInt16 stCount;  // runs using it
  SInt16 stHeight;
  SInt16 stAscent;
  SInt16 stFont;
  UInt8 stFace;
  UInt8 stFaceFiller;
  SInt16 stSize;
  RGBColor stColor;
};

// The null style (the style given to typed characters in a styled record).
struct NullSTRec {
  SInt32 teReserved;
  Handle nullScrap;  // a style scrap of one element
};

struct TEStyleRec {
  SInt16 nRuns;
  SInt16 nStyles;
  Handle styleTab;  // STElement[nStyles]
  Handle lhTab;     // LHElement per line
  SInt32 teRefCon;
  Handle nullStyle;  // NullSTRec
  StyleRun runs[1];  // nRuns + 1 entries, the last (teLength + 1, -1)
};

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(offsetof(TERec, wordBreak) == 38);
static_assert(offsetof(TERec, hText) == 62);
static_assert(offsetof(TERec, txFont) == 74);
static_assert(offsetof(TERec, inPort) == 82);
static_assert(offsetof(TERec, nLines) == 94);
static_assert(offsetof(TERec, autoView) == 96);
static_assert(offsetof(TERec, lineStarts) == 98);
static_assert(sizeof(TERec) == 100);
static_assert(offsetof(TEStyleRec, runs) == 20);
static_assert(sizeof(NullSTRec) == 8);
#endif
static_assert(sizeof(STElement) == 18);
static_assert(sizeof(LHElement) == 4);
static_assert(sizeof(StyleRun) == 4);

// Style scraps keep their stored layout (count then 20-byte elements) on every build.
#pragma pack(push, 2)
// An element of a style scrap ('styl'); big-endian when stored.
struct ScrpSTElement {
  SInt32 scrpStartChar;
  SInt16 scrpHeight;
  SInt16 scrpAscent;
  SInt16 scrpFont;
  UInt8 scrpFace;
  UInt8 scrpFaceFiller;
  SInt16 scrpSize;
  RGBColor scrpColor;
};

struct StScrpRec {
  SInt16 scrpNStyles;
  ScrpSTElement scrpStyleTab[1];
};

#pragma pack(pop)
static_assert(offsetof(StScrpRec, scrpStyleTab) == 2);
static_assert(sizeof(ScrpSTElement) == 20);

using TEStyleHandle = TEStyleRec**;
using STHandle = STElement**;
using LHHandle = LHElement**;
using StScrpHandle = StScrpRec**;
using NullSTHandle = NullSTRec**;

// TextEdit's private scrap and the insert/overwrite flag (1 insert), shared by all records.
extern Handle TEScrpHandle;
extern SInt16 TEScrpLength;
extern SInt16 teInsertMode;

// Key codes TEKey knows.
constexpr UInt8 kTEHomeKey = 0x01;
constexpr UInt8 kTEEndKey = 0x04;
constexpr UInt8 kTEInsertKey = 0x05;
constexpr UInt8 kTEBackspaceKey = 0x08;
constexpr UInt8 kTELeftArrow = 0x1C;
constexpr UInt8 kTERightArrow = 0x1D;
constexpr UInt8 kTEUpArrow = 0x1E;
constexpr UInt8 kTEDownArrow = 0x1F;
constexpr UInt8 kTEDeleteKey = 0x7F;

void TEInit();
TEHandle TENew(const Rect* destRect, const Rect* viewRect);
TEHandle TEStylNew(const Rect* destRect, const Rect* viewRect);
inline TEHandle TEStyleNew(const Rect* destRect, const Rect* viewRect) { return TEStylNew(destRect, viewRect); }
void TEDispose(TEHandle hTE);

void TESetText(const void* text, SInt32 length, TEHandle hTE);
Handle TEGetText(TEHandle hTE);  // the record's own text handle

void TESetJust(SInt16 just, TEHandle hTE);
void SetWordBreak(WordBreakProcPtr proc, TEHandle hTE);
void SetClikLoop(ClikLoopProcPtr proc, TEHandle hTE);
void TEAutoView(Boolean fAuto, TEHandle hTE);

void TECalText(TEHandle hTE);
void TEUpdate(const Rect* rUpdate, TEHandle hTE);
void TETextBox(const void* text, SInt32 length, const Rect* box, SInt16 just);
inline void TextBox(const void* text, SInt32 length, const Rect* box, SInt16 just) {
  TETextBox(text, length, box, just);
}

void TEIdle(TEHandle hTE);
void TEActivate(TEHandle hTE);
void TEDeactivate(TEHandle hTE);
void TESetSelect(SInt32 selStart, SInt32 selEnd, TEHandle hTE);
void TEClick(Point pt, Boolean extend, TEHandle hTE);
void TEKey(SInt16 key, TEHandle hTE);

void TEDelete(TEHandle hTE);
void TEInsert(const void* text, SInt32 length, TEHandle hTE);
void TEStylInsert(const void* text, SInt32 length, StScrpHandle hST, TEHandle hTE);
void TECopy(TEHandle hTE);
void TECut(TEHandle hTE);
void TEPaste(TEHandle hTE);
void TEStylPaste(TEHandle hTE);

void TEScroll(SInt16 dh, SInt16 dv, TEHandle hTE);
void TESelView(TEHandle hTE);
void TEPinScroll(SInt16 dh, SInt16 dv, TEHandle hTE);

// Offsets and points: the local point of an offset (its line's baseline) and the offset nearest
// to a local point.
Point TEGetPoint(SInt16 offset, TEHandle hTE);
SInt16 TEGetOffset(Point pt, TEHandle hTE);
// The total height of lines [startLine, endLine) (0-based).
SInt32 TEGetHeight(SInt32 endLine, SInt32 startLine, TEHandle hTE);

// Styled records.
TEStyleHandle GetStylHandle(TEHandle hTE);
void SetStylHandle(TEStyleHandle theHandle, TEHandle hTE);
// The style scrap of the selection (null for a plain record).
StScrpHandle GetStylScrap(TEHandle hTE);
// A style scrap read from a resource ('styl', big-endian) turned to native order in place; false
// when its length does not hold the element count it announces (nothing converted then).
bool orva_style_scrap_natif(Handle scrap);

// TextEdit and the desk scrap.
OSErr TEFromScrap();
OSErr TEToScrap();
Handle TEScrapHandle();
SInt32 TEGetScrapLength();
inline SInt32 TEGetScrapLen() { return TEGetScrapLength(); }
void TESetScrapLength(SInt32 length);
inline void TESetScrapLen(SInt32 length) { TESetScrapLength(length); }
