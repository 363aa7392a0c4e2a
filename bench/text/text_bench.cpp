// Bitmap-font text against plain baselines in the same run:
//   DrawText of 64 glyphs at the strike's size, and scaled from another size, with glyphCache hits
//   the glyph pipeline with the cache (hits) and without it (every image built: misses)
//   memcpy of the same glyph image bytes (what a hit costs at the least)
// Items are glyphs, so the reports read as glyphs per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_font.h"
#include "graphics/font_slots.h"
#include "graphics/glyph_cache.h"
#include "graphics/glyph_image.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "graphics/text_glyphs.h"

namespace {

constexpr int kStrikeSize = 12;

// Each glyph a fixed pseudo-random pattern in the 5 columns and 10 rows inside its cell.
std::vector<UInt8> SyntheticStrike() {
  std::vector<UInt8> image = bench_font::BlankImage();
  unsigned seed = 12345;
  for (int g = 0; g < bench_font::kGlyphs; ++g)
    for (int y = 1; y < bench_font::kHeight - 1; ++y)
      for (int x = 0; x < bench_font::kGlyphWidth - 1; ++x) {
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) & 1) bench_font::Ink(image, g, x, y);
      }
  return bench_font::StrikeBytes(image);
}

bench_font::FontPort& Ready(SInt16 size, UInt8 face = 0) {
  static bench_font::FontPort s("tolka_text_bench_fonts.rsr", kStrikeSize, SyntheticStrike());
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
