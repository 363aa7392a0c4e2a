// Text in the current port: the port's text state and its recording, drawing at the pen, measuring,
// font metrics, font names and numbers, and indexed strings.
#pragma once

#include "graphics/quickdraw_types.h"

// Style bits of txFace.
constexpr UInt8 normal = 0x00;
constexpr UInt8 bold = 0x01;
constexpr UInt8 italic = 0x02;
constexpr UInt8 underline = 0x04;
constexpr UInt8 outline = 0x08;
constexpr UInt8 shadow = 0x10;
constexpr UInt8 condense = 0x20;
constexpr UInt8 extend = 0x40;

// The classic system font and its size (the dedicated strike record holds it).
constexpr SInt16 systemFont = 0;
constexpr SInt16 kSystemFontSize = 12;
// Font numbers from here on name Windows font families.
constexpr UInt16 kFirstWindowsFont = 8192;

// Opcodes the text routines record.
enum : UInt16 {
  kOpTextFont = 0x03,
  kOpTextFace = 0x04,
  kOpTextMode = 0x05,
  kOpSpaceExtra = 0x06,
  kOpTextSize = 0x0D,
  kOpLongText = 0x28,
};

struct FontInfo {
  SInt16 ascent;
  SInt16 descent;
  SInt16 widMax;
  SInt16 leading;
};

struct TextState {
  SInt16 txFont;
  SInt16 txSize;
  UInt8 txFace;
  SInt16 txMode;
  SInt32 spExtra;
  Handle picSave;    // the recording set aside
  bool privatePort;  // Save opened the measuring port
};

// The extra advance of a non-space bitmap glyph for each txFace & 0x7F.
extern const SInt8 styleExtraWidth[128];

void InitFonts();

void TextFont(SInt16 font);
void TextSize(SInt16 size);
void TextFace(UInt8 face);
void TextMode(SInt16 mode);
void SpaceExtra(SInt32 extra);
void SaveTextState(TextState* out);
void RestoreTextState(const TextState* in);

void DrawText(const char* buf, SInt16 first, SInt16 count);
void DrawChar(UInt8 ch);
void DrawString(const char* s);
void DrawStringAt(SInt16 h, SInt16 v, const char* s);

SInt16 TextWidth(const char* buf, SInt16 first, SInt16 count);
SInt16 StringWidth(const char* s);
SInt16 CharWidth(UInt8 ch);
void GetFontInfo(FontInfo* info);

// Font numbers and the Windows font families (see font_numbers.h for the table itself).
UInt16 MapFontNumber(SInt16 font);
UInt16 FontNumberFromName(const char* name, SInt16 familyClass);
void GetFNum(const char* name, SInt16* num);
void GetFontName(SInt16 num, char* name);

// The index-th (from 1) string of 'STR#' listId, NUL-terminated; buf holds at least 256 bytes.
void GetIndString(char* buf, SInt16 listId, SInt16 index);

// After a picture changed the font or size: the next text operation selects its font afresh.
void RefreshTextFont();
