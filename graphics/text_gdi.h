// Text in Windows fonts, drawn by the platform's font service (graphics/font_service.h) into a
// scratch image that is then copied with transparency.
#pragma once

#include "graphics/font_service.h"
#include "graphics/quickdraw_types.h"
#include "graphics/text.h"

// The font last selected: size, number, style and foreground index, and the font description built for it.
struct SelectedGDIFont {
  bool valid;
  SInt16 size;
  UInt16 fontNumber;
  UInt8 face;
  SInt32 fgIndex;
  char faceName[32];
  HostFontSpec spec;
};
extern SelectedGDIFont selectedGDIFont;

void ForgetSelectedGDIFont();
// Makes the current port's font the selected one (a new font description only when something changed).
const HostFontSpec* SelectGDIFont();
// Width added by shadow, condense and extend, and by spExtra for the spaces among count bytes.
SInt16 StyleExtraGDI(const char* text, SInt16 count, SInt16* extraHeight);
// The measured width of count bytes (toolbox character set) in the current port's Windows font.
SInt16 TextWidthGDI(const char* text, SInt16 count);
void DrawTextGDI(const char* text, SInt16 count);
bool FontInfoGDI(FontInfo* info);

// While printing, font heights and style extras use the printer's pixels per inch; 0 leaves
// printer mode.
void SetTextPrinterResolution(SInt16 pixelsPerInch);
