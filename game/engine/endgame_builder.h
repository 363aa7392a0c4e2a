// Building the endgame database by retrograde analysis: slices of n stones from n = 0 upwards, each
// solved by sweeping its positions until no value changes (see the engine's README for why the fixed
// point reached is exact, with play that goes round for ever valued as no gain).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/engine/endgame_database.h"

struct EndgameBuildProgress {
  int stones = 0;  // the slice being solved
  int maxStones = 0;
  int sweep = 0;              // sweeps of this slice so far
  std::uint64_t changed = 0;  // values the last sweep changed
  double fraction = 0.0;      // of the whole build, by entries of the slices finished
};

// Solves every position of 0 to `maxStones` stones (at most kEndgameMaxStones) under `rules` with
// `threads` threads (1 or more); `progress`, when given, hears after every sweep and returns false to
// stop the build, which then returns null. The table is the same whatever the thread count.
std::unique_ptr<EndgameDatabase> BuildEndgameDatabase(std::int16_t rules, int maxStones, int threads,
                                                      const std::function<bool(const EndgameBuildProgress&)>& progress);
