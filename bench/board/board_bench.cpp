// The board's drawing costs beside memcpy of a whole 640 x 400 buffer, in the same run: a full
// composition of a new game (DrawWholeBoard into an offscreen port), the flicker-free RedrawBoard
// (composition plus the copy to the window), one pit with its stones, and one hand step's drawing
// (DrawHand: the sprite through its mask and the union copied to the window).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/board_drawing.h"
#include "game/board_geometry.h"
#include "game/display_services.h"
#include "game/game_state.h"
#include "game/hand.h"
#include "game/offscreen_ports.h"
#include "game/preferences.h"
#include "game/stone_placement.h"
#include "game/stone_records.h"
#include "graphics/freetype/freetype_fonts.h"
#include "graphics/grafport.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/text.h"
#include "memory_resources/file_open_hook.h"
#include "memory_resources/random/random.h"
#include "memory_resources/resource_manager.h"
#include "platform/host.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

// The hook in SetUpBoard reads this at file scope because a plain function pointer cannot come
// from a lambda that captures. It must be set before each OpenResFile call.
std::string openPath;

// Prepares the screen, window, resources and board once for whichever benchmark asks first. The
// static state is 0 before the first call, 1 when ready and -1 when a resource file would not
// open. Later calls return the stored result without trying again.
bool SetUpBoard() {
  static int state = 0;
  if (state) return state > 0;
  static HostInterface host{};
  InstallFreeTypeFonts();
  InstallHost(&host);
  ThePortablePixelBuffers().SetWindowSize(kBoardWidth, kBoardHeight);
  const Rect screen{0, 0, kBoardHeight, kBoardWidth};
  InitGrafScreen(&screen);
  InitFonts();
  MBarHeight = 0;
  InitWindows();
  // Set before the loop so that one failing file can turn it to -1, and a later file that opens
  // does not turn it back.
  state = 1;
  for (const char* name : {"WLANG.RSR", "WINIT.RSR", "TOLKA.RSR"}) {
    openPath = std::string(TOLKA_BENCH_RESOURCE_DIR) + "/" + name;
    // The hook ignores the name it is handed and opens openPath, so the bare file name is found in
    // the bench resource directory. The previous hook goes back right after the open, so other
    // opens are not redirected.
    const FileOpenFunction previous =
        SetFileOpenHook([](const char*, const char* mode, short) { return std::fopen(openPath.c_str(), mode); });
    if (OpenResFile(name) <= 0) state = -1;
    SetFileOpenHook(previous);
  }
  mainWindow = NewWindow(nullptr, &screen, "Tolka", true, plainDBox, reinterpret_cast<WindowPtr>(-1), false, 0);
  SetPort(mainWindow);
  // Seeding before the stones are placed makes anything drawn from the random sequence repeat from
  // run to run.
  randSeed = 1;
  ClearBoard(liveBoard);
  for (std::int16_t pit = 0; pit < kPitCount; ++pit)
    for (int k = 0; k < 4; ++k) MoveStoneRecord(liveBoard, pit, 0);
  static std::uint64_t ms = 0;
  // Each reading moves this clock on by 17 ms whatever the real time, so code that paces itself by
  // it sees time pass at the same rate per call on every machine.
  TheGameDisplayServices().milliseconds = [] { return ms += 17; };
  EnsureBackgroundBuffer();
  return state > 0;
}

void BM_Memcpy640x400(benchmark::State& state) {
  std::vector<unsigned char> a(kBoardWidth * kBoardHeight, 11), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
    // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(a.size()));
}
BENCHMARK(BM_Memcpy640x400);

void BM_DrawWholeBoard(benchmark::State& state) {
  if (!SetUpBoard()) return state.SkipWithError("resource files missing");
  GrafPtr port = NewOffscreen(kBoardWidth, kBoardHeight);
  for (auto _ : state) DrawWholeBoard(port);
  DisposeOffscreen(port);
  // Counts the board's area once per pass, one byte a pixel, so the rate can be set beside that of
  // BM_Memcpy640x400.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kBoardWidth * kBoardHeight);
}
BENCHMARK(BM_DrawWholeBoard);

void BM_RedrawBoard(benchmark::State& state) {
  if (!SetUpBoard()) return state.SkipWithError("resource files missing");
  for (auto _ : state) RedrawBoard();
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kBoardWidth * kBoardHeight);
}
BENCHMARK(BM_RedrawBoard);

void BM_DrawPit(benchmark::State& state) {
  if (!SetUpBoard()) return state.SkipWithError("resource files missing");
  for (auto _ : state) DrawPit(mainWindow, liveBoard, 3);
}
BENCHMARK(BM_DrawPit);

void BM_DrawHandStep(benchmark::State& state) {
  if (!SetUpBoard()) return state.SkipWithError("resource files missing");
  handOn = 1;
  minHandStep = 4;
  BringHand(1);
  // Without an active hand the loop would not measure a hand step, so the benchmark reports an
  // error instead.
  if (!HandActive()) return state.SkipWithError("no hand");
  MoveHandToPit(8);
  for (auto _ : state) {
    const Rect old = handRect;
    // Restores the clean board under the hand before it is drawn again, otherwise each pass would
    // draw over the last one's sprite. No move is made in the loop, so the old and current
    // rectangles coincide and the union is one hand in size.
    CopyPortRect(cleanBuffer, composeBuffer, &handRect);
    DrawHand(&old);
  }
  ParkHand();
}
BENCHMARK(BM_DrawHandStep);

}  // namespace

BENCHMARK_MAIN();
