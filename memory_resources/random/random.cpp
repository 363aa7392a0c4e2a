/*
 * Steps the shared seed once per call; seed 1 returns 16807.
 */
#include "memory_resources/random/random.h"

std::int32_t randSeed = 1;

std::int16_t Random() {
  randSeed = NextRandomSeed(randSeed);
  return static_cast<std::int16_t>(randSeed & 0xFFFF);
}
