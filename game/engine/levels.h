// The playing levels: four fixed-depth searches, then the Expert level's timed search.
#pragma once

#include <cstdint>

constexpr std::int16_t kLevelCount = 5;
constexpr std::int16_t kExpertLevel = 4;
// The search depth of each fixed-depth level.
constexpr std::int16_t kLevelDepths[kExpertLevel] = {1, 4, 8, 10};
// What the Expert level may think a move, and the size of its table.
constexpr std::int32_t kExpertMoveMilliseconds = 1000;
constexpr std::int32_t kExpertTableMegabytes = 32;
// The weight of the stones in the pits at the Expert search's horizon (eighths of a stone; see
// SearchContext::sideStonesWeight), as chosen by self-play.
constexpr std::int16_t kExpertSideStonesWeight = 8;
