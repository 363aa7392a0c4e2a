// TextEdit editing cost against baselines in the same run:
//   a key typed and erased in the middle of a 4,000-character record (incremental line breaking,
//   redraw of the changed lines)
//   TECalText of the same record (every line broken again: what each edit would cost without
//   the incremental recomputation)
//   memmove of the whole text (the least an insertion costs)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/text.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/tests/resource_file_builder.h"
#include "toolbox_ui/textedit.h"

namespace {

void Put16(std::vector<UInt8>& v, int x) {
  v.push_back(UInt8((x >> 8) & 0xFF));
  v.push_back(UInt8(x & 0xFF));
}

// Codes 32..126 and the missing glyph, each 6 columns wide with a solid 4 x 8 block.
std::vector<UInt8> Strike() {
  const int first = 32, last = 126, ascent = 9, descent = 3, height = ascent + descent, glyphWidth = 6;
  const int glyphs = last - first + 2;
  const int rowWords = (glyphs * glyphWidth + 15) / 16;
  std::vector<UInt8> image(std::size_t(rowWords) * 2 * height, 0);
  for (int g = 1; g < glyphs; ++g)
    for (int y = 1; y < 9; ++y)
      for (int x = 0; x < 4; ++x) {
        const int col = g * glyphWidth + x;
        image[std::size_t(y * rowWords * 2 + col / 8)] |= UInt8(0x80 >> (col % 8));
      }
  std::vector<UInt8> out;
  const int entries = last - first + 3;
  const int owTLoc = (26 + int(image.size()) + entries * 2 - 16) / 2;
  for (int w : {0x1000, first, last, 7, 0, -descent, glyphWidth, height, owTLoc, ascent, descent, 1, rowWords})
    Put16(out, w);
  out.insert(out.end(), image.begin(), image.end());
  for (int i = 0; i <= glyphs; ++i) Put16(out, i * glyphWidth);
  for (int i = 0; i < glyphs; ++i) Put16(out, 7);
  Put16(out, 0xFFFF);
  return out;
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
  GrafPort port{};
  short ref = 0;
  std::string path = "tolka_textedit_bench_fonts.rsr";
  std::string text = LongText();
  TEHandle te = nullptr;
  Setup() {
    Rect screen{0, 0, 64, 640};
    InitGrafScreen(&screen);
    NewOffscreenPort(&port, 640, 64);
    WriteBytes(path, BuildResourceFile({BuiltResource{FourCC("FONT"), SInt16(3 * 128 + 12), std::nullopt, 0, Strike()}})
                         .Bytes());
    ref = OpenResFile(path.c_str());
    InitFonts();
    SetPort(&port);
    TextFont(3);
    TextSize(12);
    TEInit();
    const Rect dest{0, 0, 4000, 300}, view{0, 0, 64, 300};
    te = TENew(&dest, &view);
    TESetText(text.data(), SInt32(text.size()), te);
  }
  ~Setup() {
    TEDispose(te);
    CloseResFile(ref);
    std::remove(path.c_str());
  }
};

Setup& Ready() {
  static Setup s;
  SetPort(&s.port);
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
