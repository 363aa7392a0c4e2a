// RandomRange: the game's one way of drawing a number, over the toolbox Random.
#pragma once

#include <cstdint>

#include "graphics/random/random.h"

// An integer from lo to hi - 1: lo + (u * (hi - lo)) div 65536, u being Random read as unsigned 16-bit.
inline int16_t RandomRange(int16_t lo, int16_t hi)
{
    const int32_t u = static_cast<uint16_t>(Random());
    const int64_t span = static_cast<int64_t>(hi) - lo;
    return static_cast<int16_t>(lo + (u * span) / 65536);
}
