/*
 * Defines the five preference flags, each initially on.
 */
#include "game/preferences.h"

std::uint8_t showCounts = 1;
std::uint8_t showLanding = 1;
std::uint8_t soundOn = 1;
std::uint8_t handOn = 1;
std::uint8_t messagesOn = 1;
