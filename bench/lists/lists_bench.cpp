// Building and scrolling long lists against a baseline in the same run:
//   LAddRow and LSetCell for each of N rows of a one-column list (drawing off), at 1,000 and
//   10,000 rows: the time per row must stay flat as N grows (no quadratic rebuilding)
//   the same N short strings pushed into a std::vector<std::string> (the baseline)
//   LScroll one row at a time through the 10,000-row list, reading the cells that come into
//   view, per row
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "toolbox_ui/lists/list_manager.h"

namespace {

// Three characters per cell: 10,000 rows stay within the 32 KB the offsets can address.
std::vector<std::string> Texts(int n) {
  std::vector<std::string> v;
  v.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) v.push_back(std::to_string(100 + i % 900));
  return v;
}

ListHandle EmptyList() {
  const Rect view{0, 0, 160, 200}, bounds{0, 0, 0, 1};
  return LNew(&view, &bounds, Point{16, 0}, 0, nullptr, false, false, false, false);
}

void BM_ListAddRowAndSetCell(benchmark::State& state) {
  const int n = int(state.range(0));
  const std::vector<std::string> texts = Texts(n);
  for (auto _ : state) {
    ListHandle l = EmptyList();
    for (int i = 0; i < n; ++i) {
      const SInt16 row = LAddRow(1, 32767, l);
      LSetCell(texts[std::size_t(i)].data(), SInt16(texts[std::size_t(i)].size()), Cell{row, 0}, l);
    }
    benchmark::DoNotOptimize((*l)->maxIndex);
    LDispose(l);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListAddRowAndSetCell)->Arg(1000)->Arg(10000);

void BM_VectorPushBackBaseline(benchmark::State& state) {
  const int n = int(state.range(0));
  const std::vector<std::string> texts = Texts(n);
  for (auto _ : state) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(texts[std::size_t(i)]);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorPushBackBaseline)->Arg(1000)->Arg(10000);

void BM_ListScrollThroughEveryRow(benchmark::State& state) {
  const int n = 10000;
  const std::vector<std::string> texts = Texts(n);
  ListHandle l = EmptyList();
  LAddRow(SInt16(n), 0, l);
  for (int i = 0; i < n; ++i) LSetCell(texts[std::size_t(i)].data(), 3, Cell{SInt16(i), 0}, l);
  char buf[8];
  for (auto _ : state) {
    LScroll(0, -32767, l);
    for (int i = 0; i < n; ++i) {
      LScroll(0, 1, l);
      SInt16 len = sizeof buf;
      LGetCell(buf, &len, Cell{SInt16((*l)->visible.bottom - 1), 0}, l);
      benchmark::DoNotOptimize(buf[0]);
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
  LDispose(l);
}
BENCHMARK(BM_ListScrollThroughEveryRow);

}  // namespace

BENCHMARK_MAIN();
