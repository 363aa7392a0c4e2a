// What the text and TextEdit benchmarks draw with: a synthetic 'FONT' strike (codes 32..126 and
// the missing glyph, 6 columns each, ascent 9, descent 3) in a resource file of its own, and a
// 640 x 64 screen with an offscreen port of that size.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/text.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/tests/resource_file_builder.h"

namespace bench_font {

constexpr int kFirst = 32;
constexpr int kLast = 126;
constexpr int kAscent = 9;
constexpr int kDescent = 3;
constexpr int kHeight = kAscent + kDescent;
constexpr int kGlyphWidth = 6;
constexpr int kGlyphs = kLast - kFirst + 2;  // with the missing glyph
constexpr int kRowWords = (kGlyphs * kGlyphWidth + 15) / 16;

inline void Put16(std::vector<UInt8>& v, int x) {
  v.push_back(UInt8((x >> 8) & 0xFF));
  v.push_back(UInt8(x & 0xFF));
}

// The strike's bit image, every pixel clear.
inline std::vector<UInt8> BlankImage() { return std::vector<UInt8>(std::size_t(kRowWords) * 2 * kHeight, 0); }

// Sets pixel (x, y) of glyph g (0 is code 32) in the bit image.
inline void Ink(std::vector<UInt8>& image, int g, int x, int y) {
  const int col = g * kGlyphWidth + x;
  image[std::size_t(y * kRowWords * 2 + col / 8)] |= UInt8(0x80 >> (col % 8));
}

// The 'FONT' resource around a bit image: header, image, locations and offset/width words (every
// glyph advances 7).
inline std::vector<UInt8> StrikeBytes(const std::vector<UInt8>& image) {
  std::vector<UInt8> out;
  const int entries = kLast - kFirst + 3;
  const int owTLoc = (26 + int(image.size()) + entries * 2 - 16) / 2;
  for (int w : {0x1000, kFirst, kLast, 7, 0, -kDescent, kGlyphWidth, kHeight, owTLoc, kAscent, kDescent, 1, kRowWords})
    Put16(out, w);
  out.insert(out.end(), image.begin(), image.end());
  for (int i = 0; i <= kGlyphs; ++i) Put16(out, i * kGlyphWidth);
  for (int i = 0; i < kGlyphs; ++i) Put16(out, 7);
  Put16(out, 0xFFFF);
  return out;
}

// The screen, the port, and the strike as font 3 at `size` in the file at `path`, opened and
// taken in by InitFonts; the file is closed and removed at the end.
struct FontPort {
  GrafPort port{};
  short ref = 0;
  std::string path;
  FontPort(std::string filePath, SInt16 size, const std::vector<UInt8>& strike) : path(std::move(filePath)) {
    Rect screen{0, 0, 64, 640};
    InitGrafScreen(&screen);
    NewOffscreenPort(&port, 640, 64);
    WriteBytes(
        path,
        BuildResourceFile({BuiltResource{FourCC("FONT"), SInt16(3 * 128 + size), std::nullopt, 0, strike}}).Bytes());
    ref = OpenResFile(path.c_str());
    InitFonts();
  }
  ~FontPort() {
    CloseResFile(ref);
    std::remove(path.c_str());
  }
  FontPort(const FontPort&) = delete;
  FontPort& operator=(const FontPort&) = delete;
};

}  // namespace bench_font
