// Windows-font text on a system without GDI: the families fontconfig knows, rendered with
// FreeType without smoothing (as GDI's draft quality into an 8-bit buffer).
#pragma once

#include <cstddef>

#include "graphics/font_service.h"

// The font service's four entries. The families listed are the installed scalable ones, plus the
// three common Windows faces (Arial, Times New Roman, Courier New) that fontconfig substitutes
// with metric-compatible fonts, so that settings made for Windows find their fonts.
std::size_t SdlFontFamilies(HostFontFamily* out, std::size_t capacity);
bool SdlFontMetrics(const HostFontSpec* font, HostFontMetrics* out);
bool SdlTextExtent(const HostFontSpec* font, const char* text, int count, std::int16_t* width, std::int16_t* height);
bool SdlDrawText(const HostFontSpec* font, const char* text, int count, HostPixelBuffer* buffer, std::int16_t x,
                 std::int16_t y, std::uint8_t colorIndex);
// True when fonts can be rendered here (FreeType and fontconfig started).
bool SdlFontsAvailable();
