// Building a region from an arc's outline (OpenRgn, FrameArc, CloseRgn) at growing radii,
// in the same run: the cost per row the outline crosses should stay that of the smallest wedge,
// however many rows the shape covers (a 32000-pixel radius once cost seconds).
#include <benchmark/benchmark.h>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/region.h"
#include "graphics/shapes.h"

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
  for (auto _ : state) {
    OpenRgn();
    FrameArc(&r, 100, 160);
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
  for (auto _ : state) PaintArc(&r, 90, 45);
  state.SetItemsProcessed(state.iterations() * 2 * radius);
}
BENCHMARK(BM_PaintWedge)->Arg(100)->Arg(32000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
