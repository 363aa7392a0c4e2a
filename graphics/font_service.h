// What the text code needs from the platform for text in Windows fonts: the font families, a
// font's metrics and a string's extent, and text drawn into an 8-bit buffer. The Windows host
// implements it with GDI, the SDL host (and the tools and tests that draw such text) with
// FreeType; without a service no family is listed and Windows-font text measures and draws as
// nothing. Text crossing it is in Windows code page 1252.
#pragma once

#include <cstddef>
#include <cstdint>

// An 8-bit pixel buffer the service draws into. Row 0 is the top row; pixel (x, y) is
// bits[y * stride + x].
struct HostPixelBuffer {
  std::uint8_t* bits = nullptr;
  std::int32_t stride = 0;  // bytes per row: width rounded up to a multiple of 4
  std::int16_t width = 0;
  std::int16_t height = 0;
  void* hostHandle = nullptr;  // the host's own object (a WinG/DIB bitmap on Windows), or null
};

// A Windows font family as the text code's font table keeps it.
struct HostFontFamily {
  std::int16_t kind;  // 1 TrueType family of the display, 2 device family of the printer
  std::uint8_t pitchAndFamily;
  char faceName[32];
};

// The font the text code wants: a logical font as Windows describes it.
struct HostFontSpec {
  const char* faceName;
  std::int16_t height;  // negative: character height in pixels (as lfHeight)
  bool bold;
  bool italic;
  bool underline;
  std::uint8_t pitchAndFamily;
};

struct HostFontMetrics {
  std::int16_t ascent;
  std::int16_t descent;
  std::int16_t maxWidth;
  std::int16_t leading;  // external leading
};

// Any entry may be null: the text code then takes the fallback named beside it.
struct FontService {
  // Lists the font families (TrueType of the display, then device families of the printer).
  // Returns the number written (at most capacity). Null: none.
  std::size_t (*fontFamilies)(HostFontFamily* out, std::size_t capacity) = nullptr;
  // Null or false: no metrics (the font information is left alone).
  bool (*fontMetrics)(const HostFontSpec* font, HostFontMetrics* out) = nullptr;
  // Extent of count bytes of text in the font. Null: nothing measured.
  bool (*textExtent)(const HostFontSpec* font, const char* text, int count, std::int16_t* width,
                     std::int16_t* height) = nullptr;
  // Draws count bytes of text into buffer with its top-left at (x, y) in palette index
  // colorIndex, background untouched. Pixels outside the buffer are not touched. Null: nothing.
  bool (*drawText)(const HostFontSpec* font, const char* text, int count, HostPixelBuffer* buffer, std::int16_t x,
                   std::int16_t y, std::uint8_t colorIndex) = nullptr;
};

// The service the text code uses: every entry null until one is installed.
const FontService& TheFontService();
// Installs a service (null: none; the service must outlive its use). Returns the previous one,
// null when there was none.
const FontService* SetFontService(const FontService* service);
