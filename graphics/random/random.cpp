/*
 * Steps the shared seed and returns its low 16 bits, signed.
 */
#include "graphics/random/random.h"

int32_t randSeed = 1;

int16_t Random()
{
    randSeed = NextRandomSeed(randSeed);
    return static_cast<int16_t>(randSeed & 0xFFFF);
}
