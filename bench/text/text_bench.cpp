// Bitmap-font text against plain baselines in the same run:
//   DrawText of 64 glyphs at the strike's size, and scaled from another size, with glyphCache hits
//   the glyph pipeline with the cache (hits) and without it (every image built: misses)
//   memcpy of the same glyph image bytes (what a hit costs at the least)
// Items are glyphs, so the reports read as glyphs per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/font_slots.h"
#include "graphics/glyph_cache.h"
#include "graphics/glyph_image.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "graphics/text_glyphs.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/tests/resource_file_builder.h"

namespace {

constexpr int kAscent = 9;
constexpr int kDescent = 3;
constexpr int kStrikeSize = 12;

void Put16(std::vector<UInt8>& v, int x) {
  v.push_back(UInt8((x >> 8) & 0xFF));
  v.push_back(UInt8(x & 0xFF));
}

// Codes 32..126 and the missing glyph, each 6 columns of a fixed pseudo-random pattern.
std::vector<UInt8> SyntheticStrike() {
  const int first = 32, last = 126, height = kAscent + kDescent, glyphWidth = 6;
  const int glyphs = last - first + 2;
  const int rowWords = (glyphs * glyphWidth + 15) / 16;
  std::vector<UInt8> image(std::size_t(rowWords) * 2 * height, 0);
  unsigned seed = 12345;
  for (int g = 0; g < glyphs; ++g)
    for (int y = 1; y < height - 1; ++y)
      for (int x = 0; x < glyphWidth - 1; ++x) {
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) & 1) {
          const int col = g * glyphWidth + x;
          image[std::size_t(y * rowWords * 2 + col / 8)] |= UInt8(0x80 >> (col % 8));
        }
      }
  std::vector<UInt8> out;
  const int entries = last - first + 3;
  const int owTLoc = (26 + int(image.size()) + entries * 2 - 16) / 2;
  for (int w : {0x1000, first, last, 7, 0, -kDescent, glyphWidth, height, owTLoc, kAscent, kDescent, 1, rowWords})
    Put16(out, w);
  out.insert(out.end(), image.begin(), image.end());
  for (int i = 0; i <= glyphs; ++i) Put16(out, i * glyphWidth);
  for (int i = 0; i < glyphs; ++i) Put16(out, 7);
  Put16(out, 0xFFFF);
  return out;
}

struct Setup {
  GrafPort port{};
  short ref = 0;
  std::string path = "tolka_text_bench_fonts.rsr";
  Setup() {
    Rect screen{0, 0, 64, 640};
    InitGrafScreen(&screen);
    NewOffscreenPort(&port, 640, 64);
    WriteBytes(path, BuildResourceFile({BuiltResource{FourCC("FONT"), SInt16(3 * 128 + kStrikeSize), std::nullopt, 0,
                                                      SyntheticStrike()}})
                         .Bytes());
    ref = OpenResFile(path.c_str());
    InitFonts();
  }
  ~Setup() {
    CloseResFile(ref);
    std::remove(path.c_str());
  }
};

Setup& Ready(SInt16 size, UInt8 face = 0) {
  static Setup s;
  SetPort(&s.port);
  ForeColor(blackColor);
  TextFont(3);
  TextSize(size);
  TextFace(face);
  return s;
}

const char kText[] = "The quick brown fox jumps over the lazy dog, 0123456789 ABCDEFGHI";
constexpr int kGlyphs = 64;

void DrawLine(benchmark::State& state, SInt16 size, UInt8 face) {
  Ready(size, face);
  for (auto _ : state) {
    MoveTo(0, 20);
    DrawText(kText, 0, kGlyphs);
  }
  state.SetItemsProcessed(state.iterations() * kGlyphs);
}

void BM_DrawTextSameSize(benchmark::State& state) { DrawLine(state, kStrikeSize, 0); }
BENCHMARK(BM_DrawTextSameSize);

void BM_DrawTextScaledCached(benchmark::State& state) { DrawLine(state, 18, 0); }
BENCHMARK(BM_DrawTextScaledCached);

void BM_DrawTextBold(benchmark::State& state) { DrawLine(state, kStrikeSize, bold); }
BENCHMARK(BM_DrawTextBold);

void BM_DrawTextShadowScaled(benchmark::State& state) { DrawLine(state, 18, shadow); }
BENCHMARK(BM_DrawTextShadowScaled);

// The glyph pipeline alone, at a scaled size: cache hits against images built every time.
void GlyphImages(benchmark::State& state, bool useCache) {
  Ready(18);
  LoadBitmapFont();
  const FontStrike strike = currentStrike;
  GlyphImage image{};
  for (auto _ : state) {
    for (int i = 0; i < kGlyphs; ++i) {
      BuildGlyphImage(strike, UInt8(kText[i]), 18, useCache, &image);
      benchmark::DoNotOptimize(image.pixels);
    }
  }
  state.SetItemsProcessed(state.iterations() * kGlyphs);
}
void BM_GlyphImageCacheHit(benchmark::State& state) { GlyphImages(state, true); }
BENCHMARK(BM_GlyphImageCacheHit);
void BM_GlyphImageCacheMiss(benchmark::State& state) { GlyphImages(state, false); }
BENCHMARK(BM_GlyphImageCacheMiss);

// Baseline: copying the same number of glyph image bytes (the box of an 18-pixel glyph).
void BM_MemcpyGlyphBytes(benchmark::State& state) {
  Ready(18);
  LoadBitmapFont();
  StrikeGlyph g;
  FindStrikeGlyph(currentStrike, 'a', &g);
  int w, h;
  GlyphBox(currentStrike, g, 18, &w, &h);
  std::vector<UInt8> source(std::size_t(w * h), 10), target(source.size());
  for (auto _ : state) {
    for (int i = 0; i < kGlyphs; ++i) {
      std::memcpy(target.data(), source.data(), source.size());
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * kGlyphs);
}
BENCHMARK(BM_MemcpyGlyphBytes);

}  // namespace

BENCHMARK_MAIN();
