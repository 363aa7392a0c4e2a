// The diagnostics' own costs against plain versions of the same work in the same run:
// - one palette pass (4800 squares of RGBForeColor + PaintRect on a 640 x 480 screen) against a
//   plain loop storing the same palette indexes square by square, and against one memset;
// - the random range (one or two generator bytes and a multiply) against the bare byte.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/palette.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/text.h"
#include "toolbox_ui/speed_test/palette_display.h"
#include "toolbox_ui/speed_test/speed_test_random.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

void EnsureLayer() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  ThePortablePixelBuffers().SetWindowSize(kWidth, kHeight);
  Rect screen{0, 0, kHeight, kWidth};
  InitGrafScreen(&screen);
  InitFonts();
  InitWindows();
  SetPort(WMgrPort);
}

void BM_PalettePass(benchmark::State& state) {
  EnsureLayer();
  SInt16 start = 0;
  for (auto _ : state) {
    orva_passe_palette(start);
    start = SInt16((start + 1) % 256);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kWidth / 8) * (kHeight / 8));
}
BENCHMARK(BM_PalettePass);

// The same squares written straight into the buffer with their indexes.
void BM_PlainSquares(benchmark::State& state) {
  EnsureLayer();
  UInt8* bits = GetOffscreenBits(&screenBits);
  const int stride = GetOffscreenStride(&screenBits);
  std::vector<UInt8> index(256);
  for (int k = 0; k < 256; ++k) index[std::size_t(k)] = UInt8(Color2Index(&(*screenColorTable)->ctTable[k].rgb));
  int start = 0;
  for (auto _ : state) {
    int k = start;
    for (int v = 0; v < kHeight; v += 8)
      for (int h = 0; h < kWidth; h += 8) {
        if (++k >= 256) k = 0;
        for (int y = v; y < v + 8; ++y) std::memset(bits + y * stride + h, index[std::size_t(k)], 8);
      }
    start = (start + 1) % 256;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kWidth / 8) * (kHeight / 8));
}
BENCHMARK(BM_PlainSquares);

void BM_MemsetScreen(benchmark::State& state) {
  EnsureLayer();
  UInt8* bits = GetOffscreenBits(&screenBits);
  const int stride = GetOffscreenStride(&screenBits);
  int value = 0;
  for (auto _ : state) {
    std::memset(bits, value++ & 0xFF, std::size_t(stride) * kHeight);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetScreen);

void BM_RandomRangeWide(benchmark::State& state) {
  orva_hasard_depart();
  for (auto _ : state) benchmark::DoNotOptimize(orva_hasard(0, 640));
}
BENCHMARK(BM_RandomRangeWide);

void BM_RandomRangeNarrow(benchmark::State& state) {
  orva_hasard_depart();
  for (auto _ : state) benchmark::DoNotOptimize(orva_hasard(0, 8));
}
BENCHMARK(BM_RandomRangeNarrow);

void BM_GeneratorByte(benchmark::State& state) {
  ResMapGenerator g = kSpeedTestSeed;
  for (auto _ : state) benchmark::DoNotOptimize(ResMapNextByte(g));
}
BENCHMARK(BM_GeneratorByte);

}  // namespace

BENCHMARK_MAIN();
