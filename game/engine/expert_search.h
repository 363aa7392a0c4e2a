// The Expert level: iterative deepening alpha-beta (negamax with principal variation search) over the
// packed board, with a transposition table, move ordering and a time budget.
#pragma once

#include <cstdint>

#include "game/engine/board.h"
#include "game/engine/search_context.h"

struct ExpertResult {
  std::int16_t move = -1;  // pit in the side, 0 to 5; -1 when the side has no move (it passes)
  std::int16_t value = 0;  // final store difference for the side to move, as far as the search sees
  std::int16_t depth = 0;  // plies of the last finished iteration
  bool exact = false;      // the value is proven to the end of the game
  std::int64_t milliseconds = 0;
};

// Values are in stones: a finished game counts the final store difference (each side collecting its
// own pits, as the game ends), a horizon the current store difference.
constexpr int kExpertInfinity = 1000;

// Searches for `side` by context.rules within context.timeBudgetMs (and nodeLimit, maxDepth). Uses and
// fills context.table when there is one. The best move of the last finished iteration is played; the
// first iteration always finishes. Sets context.depthReached, exact and the counters.
ExpertResult ExpertSearch(SearchContext& context, int side, const Board& board);

// One fixed-depth alpha-beta search without iterative deepening, for checking the search against a
// plain minimax of the same valuation. `depth` at least 1.
ExpertResult ExpertSearchToDepth(SearchContext& context, int side, const Board& board, int depth);
