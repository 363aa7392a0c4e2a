/*
 * Depth-first negamax: each legal pit is played on a copy of the board, and the value changes sign
 * as the turn changes sides. ReferenceSearch sets the global rules for the run and puts them back
 * afterwards, while Node keeps the positions above it in line. The root is not tested for a
 * finished game, so callers pass one still going on.
 */
#include "game/engine/tests/expert_reference.h"

#include <algorithm>
#include <utility>

#include "game/engine/game_over.h"
#include "game/engine/move_legality.h"
#include "game/engine/moves.h"
#include "game/engine/options.h"

namespace {

int Stores(const Board& b) { return b[kStoreOfSide0] + b[kStoreOfSide1]; }
int Difference(const Board& b, int side) { return b[StoreIndex(side)] - b[StoreIndex(1 - side)]; }

int PitDifference(const Board& b, int side) {
  int mine = 0;
  int theirs = 0;
  for (int pit = 0; pit < kPitCount; ++pit) {
    (SideOfPit(pit) == side ? mine : theirs) += b[pit];
  }
  return mine - theirs;
}

struct Reference {
  std::vector<std::pair<Board, int>> line;
  bool horizon = false;
  bool countPits = false;

  int Node(const Board& board, int side, int depth) {
    // Goes back only while the store total is unchanged: once a capture lies between, no earlier
    // board can equal this one.
    for (size_t i = line.size(); i-- > 0;) {
      if (Stores(line[i].first) != Stores(board)) {
        break;
      }
      if (line[i].second == side && line[i].first == board) {
        horizon = true;
        return Difference(board, side);
      }
    }
    // Tested after the repetition, so a repeated position scores the bare store difference even at
    // depth 0 with countPits.
    if (depth == 0) {
      horizon = true;
      return Difference(board, side) + (countPits ? PitDifference(board, side) : 0);
    }
    line.emplace_back(board, side);
    int best = -100000;
    bool any = false;
    for (int pit = 0; pit < 6; ++pit) {
      const std::int16_t p = static_cast<std::int16_t>(6 * side + pit);
      const bool legal = rules == 0 ? IsStandardMoveLegal(board, p) : IsRelayMoveLegal(board, p);
      if (!legal) {
        continue;
      }
      any = true;
      Board child = board;
      PlayMove(static_cast<std::int16_t>(side), child, static_cast<std::int16_t>(pit), false);
      std::uint8_t winner = 0;
      std::int16_t rest0 = 0;
      std::int16_t rest1 = 0;
      int v;
      if (CheckGameOver(child, winner, rest0, rest1)) {
        v = Difference(child, side);
      } else {
        v = -Node(child, 1 - side, depth - 1);
      }
      best = std::max(best, v);
    }
    if (!any) {
      // A pass costs a ply; if the other side cannot move either, the same board and side come
      // round and end as a repetition.
      best = -Node(board, 1 - side, depth - 1);
    }
    line.pop_back();
    return best;
  }
};

}  // namespace

ReferenceValue ReferenceSearch(std::int16_t rulesValue, int side, const Board& board, int depth, bool countPits) {
  const std::int16_t saved = rules;
  rules = rulesValue;
  Reference reference;
  reference.countPits = countPits;
  const int value = reference.Node(board, side, depth);
  rules = saved;
  return {value, reference.horizon};
}
