// RandomRange: the game's one way of drawing a number, over the toolbox Random.
#pragma once

#include <cstdint>

#include "memory_resources/random/random.h"

// An integer from lo to hi - 1: lo + (u * (hi - lo)) div 65536, u being Random read as unsigned 16-bit.
inline std::int16_t RandomRange(std::int16_t lo, std::int16_t hi) {
  const std::int32_t u = static_cast<std::uint16_t>(Random());
  const std::int64_t span = static_cast<std::int64_t>(hi) - lo;
  return static_cast<std::int16_t>(lo + (u * span) / 65536);
}
