#include <gtest/gtest.h>

#include <random>

#include "game/engine/expert_search.h"
#include "game/engine/fast_board.h"
#include "game/engine/move_legality.h"
#include "game/engine/moves.h"
#include "game/engine/tests/expert_reference.h"
#include "game/engine/transposition_table.h"
#include "game/engine/zobrist.h"

namespace {

Board AnyPosition(std::mt19937& rng, int inPlay) {
  Board board{};
  const int stored = kStoneCount - inPlay;
  const int low = std::max(0, stored - 24);
  const int high = std::min(24, stored);
  board[kStoreOfSide0] =
      static_cast<std::uint8_t>(low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1)));
  board[kStoreOfSide1] = static_cast<std::uint8_t>(stored - board[kStoreOfSide0]);
  for (int k = 0; k < inPlay; ++k) {
    ++board[rng() % 12];
  }
  return board;
}

// A board of `inPlay` stones in the pits, the rest split between the stores (neither above 24), of a
// game still going on.
Board RandomPosition(std::mt19937& rng, int inPlay) {
  for (;;) {
    const Board board = AnyPosition(rng, inPlay);
    if (!TestFastGameOver(ToFastBoard(board)).over) {
      return board;
    }
  }
}

bool Legal(std::int16_t rulesValue, int side, const Board& board, int pit) {
  const std::int16_t p = static_cast<std::int16_t>(6 * side + pit);
  return rulesValue == 0 ? IsStandardMoveLegal(board, p) : IsRelayMoveLegal(board, p);
}

// A clock that moves one millisecond each time it is read: the budget is then counted in clock reads.
std::int64_t fakeNow = 0;
std::int64_t FakeMilliseconds() { return ++fakeNow; }

}  // namespace

TEST(ExpertSearch, AlphaBetaAgreesWithPlainMinimaxAtTheSameDepth) {
  std::mt19937 rng(18);
  for (std::int16_t rulesValue = 0; rulesValue < 2; ++rulesValue) {
    for (int trial = 0; trial < 120; ++trial) {
      const int inPlay = 6 + static_cast<int>(rng() % 40);
      const Board board = RandomPosition(rng, inPlay);
      const int side = static_cast<int>(rng() % 2);
      const int depth = 1 + (trial / 2) % 7;
      // Odd trials count the pits at the horizon as the game's end would (the weight of a whole stone).
      const bool countPits = trial % 2 == 1;
      SearchContext context;
      context.rules = rulesValue;
      context.sideStonesWeight = countPits ? 8 : 0;
      const ExpertResult r = ExpertSearchToDepth(context, side, board, depth);
      const ReferenceValue expected = ReferenceSearch(rulesValue, side, board, depth, countPits);
      ASSERT_EQ(r.value, expected.value) << "rules " << rulesValue << " trial " << trial << " depth " << depth;
      // Pruning can skip lines that would have stopped at the horizon, so the search may prove a
      // value the plain minimax cannot; never the other way round.
      if (!expected.reachedHorizon) {
        EXPECT_TRUE(r.exact) << "rules " << rulesValue << " trial " << trial;
      }
      if (r.move >= 0) {
        EXPECT_TRUE(Legal(rulesValue, side, board, r.move));
      }
    }
  }
}

TEST(ExpertSearch, ProvenValuesOfFewStonesAreThoseOfTheWholeGameTree) {
  std::mt19937 rng(7);
  int proven = 0;
  for (std::int16_t rulesValue = 0; rulesValue < 2; ++rulesValue) {
    for (int trial = 0; trial < 40; ++trial) {
      const Board board = RandomPosition(rng, 3 + trial % 5);
      const int side = trial % 2;
      const ReferenceValue whole = ReferenceSearch(rulesValue, side, board, 24);
      if (whole.reachedHorizon) {
        continue;
      }
      TranspositionTable table(1);
      SearchContext context;
      context.rules = rulesValue;
      context.timeBudgetMs = 0;
      context.maxDepth = 60;
      context.table = &table;
      const ExpertResult r = ExpertSearch(context, side, board);
      ASSERT_TRUE(r.exact) << "rules " << rulesValue << " trial " << trial;
      EXPECT_EQ(r.value, whole.value) << "rules " << rulesValue << " trial " << trial;
      ++proven;
    }
  }
  EXPECT_GT(proven, 20) << "most small positions end within 24 plies";
}

TEST(ExpertSearch, StopsAtTheFirstClockReadingPastItsBudgetAndPlaysTheLastFinishedIteration) {
  const Board opening = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0};
  for (std::int16_t rulesValue = 0; rulesValue < 2; ++rulesValue) {
    for (const int budget : {2, 20, 200}) {
      TranspositionTable table(4);
      SearchContext context;
      context.rules = rulesValue;
      context.timeBudgetMs = budget;
      context.milliseconds = &FakeMilliseconds;
      context.table = &table;
      fakeNow = 0;
      const ExpertResult r = ExpertSearch(context, 0, opening);
      EXPECT_LE(r.milliseconds, budget + 2) << "rules " << rulesValue << " budget " << budget;
      ASSERT_GE(r.depth, 1);
      EXPECT_TRUE(Legal(rulesValue, 0, opening, r.move));
      // The move is that of the fixed-depth search to the depth reached.
      SearchContext again;
      again.rules = rulesValue;
      EXPECT_EQ(r.value, ExpertSearchToDepth(again, 0, opening, r.depth).value);
    }
  }
}

TEST(ExpertSearch, ANodeLimitMakesTheSearchReproducible) {
  const Board board = {3, 5, 0, 6, 2, 4, 1, 7, 4, 0, 5, 3, 4, 4};
  ExpertResult first;
  for (int run = 0; run < 2; ++run) {
    TranspositionTable table(4);
    SearchContext context;
    context.timeBudgetMs = 0;
    context.nodeLimit = 200000;
    context.table = &table;
    const ExpertResult r = ExpertSearch(context, 1, board);
    EXPECT_LE(context.nodes, 200000u + 2048u);
    if (run == 0) {
      first = r;
    } else {
      EXPECT_EQ(r.move, first.move);
      EXPECT_EQ(r.value, first.value);
      EXPECT_EQ(r.depth, first.depth);
    }
  }
}

TEST(ExpertSearch, FinishedGamesAndOverfullBoards) {
  SearchContext context;
  // Side 1 is empty: the game is over, side 0 takes its 10 stones.
  const ExpertResult over = ExpertSearch(context, 1, {4, 2, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 20, 18});
  EXPECT_EQ(over.move, -1);
  EXPECT_EQ(over.value, -12);
  EXPECT_TRUE(over.exact);
  const ExpertResult overfull = ExpertSearch(context, 0, {40, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0});
  EXPECT_EQ(overfull.move, -1);
}

TEST(TranspositionTable, KeepsTheDeepestAndTheNewest) {
  TranspositionTable table(1);
  const std::uint64_t bucketStride = table.BucketCount();
  const std::uint64_t a = 5;
  const std::uint64_t b = a + bucketStride;  // the same bucket
  const std::uint64_t c = a + 2 * bucketStride;
  table.Store(a, 3, 10, Bound::kExact, 2);
  table.Store(b, 4, 2, Bound::kLower, 1);
  table.Store(c, 5, 1, Bound::kUpper, 0);  // takes the newest slot from b; a, deeper, stays
  ASSERT_NE(table.Probe(a), nullptr);
  EXPECT_EQ(table.Probe(a)->depth, 10);
  EXPECT_EQ(table.Probe(b), nullptr);
  ASSERT_NE(table.Probe(c), nullptr);
  EXPECT_EQ(table.Probe(c)->bound, Bound::kUpper);
  table.Store(a, 7, 4, Bound::kExact, 3);  // a shallower result of the same search does not replace
  EXPECT_EQ(table.Probe(a)->value, 3);
  table.NewSearch();
  table.Store(a, 7, 4, Bound::kExact, 3);  // an older search's entry gives way
  EXPECT_EQ(table.Probe(a)->value, 7);
  EXPECT_EQ(table.Probe(0x1234567), nullptr);
  table.Clear();
  EXPECT_EQ(table.Probe(a), nullptr);
}

TEST(Zobrist, KeysTellSidesAndCountsApart) {
  const FastBoard opening = ToFastBoard({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0});
  const FastBoard moved = ToFastBoard({4, 4, 4, 4, 4, 0, 5, 5, 5, 5, 4, 4, 0, 0});
  EXPECT_NE(ZobristKey(opening, 0), ZobristKey(opening, 1));
  EXPECT_NE(ZobristKey(opening, 0), ZobristKey(moved, 0));
  EXPECT_EQ(ZobristKey(moved, 1), ZobristKey(moved, 1));
}
