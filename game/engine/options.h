// The two settings the rules and the search read: the playing level and the rule set. The game keeps
// them in its options file, Tolka.cfg (game/options_file.h), with its display and sound preferences.
#pragma once

#include <cstdint>

#include "game/engine/levels.h"  // kLevelCount: levelIndex runs from 0 to kLevelCount - 1

constexpr std::int16_t kStandardRules = 0;
constexpr std::int16_t kRelayRules = 1;
// The built-in values, which a missing or out-of-range value in the file takes.
constexpr std::int16_t kDefaultLevel = 0;
constexpr std::int16_t kDefaultRules = kStandardRules;

// Playing level 0 to kLevelCount - 1, the last the Expert level (the file's value is read into that range).
extern std::int16_t levelIndex;
// 0 the standard rules, 1 the relay rules. PlayMove takes any non-zero value as relay.
extern std::int16_t rules;
