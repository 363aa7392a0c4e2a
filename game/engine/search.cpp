#include "game/engine/search.h"

#include <bit>

#include "game/engine/fast_board.h"
#include "game/engine/options.h"
#include "memory_resources/random/random.h"

std::int16_t searchDepth = 8;
std::uint32_t searchStartTicks = 0;
std::uint64_t searchNodeCount = 0;

namespace {

constexpr int kNoMoveValue = -32767;

// More than 600 ticks since the search started. Taken as a difference so that the tick counter
// wrapping round (every 2.3 years of uptime) does not cut a search short.
bool TenSecondsPassed(const SearchContext& context) {
  return static_cast<std::int32_t>(context.clock() - context.startTicks) > 600;
}

// 100 x store difference plus RandomRange(-1, 2), the generator stepped in place.
template <int Side>
inline int LeafValue(SearchContext& context, const FastBoard& board) {
  context.randomState = NextRandomSeed(context.randomState);
  const int noise = -1 + static_cast<int>((static_cast<std::uint32_t>(context.randomState & 0xFFFF) * 3u) >> 16);
  return 100 * (StoreCount(board, Side) - StoreCount(board, 1 - Side)) + noise;
}

// One node of the tree. The tree, its order and the random draws are exactly those of the plain
// recursion; only the work per node is less: children that are leaves are evaluated in place, and the
// clock is not read at a leaf, where the ten-second rule could change nothing.
template <bool Relay, int Side>
int SearchNode(SearchContext& context, const FastBoard board, int depth, int& bestMove) {
  constexpr int Opp = 1 - Side;
  ++context.nodes;
  if (depth == 0) {
    context.startTicks = context.clock();
  }
  const int maxDepth = context.depth;
  if (depth > 3 && depth < maxDepth && TenSecondsPassed(context)) {
    depth = maxDepth;
  }
  if (depth >= maxDepth) {
    bestMove = -1;
    return LeafValue<Side>(context, board);
  }
  const int before = 100 * (StoreCount(board, Side) - StoreCount(board, Opp));
  // Only called with `rules` 0 for the standard rules, so ReachesOpponent needs no relay adjustment.
  std::uint64_t legal = Relay ? RelayLegalMoves<Side>(board) : StandardLegalMoves<Side>(board);
  const bool childrenAreLeaves = depth + 1 >= maxDepth;
  int best = kNoMoveValue;
  int chosen = -1;
  while (legal != 0) {
    const int i = std::countr_zero(legal) >> 3;  // pit order: lowest bit first
    legal &= legal - 1;
    FastBoard child = board;
    if (Relay) {
      PlayFastRelayMove(child, Side, 6 * Side + i);
    } else {
      PlayFastStandardMove(child, Side, 6 * Side + i);
    }
    const FastGameEnd end = TestFastGameOver(child);
    if (end.over) {
      // The first game-ending move in pit order decides the node, valued on the board before it.
      bestMove = i;
      const int final0 = StoreCount(child, 0) + end.rest0;
      const int final1 = StoreCount(child, 1) + end.rest1;
      const int mine = Side == 0 ? final0 : final1;
      const int theirs = Side == 0 ? final1 : final0;
      return mine > theirs ? before + 10000 : mine < theirs ? before - 10000 : 0;
    }
    int v;
    if (childrenAreLeaves) {
      ++context.nodes;
      v = -LeafValue<Opp>(context, child);
    } else {
      int ignored;
      v = -SearchNode<Relay, Opp>(context, child, depth + 1, ignored);
    }
    if (v > best) {
      best = v;
      chosen = i;
    }
  }
  bestMove = chosen;
  return best;
}

}  // namespace

SearchContext SearchContextFromSettings() {
  SearchContext context;
  context.rules = rules;
  context.depth = searchDepth;
  context.randomState = randSeed;
  context.clock = searchTickSource;
  context.startTicks = searchStartTicks;
  context.nodes = 0;
  return context;
}

std::int16_t SearchWithContext(SearchContext& context, std::int16_t side, const Board& board, std::int16_t& bestMove,
                               std::int16_t depth) {
  // The packed board's tables hold counts up to 48, all a game has; a board with more stones is no
  // position of the game and gets no move rather than a read past the tables.
  int total = 0;
  for (std::uint8_t c : board) {
    total += c;
  }
  if (total > kStoneCount) {
    bestMove = -1;
    return kNoMoveValue;
  }
  const FastBoard fast = ToFastBoard(board);
  int move = -1;
  int value;
  if (context.rules != 0) {
    value =
        side == 0 ? SearchNode<true, 0>(context, fast, depth, move) : SearchNode<true, 1>(context, fast, depth, move);
  } else {
    value =
        side == 0 ? SearchNode<false, 0>(context, fast, depth, move) : SearchNode<false, 1>(context, fast, depth, move);
  }
  bestMove = static_cast<std::int16_t>(move);
  return static_cast<std::int16_t>(value);
}

std::int16_t Search(std::int16_t side, const Board& board, std::int16_t& bestMove, std::int16_t depth) {
  SearchContext context = SearchContextFromSettings();
  const std::int16_t value = SearchWithContext(context, side, board, bestMove, depth);
  randSeed = context.randomState;
  searchStartTicks = context.startTicks;
  searchNodeCount += context.nodes;
  return value;
}
