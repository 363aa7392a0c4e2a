// The Expert search against the fixed-depth search of the game's levels, in the same run: nodes a
// second (a fixed number of nodes, so every run does the same work), the depth it reaches in one
// second from the opening and from ten positions of the middle game, and the table's hit rate.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "game/engine/endgame_builder.h"
#include "game/engine/endgame_database.h"
#include "game/engine/expert_search.h"
#include "game/engine/game_over.h"
#include "game/engine/levels.h"
#include "game/engine/move_legality.h"
#include "game/engine/moves.h"
#include "game/engine/options.h"
#include "game/engine/search.h"
#include "game/engine/transposition_table.h"

namespace {

std::uint32_t FrozenTicks() { return 0; }

const Board kOpening = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0};

// Positions after 14 random legal plies from the opening, the same every run.
std::vector<Board> MiddleGamePositions(std::int16_t rulesValue) {
  std::vector<Board> positions;
  std::mt19937 rng(static_cast<unsigned>(100 + rulesValue));
  rules = rulesValue;
  while (positions.size() < 10) {
    Board board = kOpening;
    int side = 0;
    bool over = false;
    for (int ply = 0; ply < 14 && !over; ++ply) {
      int legal[6];
      int n = 0;
      for (int pit = 0; pit < 6; ++pit) {
        const std::int16_t p = static_cast<std::int16_t>(6 * side + pit);
        if (rulesValue == 0 ? IsStandardMoveLegal(board, p) : IsRelayMoveLegal(board, p)) {
          legal[n++] = pit;
        }
      }
      if (n > 0) {
        PlayMove(static_cast<std::int16_t>(side), board,
                 static_cast<std::int16_t>(legal[rng() % static_cast<unsigned>(n)]), false);
      }
      Board probe = board;
      std::uint8_t winner = 0;
      std::int16_t r0 = 0;
      std::int16_t r1 = 0;
      over = CheckGameOver(probe, winner, r0, r1);
      side = 1 - side;
    }
    if (!over) {
      positions.push_back(board);
    }
  }
  return positions;
}

// Baseline: the fixed-depth search of level 4 (ten plies) from the opening.
void BM_FixedDepthOpening(benchmark::State& state) {
  const std::int16_t rulesValue = static_cast<std::int16_t>(state.range(0));
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    SearchContext context;
    context.rules = rulesValue;
    context.depth = 10;
    context.clock = &FrozenTicks;
    std::int16_t move = -1;
    benchmark::DoNotOptimize(SearchWithContext(context, 1, kOpening, move, 0));
    nodes += context.nodes;
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FixedDepthOpening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The Expert search for a fixed two million nodes from the opening.
void BM_ExpertNodesOpening(benchmark::State& state) {
  const std::int16_t rulesValue = static_cast<std::int16_t>(state.range(0));
  TranspositionTable table(32);
  std::uint64_t nodes = 0;
  std::uint64_t probes = 0;
  std::uint64_t hits = 0;
  for (auto _ : state) {
    table.Clear();
    SearchContext context;
    context.rules = rulesValue;
    context.timeBudgetMs = 0;
    context.nodeLimit = 2000000;
    context.table = &table;
    context.sideStonesWeight = kExpertSideStonesWeight;
    benchmark::DoNotOptimize(ExpertSearch(context, 1, kOpening));
    nodes += context.nodes;
    probes += context.tableProbes;
    hits += context.tableHits;
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["hitRate"] = probes ? static_cast<double>(hits) / static_cast<double>(probes) : 0.0;
}
BENCHMARK(BM_ExpertNodesOpening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Depth reached in one second: from the opening (range 1 = 0) or the mean over ten middle-game positions.
void BM_ExpertDepthInOneSecond(benchmark::State& state) {
  const std::int16_t rulesValue = static_cast<std::int16_t>(state.range(0));
  const bool middle = state.range(1) != 0;
  const std::vector<Board> positions = middle ? MiddleGamePositions(rulesValue) : std::vector<Board>{kOpening};
  TranspositionTable table(32);
  double depthSum = 0;
  double exactCount = 0;
  double searches = 0;
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    for (const Board& board : positions) {
      table.Clear();
      SearchContext context;
      context.rules = rulesValue;
      context.timeBudgetMs = 1000;
      context.table = &table;
      context.sideStonesWeight = kExpertSideStonesWeight;
      const ExpertResult r = ExpertSearch(context, 0, board);
      depthSum += r.depth;
      exactCount += r.exact ? 1 : 0;
      searches += 1;
      nodes += context.nodes;
    }
  }
  state.counters["depth"] = depthSum / searches;
  state.counters["exact"] = exactCount / searches;
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExpertDepthInOneSecond)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Positions of random play from the opening once the pits hold 16 stones or fewer, the same every run.
std::vector<Board> EndgamePositions(std::int16_t rulesValue) {
  std::vector<Board> positions;
  std::mt19937 rng(static_cast<unsigned>(300 + rulesValue));
  rules = rulesValue;
  while (positions.size() < 10) {
    Board board = kOpening;
    int side = 0;
    for (int ply = 0; ply < 400; ++ply) {
      int legal[6];
      int n = 0;
      for (int pit = 0; pit < 6; ++pit) {
        const std::int16_t p = static_cast<std::int16_t>(6 * side + pit);
        if (rulesValue == 0 ? IsStandardMoveLegal(board, p) : IsRelayMoveLegal(board, p)) {
          legal[n++] = pit;
        }
      }
      if (n > 0) {
        PlayMove(static_cast<std::int16_t>(side), board,
                 static_cast<std::int16_t>(legal[rng() % static_cast<unsigned>(n)]), false);
      }
      side = 1 - side;
      Board probe = board;
      std::uint8_t winner = 0;
      std::int16_t r0 = 0;
      std::int16_t r1 = 0;
      if (CheckGameOver(probe, winner, r0, r1)) {
        break;
      }
      if (board[kStoreOfSide0] + board[kStoreOfSide1] >= 48 - 16) {
        positions.push_back(board);
        break;
      }
    }
  }
  return positions;
}

// The table of up to ten stones the search reads, built once for the run.
const EndgameDatabase* TenStoneTable(std::int16_t rulesValue) {
  static std::unique_ptr<EndgameDatabase> built[2];
  auto& slot = built[rulesValue != 0 ? 1 : 0];
  if (!slot) {
    slot = BuildEndgameDatabase(rulesValue, 10, 4, nullptr);
  }
  return slot.get();
}

// Depth and nodes a second in one second from ten middle-game (range 1 = 0) or endgame positions, without
// the endgame database (range 2 = 0, the baseline) and reading the table of ten stones.
void BM_ExpertWithEndgameTable(benchmark::State& state) {
  const std::int16_t rulesValue = static_cast<std::int16_t>(state.range(0));
  const std::vector<Board> positions =
      state.range(1) != 0 ? EndgamePositions(rulesValue) : MiddleGamePositions(rulesValue);
  const EndgameDatabase* endgame = state.range(2) != 0 ? TenStoneTable(rulesValue) : nullptr;
  TranspositionTable table(32);
  double depthSum = 0;
  double exactCount = 0;
  double searches = 0;
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    for (const Board& board : positions) {
      table.Clear();
      SearchContext context;
      context.rules = rulesValue;
      context.timeBudgetMs = 1000;
      context.table = &table;
      context.sideStonesWeight = kExpertSideStonesWeight;
      context.endgame = endgame;
      const ExpertResult r = ExpertSearch(context, 0, board);
      depthSum += r.depth;
      exactCount += r.exact ? 1 : 0;
      searches += 1;
      nodes += context.nodes;
    }
  }
  state.counters["depth"] = depthSum / searches;
  state.counters["exact"] = exactCount / searches;
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExpertWithEndgameTable)
    ->Args({0, 0, 0})
    ->Args({0, 0, 1})
    ->Args({0, 1, 0})
    ->Args({0, 1, 1})
    ->Args({1, 0, 0})
    ->Args({1, 0, 1})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
