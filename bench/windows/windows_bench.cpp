// Window Manager costs against plain baselines in the same run, on a 640 x 480 screen:
//   bringing the rear of two overlapping windows to the front and back (two repaints that draw
//   only what was hidden)                   vs memset of the whole screen, twice
//   a full repaint of the desktop and three windows (after a screen change)
//                                           vs memset of the whole screen
//   MoveWindow by 8 pixels (pixels moved, the uncovered strip repainted)
//                                           vs memmove of the window's rows
// The copy of the changed rectangle to the window (the outermost drawing bracket) is switched off:
// it belongs to the pixel-buffer service, not to the Window Manager; BM_FullRepaintWithCopy keeps it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/portable_pixel_buffers.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

void Screen() {
  static bool ready = false;
  if (ready) return;
  ThePortablePixelBuffers().SetWindowSize(kWidth, kHeight);
  const Rect screen{0, 0, kHeight, kWidth};
  InitGrafScreen(&screen);
  InitWindows();
  SetBlitEnabled(0);
  ready = true;
}

struct Windows {
  WindowPtr w[3];
  Windows() {
    Screen();
    const Rect a{60, 40, 300, 400}, b{120, 200, 400, 600}, c{300, 20, 460, 300};
    w[0] = NewWindow(nullptr, &a, "A", true, 8, reinterpret_cast<WindowPtr>(-1), true, 0);
    w[1] = NewWindow(nullptr, &b, "B", true, 8, reinterpret_cast<WindowPtr>(-1), true, 0);
    w[2] = NewWindow(nullptr, &c, "C", true, 8, reinterpret_cast<WindowPtr>(-1), true, 0);
  }
  ~Windows() {
    for (WindowPtr p : w) DisposeWindow(p);
  }
};

void BM_SelectRearAndBack(benchmark::State& state) {
  Windows ws;
  for (auto _ : state) {
    SelectWindow(ws.w[0]);
    SelectWindow(ws.w[2]);
  }
}
BENCHMARK(BM_SelectRearAndBack);

void BM_FullRepaint(benchmark::State& state) {
  Windows ws;
  for (auto _ : state) orva_redessine_tout();
}
BENCHMARK(BM_FullRepaint);

void BM_FullRepaintWithCopy(benchmark::State& state) {
  Windows ws;
  SetBlitEnabled(1);
  for (auto _ : state) orva_redessine_tout();
  SetBlitEnabled(0);
}
BENCHMARK(BM_FullRepaintWithCopy);

void BM_MoveWindow(benchmark::State& state) {
  Windows ws;
  SInt16 dx = 8;
  for (auto _ : state) {
    const Rect c = GlobalPortRect(Peek(ws.w[1]));
    MoveWindow(ws.w[1], SInt16(c.left + dx), c.top, false);
    dx = SInt16(-dx);
  }
}
BENCHMARK(BM_MoveWindow);

void BM_MemsetScreen(benchmark::State& state) {
  std::vector<UInt8> screen(std::size_t(kWidth) * kHeight);
  int v = 0;
  for (auto _ : state) {
    std::memset(screen.data(), v++ & 0xFF, screen.size());
    benchmark::DoNotOptimize(screen.data());
  }
}
BENCHMARK(BM_MemsetScreen);

void BM_MemmoveWindowRows(benchmark::State& state) {
  std::vector<UInt8> screen(std::size_t(kWidth) * kHeight);
  int dx = 8;
  for (auto _ : state) {
    // A 408 x 307 structure moved 8 pixels across, row by row.
    for (int y = 97; y < 404; ++y) {
      UInt8* row = screen.data() + std::size_t(y) * kWidth + 196;
      std::memmove(row + (dx > 0 ? 8 : 0), row + (dx > 0 ? 0 : 8), 400);
    }
    dx = -dx;
    benchmark::DoNotOptimize(screen.data());
  }
}
BENCHMARK(BM_MemmoveWindowRows);

}  // namespace

BENCHMARK_MAIN();
