// The Dialog Manager's costs on a dialog the size of the game's score sheet (84 items): building
// the item list from its template (with an invisible window), drawing it, and the ^0..^3
// substitution, each against a plain copy of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

// Every benchmark that needs the managers calls this, and the flag lets only the first call
// through. The order matters: the screen comes first, then fonts and windows, and dialogs last
// because they build on windows and TextEdit.
void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  ThePortablePixelBuffers().SetWindowSize(640, 480);
  const Rect screen{0, 0, 480, 640};
  InitGrafScreen(&screen);
  InitFonts();
  InitWindows();
  TEInit();
  InitDialogs(nullptr);
}

// Appends a big-endian word. The conversion to UInt8 keeps the low eight bits, so 320 becomes 1
// and 64.
void Put16(std::vector<UInt8>& v, int x) {
  v.push_back(UInt8(x >> 8));
  v.push_back(UInt8(x));
}

// 84 items: a button, then static texts of three characters in a grid.
std::vector<UInt8> ScoreSheetTemplate() {
  std::vector<UInt8> v;
  // An item list stores its count less one, so 83 stands for 84 items.
  Put16(v, 83);
  for (int n = 0; n < 84; ++n) {
    // Four bytes kept free for the item's handle, which the Dialog Manager fills in.
    for (int k = 0; k < 4; ++k) v.push_back(0);
    // Six columns by fourteen rows. Item 83 falls in row 13, column 5: top 270, left 310, bottom
    // 286, right 360, which still fits the 320 x 380 content of kBounds.
    const int top = 10 + (n / 6) * 20, left = 10 + (n % 6) * 60;
    for (int x : {top, left, top + 16, left + 50}) Put16(v, x);
    const std::string text = n == 0 ? "OK" : std::to_string(100 + n);
    // Type 4 is a button and 8 a static text; adding 128 marks the text as disabled, so clicks on
    // it are not reported.
    v.push_back(n == 0 ? 4 : 8 + 128);
    v.push_back(UInt8(text.size()));
    v.insert(v.end(), text.begin(), text.end());
    // Item data is padded to an even length, so the next item starts on a word boundary. "OK"
    // needs no padding, while "101" gets one zero byte.
    if (text.size() & 1) v.push_back(0);
  }
  return v;
}

// Copies the bytes into a new handle that the caller owns, until it is passed to NewDialog as an
// item list.
Handle HandleOf(const std::vector<UInt8>& bytes) {
  Handle h = NewHandle(Size(bytes.size()));
  std::memcpy(*h, bytes.data(), bytes.size());
  return h;
}

const Rect kBounds{20, 20, 340, 400};

// Allocation, copy and release alone, which BM_NewAndDisposeDialog also pays on each pass; the
// difference is the cost of the dialog itself.
void BM_CopyTemplate(benchmark::State& state) {
  SetUpOnce();
  const std::vector<UInt8> bytes = ScoreSheetTemplate();
  for (auto _ : state) {
    Handle h = HandleOf(bytes);
    benchmark::DoNotOptimize(*h);
    DisposHandle(h);
  }
}
BENCHMARK(BM_CopyTemplate);

void BM_NewAndDisposeDialog(benchmark::State& state) {
  SetUpOnce();
  const std::vector<UInt8> bytes = ScoreSheetTemplate();
  for (auto _ : state) {
    // Each pass makes a new item list because DisposDialog releases the list along with the
    // dialog.
    DialogPtr d =
        NewDialog(nullptr, &kBounds, "", false, 1, reinterpret_cast<WindowPtr>(-1), false, 0, HandleOf(bytes));
    benchmark::DoNotOptimize(d);
    DisposDialog(d);
  }
}
BENCHMARK(BM_NewAndDisposeDialog);

void BM_DrawDialog(benchmark::State& state) {
  SetUpOnce();
  // Built once and visible, outside the loop, so only the drawing is timed.
  DialogPtr d = NewDialog(nullptr, &kBounds, "", true, 1, reinterpret_cast<WindowPtr>(-1), false, 0,
                          HandleOf(ScoreSheetTemplate()));
  for (auto _ : state) DrawDialog(d);
  DisposDialog(d);
}
BENCHMARK(BM_DrawDialog);

// Baseline for drawing: clearing the dialog's content pixels once.
void BM_ClearContent(benchmark::State& state) {
  // One byte a pixel: 380 x 320 gives 121,600 bytes.
  std::vector<UInt8> pixels(std::size_t(kBounds.right - kBounds.left) * std::size_t(kBounds.bottom - kBounds.top));
  for (auto _ : state) {
    std::memset(pixels.data(), int(state.iterations() & 0xFF), pixels.size());
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_ClearContent);

void BM_ParamTextExpansion(benchmark::State& state) {
  ParamText("premier", "second", "troisieme", "");
  const std::string text = "Le joueur ^0 a pris ^1 graines ; ^2 reste^3.";
  char out[kExpandedTextLength];
  for (auto _ : state) benchmark::DoNotOptimize(orva_developpe_param_text(text.data(), text.size(), out));
}
BENCHMARK(BM_ParamTextExpansion);

void BM_CopyText(benchmark::State& state) {
  // The sentence of BM_ParamTextExpansion with ^0, ^1 and ^2 already filled in, so about as many
  // bytes are copied as the expansion writes.
  const std::string text = "Le joueur premier a pris second graines ; troisieme reste.";
  char out[kExpandedTextLength];
  for (auto _ : state) {
    std::memcpy(out, text.data(), text.size());
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_CopyText);

}  // namespace

BENCHMARK_MAIN();
