// TextEdit editing cost against baselines in the same run:
//   a key typed and erased in the middle of a 4,000-character record (incremental line breaking,
//   redraw of the changed lines)
//   TECalText of the same record (every line broken again: what each edit would cost without
//   the incremental recomputation)
//   memmove of the whole text (the least an insertion costs)
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_font.h"
#include "graphics/grafport.h"
#include "graphics/text.h"
#include "toolbox_ui/textedit/textedit.h"

namespace {

// Each glyph a solid 4 x 8 block (the missing glyph blank).
std::vector<UInt8> Strike() {
  std::vector<UInt8> image = bench_font::BlankImage();
  for (int g = 1; g < bench_font::kGlyphs; ++g)
    for (int y = 1; y < 9; ++y)
      for (int x = 0; x < 4; ++x) bench_font::Ink(image, g, x, y);
  return bench_font::StrikeBytes(image);
}

std::string LongText() {
  std::string t;
  const char* words[] = {"sowing ", "stones ", "pit ", "store ", "capture ", "relay ", "the ", "a "};
  for (int i = 0; t.size() < 4000; ++i) {
    t += words[(i * 7 + i / 3) % 8];
    if (i % 23 == 22) t += '\r';
  }
  return t;
}

struct Setup {
  bench_font::FontPort font{"tolka_textedit_bench_fonts.rsr", 12, Strike()};
  std::string text = LongText();
  TEHandle te = nullptr;
  Setup() {
    SetPort(&font.port);
    TextFont(3);
    TextSize(12);
    TEInit();
    const Rect dest{0, 0, 4000, 300}, view{0, 0, 64, 300};
    te = TENew(&dest, &view);
    TESetText(text.data(), SInt32(text.size()), te);
  }
  ~Setup() { TEDispose(te); }
};

Setup& Ready() {
  static Setup s;
  SetPort(&s.font.port);
  return s;
}

void BM_TypeAndEraseInTheMiddle(benchmark::State& state) {
  Setup& s = Ready();
  for (auto _ : state) {
    TESetSelect(2000, 2000, s.te);
    TEKey('x', s.te);
    TEKey(kTEBackspaceKey, s.te);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TypeAndEraseInTheMiddle);

void BM_CalTextWholeRecord(benchmark::State& state) {
  Setup& s = Ready();
  for (auto _ : state) TECalText(s.te);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalTextWholeRecord);

void BM_MemmoveText(benchmark::State& state) {
  Setup& s = Ready();
  std::vector<char> buffer(s.text.size() + 1);
  for (auto _ : state) {
    std::memmove(buffer.data() + 1, s.text.data(), s.text.size());
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemmoveText);

}  // namespace

BENCHMARK_MAIN();
