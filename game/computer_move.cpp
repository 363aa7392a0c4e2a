#include "game/computer_move.h"

#include <memory>

#include "game/engine/expert_search.h"
#include "game/engine/levels.h"
#include "game/engine/options.h"
#include "game/engine/search.h"
#include "game/engine/transposition_table.h"
#include "game/game_endgame_table.h"

std::int16_t ComputerMove(std::int16_t side, const Board& board) {
  std::int16_t move = -1;
  if (levelIndex != kExpertLevel) {
    Search(side, board, move, 0);
    return move;
  }
  // Made on first use, so the other levels never pay for it; kept for the whole session, since what
  // it learnt on one move helps the next.
  static std::unique_ptr<TranspositionTable> table;
  if (!table) table = std::make_unique<TranspositionTable>(kExpertTableMegabytes);
  SearchContext context = SearchContextFromSettings();
  context.timeBudgetMs = kExpertMoveMilliseconds;
  context.table = table.get();
  context.sideStonesWeight = kExpertSideStonesWeight;
  // Without its table (not built yet, or the build cancelled) the level plays on by search alone.
  context.endgame = GameEndgameDatabase();
  searchStartTicks = context.clock();
  const ExpertResult result = ExpertSearch(context, side, board);
  searchNodeCount += context.nodes;
  return result.move;
}
