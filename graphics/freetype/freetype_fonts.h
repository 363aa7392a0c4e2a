// The font service (graphics/font_service.h) implemented with FreeType
// on the font files fontconfig knows. Text arrives in code page 1252. A face name the system does not
// have falls back on a serif family for the roman family class and a sans-serif family otherwise;
// bold and italic use the family's own faces when it has them and are synthesised when not.
#pragma once

#include <cstddef>

#include "graphics/font_service.h"

std::size_t FreeTypeFontFamilies(HostFontFamily* out, std::size_t capacity);
bool FreeTypeFontMetrics(const HostFontSpec* font, HostFontMetrics* out);
bool FreeTypeTextExtent(const HostFontSpec* font, const char* text, int count, std::int16_t* width,
                        std::int16_t* height);
bool FreeTypeDrawText(const HostFontSpec* font, const char* text, int count, HostPixelBuffer* buffer, std::int16_t x,
                      std::int16_t y, std::uint8_t colorIndex);

// Installs these as the font service (SetFontService).
void InstallFreeTypeFonts();
// Closes every face and the libraries (also run at exit).
void ReleaseFreeTypeFonts();
// The font file a spec resolves to (for messages and tests); empty when none.
const char* FreeTypeFontFile(const HostFontSpec* font);
