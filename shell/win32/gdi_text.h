// Text in Windows fonts for the layer: the font families, metrics and extents, and text drawn with
// GDI into an 8-bit pixel buffer in one palette index (top-left at the given point, the rest of
// the buffer untouched, nothing outside it written). Text is code page 1252 whatever the system's
// own code page.
#pragma once

#include <cstddef>

#include "graphics/font_service.h"

std::size_t Win32FontFamilies(HostFontFamily* out, std::size_t capacity);
bool Win32FontMetrics(const HostFontSpec* font, HostFontMetrics* out);
bool Win32TextExtent(const HostFontSpec* font, const char* text, int count, std::int16_t* width, std::int16_t* height);
bool Win32DrawText(const HostFontSpec* font, const char* text, int count, HostPixelBuffer* buffer, std::int16_t x,
                   std::int16_t y, std::uint8_t colorIndex);
// Releases the font and the drawing context (at exit; the next call makes them again).
void Win32ReleaseTextResources();
