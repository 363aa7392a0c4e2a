// Depth-10 search from the opening under both rule sets: the engine's search against the plain
// transcription. Before timing, both are run once and must give the same move, value, node count and
// final random seed; the benchmark refuses to run otherwise.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "game/engine/options.h"
#include "game/engine/search.h"
#include "game/engine/tests/plain_search.h"
#include "memory_resources/random/random.h"

namespace {

// A clock that stands still, so neither search can behave differently because of how long it has
// been running.
std::uint32_t FrozenTicks() { return 0; }

// Twelve pits of four stones, 48 in all, followed by the two empty stores.
const Board kOpening = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0};
constexpr std::int16_t kDepth = 10;

struct Outcome {
  std::int16_t move;
  std::int16_t value;
  std::uint64_t nodes;
  std::int32_t seed;
};

// Plays one search from a fixed starting state. The rules, depth, seed and node counter are
// globals, so all are set again each time; a seed left over from the previous search would make
// the results incomparable.
Outcome Run(bool plain, std::int16_t rulesValue) {
  rules = rulesValue;
  searchDepth = kDepth;
  randSeed = 1;
  Outcome o{};
  if (plain) {
    plainSearchNodeCount = 0;
    o.value = PlainSearch(1, kOpening, o.move, 0);
    o.nodes = plainSearchNodeCount;
  } else {
    searchNodeCount = 0;
    o.value = Search(1, kOpening, o.move, 0);
    o.nodes = searchNodeCount;
  }
  o.seed = randSeed;
  return o;
}

// Compares the two searches under both rule sets and ends the program with status 1 at the first
// difference. Comparing the final seed also catches searches that agree on the move but drew
// random numbers differently.
void CheckAgreement() {
  searchTickSource = &FrozenTicks;
  for (std::int16_t r : {std::int16_t{0}, std::int16_t{1}}) {
    const Outcome a = Run(false, r);
    const Outcome b = Run(true, r);
    std::fprintf(stderr, "%s rules, depth %d: move %d value %d nodes %llu seed %d\n", r ? "relay" : "standard", kDepth,
                 a.move, a.value, static_cast<unsigned long long>(a.nodes), a.seed);
    if (a.move != b.move || a.value != b.value || a.nodes != b.nodes || a.seed != b.seed) {
      std::fprintf(stderr, "  the plain search disagrees: move %d value %d nodes %llu seed %d\n", b.move, b.value,
                   static_cast<unsigned long long>(b.nodes), b.seed);
      std::exit(1);
    }
  }
}

// Arguments: rules (0 standard, 1 relay), implementation (0 engine, 1 plain), clock (0 stopped, 1 running).
void BM_OpeningSearch(benchmark::State& state) {
  const std::int16_t r = static_cast<std::int16_t>(state.range(0));
  const bool plain = state.range(1) != 0;
  searchTickSource = state.range(2) ? &MonotonicTicks : &FrozenTicks;
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    const Outcome o = Run(plain, r);
    benchmark::DoNotOptimize(o);
    // Summed over all passes, since kIsRate divides the total by the elapsed time.
    nodes += o.nodes;
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  // Leaves the clock stopped again for whatever runs next.
  searchTickSource = &FrozenTicks;
}

}  // namespace

// The running clock is timed for the engine only; set against the stopped rows, it shows what
// reading the time costs.
BENCHMARK(BM_OpeningSearch)
    ->ArgNames({"relay", "plain", "clock"})
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Runs before the arguments are parsed, so no filter or flag can skip the check.
  CheckAgreement();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
