// The engine's state for one search, passed explicitly: the rules, how deep or how long to search,
// the random state of the leaf noise, the clock and the counters. The game keeps its settings in
// the globals (`rules`, `searchDepth`, `randSeed`); SearchContextFromSettings makes a context of them.
#pragma once

#include <cstdint>

#include "game/engine/board.h"

// A clock in ticks of 1/60 s (see searchTickSource).
using TickSource = std::uint32_t (*)();

class TranspositionTable;
class EndgameDatabase;

// A clock in milliseconds for the time budget of the Expert level.
using MillisecondSource = std::int64_t (*)();
std::int64_t MonotonicMilliseconds();

struct SearchContext {
  std::int16_t rules = 0;        // 0 standard, anything else relay
  std::int16_t depth = 8;        // plies of the fixed-depth search
  std::int32_t randomState = 1;  // the noise generator's state, stepped once per leaf
  TickSource clock = nullptr;
  std::uint32_t startTicks = 0;  // set when a search starts at ply 0
  std::uint64_t nodes = 0;       // nodes visited, accumulated over searches

  // The Expert level's iterative deepening: how long it may think, and where it keeps what it learnt.
  std::int32_t timeBudgetMs = 1000;  // 0: no time limit
  std::uint64_t nodeLimit = 0;       // 0: none; with a node limit and no time limit a search is reproducible
  std::int16_t maxDepth = 60;        // the deepest iteration
  MillisecondSource milliseconds = &MonotonicMilliseconds;
  TranspositionTable* table = nullptr;  // none: searched without one
  // Exact values of positions of few stones, read at the leaves when its rules are the search's.
  const EndgameDatabase* endgame = nullptr;
  // At the horizon, the stones in each side's pits count this many eighths of a stone for that side
  // (8: valued as if the game ended there, each side taking its own pits). Measured by self-play.
  std::int16_t sideStonesWeight = 0;
  // What the last Expert search reached.
  std::int16_t depthReached = 0;
  bool exact = false;  // the value is the game's, proven to the end
  std::uint64_t tableProbes = 0;
  std::uint64_t tableHits = 0;
};

// A context made from the game's settings and the current clock.
SearchContext SearchContextFromSettings();

// The fixed-depth search (see Search in search.h) with everything it reads and changes in `context`.
std::int16_t SearchWithContext(SearchContext& context, std::int16_t side, const Board& board, std::int16_t& bestMove,
                               std::int16_t depth);
