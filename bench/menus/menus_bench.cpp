// The Menu and Control Managers' searches against plain versions of the same work: MenuKey over
// a full bar (the key in the last item of the last menu) against a scan of a char array, and
// FindControl over a window's controls (the point in the oldest one) against a rectangle scan.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/rect_math.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/menus/menu_internal.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

constexpr int kMenus = 8;
constexpr int kItems = 20;
constexpr int kControls = 50;

void EnsureLayer() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  ThePortablePixelBuffers().SetWindowSize(640, 480);
  Rect screen{0, 0, 480, 640};
  InitGrafScreen(&screen);
  InitWindows();
  InitMenus();
}

void BuildBar() {
  static bool built = false;
  if (built) return;
  built = true;
  for (int m = 0; m < kMenus; ++m) {
    MenuHandle menu = NewMenu(SInt16(128 + m), "Menu");
    for (int i = 0; i < kItems; ++i) {
      char item[32];
      // Command keys a..t in every menu except the last one's last item: '#'.
      std::snprintf(item, sizeof item, "Element/%c", (m == kMenus - 1 && i == kItems - 1) ? '#' : char('a' + i));
      AppendMenu(menu, item);
    }
    InsertMenu(menu, 0);
  }
}

void BM_MenuKey(benchmark::State& state) {
  EnsureLayer();
  BuildBar();
  for (auto _ : state) {
    menuFlashedTitle = SInt16(128 + kMenus - 1);  // already highlighted: no drawing in the loop
    benchmark::DoNotOptimize(MenuKey('#'));
  }
}
BENCHMARK(BM_MenuKey);

void BM_PlainKeyScan(benchmark::State& state) {
  std::vector<char> keys(kMenus * kItems);
  for (int m = 0; m < kMenus; ++m)
    for (int i = 0; i < kItems; ++i) keys[std::size_t(m * kItems + i)] = char('a' + i);
  keys.back() = '#';
  for (auto _ : state) {
    int found = -1;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      char c = keys[k];
      if (c >= 'a' && c <= 'z') c = char(c - 32);
      if (c == '#') {
        found = int(k);
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PlainKeyScan);

WindowPtr ControlWindow() {
  static WindowPtr w = nullptr;
  if (w) return w;
  EnsureLayer();
  Rect bounds{60, 20, 460, 620};
  w = NewWindow(nullptr, &bounds, "Banc", false, 0, reinterpret_cast<WindowPtr>(-1), false, 0);
  for (int i = 0; i < kControls; ++i) {
    Rect r{SInt16(10 + (i / 5) * 30), SInt16(10 + (i % 5) * 110), SInt16(34 + (i / 5) * 30),
           SInt16(110 + (i % 5) * 110)};
    NewControl(w, &r, "", false, 0, 0, 1, pushButProc, 0);
  }
  return w;
}

void BM_FindControl(benchmark::State& state) {
  WindowPtr w = ControlWindow();
  const Point inOldest{20, 20};
  for (auto _ : state) {
    ControlHandle c = nullptr;
    benchmark::DoNotOptimize(FindControl(inOldest, w, &c));
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_FindControl);

void BM_PlainRectScan(benchmark::State& state) {
  std::vector<Rect> rects;
  for (int i = kControls - 1; i >= 0; --i)
    rects.push_back(Rect{SInt16(10 + (i / 5) * 30), SInt16(10 + (i % 5) * 110), SInt16(34 + (i / 5) * 30),
                         SInt16(110 + (i % 5) * 110)});
  const Point inOldest{20, 20};
  for (auto _ : state) {
    int found = -1;
    for (std::size_t k = 0; k < rects.size(); ++k)
      if (PtInRect(inOldest, &rects[k])) {
        found = int(k);
        break;
      }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PlainRectScan);

}  // namespace

BENCHMARK_MAIN();
