#include "game/engine/expert_search.h"

#include <algorithm>
#include <cstring>

#include "game/engine/endgame_database.h"
#include "game/engine/fast_board.h"
#include "game/engine/transposition_table.h"
#include "game/engine/zobrist.h"

namespace {

constexpr int kMaxPly = 128;
// Values inside the search are in eighths of a stone, so that a horizon can count part of a stone.
constexpr int kScale = 8;
// The clock and the node limit are read once every this many nodes: often enough for a budget of a
// tenth of a second (a few thousand nodes take well under a millisecond), rarely enough to cost nothing.
constexpr std::uint64_t kClockInterval = 1024;

struct Child {
  FastBoard board;
  int pit;
  int score;  // ordering key
  bool over;
  int finalValue;  // when over: the final store difference for the mover
};

struct Searcher {
  SearchContext& context;
  bool relay;
  int sideStonesWeight = 0;
  const EndgameDatabase* endgame = nullptr;
  std::int64_t deadline = 0;  // milliseconds; 0 none
  std::uint64_t nodeLimit = 0;
  std::uint64_t nextCheck = 0;
  bool stopped = false;
  // Nodes that stopped at the horizon (or took a table value that did): none in a subtree proves it.
  std::uint64_t horizons = 0;
  int history[2][6] = {};
  // Keys and store totals along the current line, for the repetition rule.
  std::uint64_t pathKey[kMaxPly + 2] = {};
  int pathStores[kMaxPly + 2] = {};

  int Legal(const FastBoard& b, int side) const {
    std::uint64_t mask;
    if (relay) {
      mask = side == 0 ? RelayLegalMoves<0>(b) : RelayLegalMoves<1>(b);
    } else {
      mask = side == 0 ? StandardLegalMoves<0>(b) : StandardLegalMoves<1>(b);
    }
    int pits = 0;
    while (mask != 0) {
      pits |= 1 << (std::countr_zero(mask) >> 3);
      mask &= mask - 1;
    }
    return pits;
  }

  void Play(FastBoard& b, int side, int pit) const {
    if (relay) {
      PlayFastRelayMove(b, side, 6 * side + pit);
    } else {
      PlayFastStandardMove(b, side, 6 * side + pit);
    }
  }

  static int StoreDifference(const FastBoard& b, int side) {
    return kScale * (StoreCount(b, side) - StoreCount(b, 1 - side));
  }

  int HorizonValue(const FastBoard& b, int side) const {
    int value = StoreDifference(b, side);
    if (sideStonesWeight != 0) {
      const FastGameEnd rest = TestFastGameOver(b);
      const int mine = side == 0 ? rest.rest0 : rest.rest1;
      const int theirs = side == 0 ? rest.rest1 : rest.rest0;
      value += sideStonesWeight * (mine - theirs);
    }
    return value;
  }

  void CheckLimits() {
    nextCheck = context.nodes + kClockInterval;
    if (nodeLimit != 0 && context.nodes >= nodeLimit) {
      stopped = true;
    }
    if (deadline != 0 && context.milliseconds() >= deadline) {
      stopped = true;
    }
  }

  // Children of a node in search order: the table's move, then by stones captured, then by history.
  int Children(const FastBoard& b, int side, int tableMove, Child* out) {
    const int legal = Legal(b, side);
    const int before = StoreCount(b, side);
    int n = 0;
    for (int pit = 0; pit < 6; ++pit) {
      if ((legal >> pit & 1) == 0) {
        continue;
      }
      Child& c = out[n++];
      c.board = b;
      c.pit = pit;
      Play(c.board, side, pit);
      const FastGameEnd end = TestFastGameOver(c.board);
      c.over = end.over;
      const int captured = StoreCount(c.board, side) - before;
      if (end.over) {
        const int f0 = StoreCount(c.board, 0) + end.rest0;
        const int f1 = StoreCount(c.board, 1) + end.rest1;
        c.finalValue = kScale * (side == 0 ? f0 - f1 : f1 - f0);
      } else {
        c.finalValue = 0;
      }
      c.score = (pit == tableMove ? 1 << 28 : 0) + (c.over ? 1 << 24 : 0) + (captured << 16) + history[side][pit];
    }
    // Six at most: an insertion sort, stable, so equal keys stay in pit order.
    for (int i = 1; i < n; ++i) {
      const Child c = out[i];
      int j = i;
      for (; j > 0 && out[j - 1].score < c.score; --j) {
        out[j] = out[j - 1];
      }
      out[j] = c;
    }
    return n;
  }

  int Node(const FastBoard& b, int side, int depth, int ply, int alpha, int beta) {
    ++context.nodes;
    if (context.nodes >= nextCheck) {
      CheckLimits();
    }
    if (stopped) {
      return 0;
    }
    // A position the endgame database holds is solved: its value is the game's, whatever the line.
    int gain = 0;
    if (endgame != nullptr && ply > 0 && endgame->Probe(b, side, gain)) {
      return StoreDifference(b, side) + kScale * gain;
    }
    const int stores = StoreCount(b, 0) + StoreCount(b, 1);
    const std::uint64_t key = ZobristKey(b, side);
    // A position met again on the line, with no capture in between, could be played round for
    // ever: it is valued as the store difference, the stones going round counting for nobody. The
    // value depends on the line, so like a horizon it proves nothing and is never kept as proven.
    for (int p = ply - 2; p >= 0 && pathStores[p] == stores; p -= 2) {
      if (pathKey[p] == key) {
        ++horizons;
        return StoreDifference(b, side);
      }
    }
    if (depth <= 0 || ply >= kMaxPly) {
      ++horizons;
      return HorizonValue(b, side);
    }
    pathKey[ply] = key;
    pathStores[ply] = stores;

    int tableMove = -1;
    TranspositionTable* table = context.table;
    if (table != nullptr) {
      ++context.tableProbes;
      if (const TableEntry* e = table->Probe(key)) {
        ++context.tableHits;
        tableMove = e->move;
        if (e->depth >= depth && ply > 0) {
          const int v = e->value;
          if (e->bound == Bound::kExact || (e->bound == Bound::kLower && v >= beta) ||
              (e->bound == Bound::kUpper && v <= alpha)) {
            if (e->depth != kProvenDepth) {
              ++horizons;
            }
            return v;
          }
        }
      }
    }

    Child children[6];
    const int n = Children(b, side, tableMove, children);
    const std::uint64_t horizonsBefore = horizons;
    const int alphaBefore = alpha;
    int best = -kExpertInfinity;
    int bestPit = -1;
    if (n == 0) {
      // Only the relay rules leave a side with stones and no move: it passes.
      best = -Node(b, 1 - side, depth - 1, ply + 1, -beta, -alpha);
    }
    for (int i = 0; i < n && !stopped; ++i) {
      const Child& c = children[i];
      int v;
      if (c.over) {
        v = c.finalValue;
      } else if (i == 0) {
        v = -Node(c.board, 1 - side, depth - 1, ply + 1, -beta, -alpha);
      } else {
        v = -Node(c.board, 1 - side, depth - 1, ply + 1, -alpha - 1, -alpha);
        if (v > alpha && v < beta && !stopped) {
          v = -Node(c.board, 1 - side, depth - 1, ply + 1, -beta, -alpha);
        }
      }
      if (v > best) {
        best = v;
        bestPit = c.pit;
      }
      if (v > alpha) {
        alpha = v;
      }
      if (alpha >= beta) {
        history[side][c.pit] += depth * depth;
        if (history[side][c.pit] > (1 << 15)) {
          for (auto& row : history) {
            for (int& h : row) {
              h /= 2;
            }
          }
        }
        break;
      }
    }
    if (stopped) {
      return 0;
    }
    if (table != nullptr) {
      const Bound bound = best >= beta ? Bound::kLower : best <= alphaBefore ? Bound::kUpper : Bound::kExact;
      const int storedDepth = horizons == horizonsBefore ? kProvenDepth : depth;
      table->Store(key, best, storedDepth, bound, bestPit);
    }
    if (ply == 0) {
      rootMove = bestPit;
    }
    return best;
  }

  int rootMove = -1;
};

std::int64_t Elapsed(const SearchContext& context, std::int64_t start) { return context.milliseconds() - start; }

// A search value in whole stones, rounded to the nearest.
std::int16_t InStones(int value) {
  return static_cast<std::int16_t>(value >= 0 ? (value + kScale / 2) / kScale : -((-value + kScale / 2) / kScale));
}

bool TooManyStones(const Board& board) {
  int total = 0;
  for (std::uint8_t c : board) {
    total += c;
  }
  return total > kStoneCount;
}

const EndgameDatabase* UsableEndgame(const SearchContext& context) {
  const EndgameDatabase* db = context.endgame;
  return db != nullptr && db->Rules() == (context.rules != 0 ? 1 : 0) ? db : nullptr;
}

}  // namespace

ExpertResult ExpertSearch(SearchContext& context, int side, const Board& board) {
  ExpertResult result;
  const std::int64_t start = context.milliseconds();
  context.depthReached = 0;
  context.exact = false;
  if (TooManyStones(board) || (side != 0 && side != 1)) {
    return result;
  }
  const FastBoard fast = ToFastBoard(board);
  const FastGameEnd end = TestFastGameOver(fast);
  if (end.over) {
    // Nothing to search: the value is the game's result.
    const int f0 = StoreCount(fast, 0) + end.rest0;
    const int f1 = StoreCount(fast, 1) + end.rest1;
    result.value = static_cast<std::int16_t>(side == 0 ? f0 - f1 : f1 - f0);
    result.exact = true;
    context.exact = true;
    return result;
  }
  Searcher searcher{context, context.rules != 0};
  searcher.sideStonesWeight = context.sideStonesWeight;
  searcher.endgame = UsableEndgame(context);
  const std::uint64_t nodeLimit = context.nodeLimit != 0 ? context.nodes + context.nodeLimit : 0;
  if (context.table != nullptr) {
    context.table->NewSearch();
  }
  const std::int64_t budget = context.timeBudgetMs;
  const int maxDepth = std::clamp<int>(context.maxDepth, 1, kMaxPly);
  for (int depth = 1; depth <= maxDepth; ++depth) {
    // The first iteration always finishes, so there is always a move to play.
    searcher.deadline = depth > 1 && budget > 0 ? start + budget : 0;
    searcher.nodeLimit = depth > 1 ? nodeLimit : 0;
    searcher.stopped = false;
    if (depth > 1) {
      searcher.CheckLimits();
      if (searcher.stopped) {
        break;
      }
    } else {
      searcher.nextCheck = context.nodes + kClockInterval;
    }
    searcher.horizons = 0;
    searcher.rootMove = -1;
    const int value = searcher.Node(fast, side, depth, 0, -kExpertInfinity, kExpertInfinity);
    if (searcher.stopped) {
      break;
    }
    result.move = static_cast<std::int16_t>(searcher.rootMove);
    result.value = InStones(value);
    result.depth = static_cast<std::int16_t>(depth);
    result.exact = searcher.horizons == 0;
    if (result.exact) {
      break;
    }
    // An iteration takes a few times the one before: one that could not finish is not begun.
    if (budget > 0 && Elapsed(context, start) * 3 > budget) {
      break;
    }
  }
  context.depthReached = result.depth;
  context.exact = result.exact;
  result.milliseconds = Elapsed(context, start);
  return result;
}

ExpertResult ExpertSearchToDepth(SearchContext& context, int side, const Board& board, int depth) {
  ExpertResult result;
  if (TooManyStones(board) || (side != 0 && side != 1) || depth < 1) {
    return result;
  }
  Searcher searcher{context, context.rules != 0};
  searcher.sideStonesWeight = context.sideStonesWeight;
  searcher.endgame = UsableEndgame(context);
  searcher.nextCheck = ~std::uint64_t{0};
  const int value =
      searcher.Node(ToFastBoard(board), side, std::min(depth, kMaxPly), 0, -kExpertInfinity, kExpertInfinity);
  result.move = static_cast<std::int16_t>(searcher.rootMove);
  result.value = InStones(value);
  result.depth = static_cast<std::int16_t>(depth);
  result.exact = searcher.horizons == 0;
  return result;
}
