// Building a region from an arc's outline (OpenRgn, FrameArc, CloseRgn) at growing radii,
// in the same run: the cost per row the outline crosses should stay that of the smallest wedge,
// however many rows the shape covers (a 32000-pixel radius once cost seconds). CloseRgn keeps
// its last capture, so every benchmark here alternates between two shapes to build each one.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "memory_resources/memory_manager.h"

namespace {

GrafPort& ThePort() {
  static GrafPort port{};
  static bool ready = false;
  if (!ready) {
    ThePortablePixelBuffers().SetWindowSize(64, 48);
    Rect screen{0, 0, 48, 64};
    InitGrafScreen(&screen);
    NewOffscreenPort(&port, 64, 48);
    ready = true;
  }
  return port;
}

// Argument: the arc's radius. Items: twice the radius, about the rows its outline crosses.
void BM_CaptureArc(benchmark::State& state) {
  SetPort(&ThePort());
  const SInt16 radius = SInt16(state.range(0));
  const Rect r{SInt16(-radius), SInt16(-radius), radius, radius};
  RgnHandle rgn = NewRgn();
  SInt16 start = 100;
  for (auto _ : state) {
    start ^= 1;
    OpenRgn();
    FrameArc(&r, start, 160);
    CloseRgn(rgn);
    benchmark::DoNotOptimize(*rgn);
  }
  state.counters["bytes"] = double((*rgn)->rgnSize);
  state.SetItemsProcessed(state.iterations() * 2 * radius);
  DisposeRgn(rgn);
}
BENCHMARK(BM_CaptureArc)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32000)->Unit(benchmark::kMicrosecond);

// A filled wedge drawn the way a picture draws it (through the same capture), baseline and huge.
void BM_PaintWedge(benchmark::State& state) {
  SetPort(&ThePort());
  const SInt16 radius = SInt16(state.range(0));
  const Rect r{SInt16(-radius), SInt16(-radius), radius, radius};
  SInt16 start = 90;
  for (auto _ : state) {
    start ^= 1;
    PaintArc(&r, start, 45);
  }
  state.SetItemsProcessed(state.iterations() * 2 * radius);
}
BENCHMARK(BM_PaintWedge)->Arg(100)->Arg(32000)->Unit(benchmark::kMicrosecond);

// Filled round rectangles whose corners are a quarter of the size: the region fills its block
// after some 4000 rows, and the corners' later rows can change nothing. Per row of the shape, the
// huge one should cost a small fraction of the baseline (100).
void BM_PaintRoundRect(benchmark::State& state) {
  SetPort(&ThePort());
  const SInt16 half = SInt16(state.range(0));
  const Rect r{SInt16(-half), SInt16(-half), half, half};
  SInt16 oval = half;
  for (auto _ : state) {
    oval ^= 2;
    PaintRoundRect(&r, oval, half);
  }
  state.SetItemsProcessed(state.iterations() * 2 * half);
}
BENCHMARK(BM_PaintRoundRect)->Arg(100)->Arg(32000)->Unit(benchmark::kMicrosecond);

// The same picture's shape filled again and again: the second capture onwards is remembered.
void BM_PaintSameRoundRect(benchmark::State& state) {
  SetPort(&ThePort());
  const Rect r{-3000, -3000, 3000, 3000};
  const bool same = state.range(0) != 0;
  SInt16 oval = 2000;
  for (auto _ : state) {
    if (!same) oval ^= 2;
    PaintRoundRect(&r, oval, 2000);
  }
}
BENCHMARK(BM_PaintSameRoundRect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A region whose rows start far above the port, each opening another interval left of it, so
// that its bands reach the port holding thousands of points, painted into the port. Argument: the
// rows above the port (100 is the baseline). Two regions alternate, so each paint passes over the
// rows again; per row above the port the large one should cost no more than the baseline.
RgnHandle WideningRegion(int rows, SInt16 visibleLeft) {
  std::vector<SInt16> words{0, SInt16(-rows), -30000, 48, 64};
  for (int k = 0; k < rows; ++k) {
    words.insert(words.end(), {SInt16(k - rows), SInt16(-30000 + 4 * k), SInt16(-30000 + 4 * k + 1), 32767});
  }
  words.insert(words.end(), {0, visibleLeft, 40, 32767, 20, visibleLeft, 40, 32767, 32767});
  words[0] = SInt16(2 * words.size());
  RgnHandle rgn = NewRgn();
  SetHandleSize(reinterpret_cast<Handle>(rgn), SInt32(2 * words.size()));
  std::memcpy(*rgn, words.data(), 2 * words.size());
  return rgn;
}

void BM_PaintRegionFromFarAbove(benchmark::State& state) {
  SetPort(&ThePort());
  const int rows = int(state.range(0));
  RgnHandle a = WideningRegion(rows, 2), b = WideningRegion(rows, 3);
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    PaintRgn(odd ? a : b);
  }
  state.SetItemsProcessed(state.iterations() * rows);
  DisposeRgn(a);
  DisposeRgn(b);
}
BENCHMARK(BM_PaintRegionFromFarAbove)->Arg(100)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
