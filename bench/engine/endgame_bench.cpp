// Building the endgame database: the time per table size, against the smallest table as the baseline
// of the same run, and its size in bytes as a counter (larger tables are built by the tool, see the
// engine's README for their figures).
#include <benchmark/benchmark.h>

#include "game/engine/endgame_builder.h"
#include "game/engine/endgame_index.h"

namespace {

void BuildTable(benchmark::State& state) {
  const auto rulesValue = static_cast<std::int16_t>(state.range(0));
  const int stones = static_cast<int>(state.range(1));
  const int threads = static_cast<int>(state.range(2));
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildEndgameDatabase(rulesValue, stones, threads, nullptr));
  }
  state.counters["bytes"] = static_cast<double>(EndgameTableEntries(stones) + kEndgameHeaderSize);
}

// Baseline: six stones, standard rules, one thread. Arguments: rules, stones, threads.
BENCHMARK(BuildTable)
    ->Args({0, 6, 1})
    ->Args({0, 8, 1})
    ->Args({0, 9, 1})
    ->Args({0, 10, 1})
    ->Args({0, 10, 4})
    ->Args({1, 6, 1})
    ->Args({1, 8, 1})
    ->Args({1, 9, 1})
    ->Args({1, 10, 1})
    ->Args({1, 10, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
