// The game's display and sound preferences. Tolka.cfg keeps them (game/options_file.h); the rules
// and the search never read them.
#pragma once

#include <cstdint>

// The built-in value of each, which a missing or out-of-range value in the file takes.
constexpr std::uint8_t kDefaultFlag = 1;

// Any non-zero value counts as on.
extern std::uint8_t showCounts;   // the stone count of the pit or store under the mouse
extern std::uint8_t showLanding;  // the mark on the pit the last stone would reach
extern std::uint8_t soundOn;
extern std::uint8_t handOn;      // the hand that lifts and sows the stones
extern std::uint8_t messagesOn;  // the message box under the board
