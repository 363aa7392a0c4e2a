// The toolbox pseudo-random generator: Park and Miller's multiplier 16807, folded the 68000 way.
#pragma once

#include <cstdint>

// Seed of Random; InitGraf sets it to 1 and only Random changes it.
extern std::int32_t randSeed;

// One step of the generator on a seed, as a pure function so that hot loops can keep the seed in a
// register. The product is folded without 64-bit arithmetic and without the final subtraction of
// 2^31 - 1, so a seed can pass 2^31 and turn negative; the arithmetic below is modulo 2^32 throughout.
constexpr std::int32_t NextRandomSeed(std::int32_t seed) {
  const std::int32_t hi = seed >> 16;  // arithmetic shift of the signed seed
  const std::uint32_t lo = static_cast<std::uint32_t>(seed) & 0xFFFFu;
  const std::uint32_t p = lo * 16807u;
  const std::int32_t t = hi * 16807 + static_cast<std::int32_t>(p >> 16);
  const std::uint32_t ut = static_cast<std::uint32_t>(t);
  return static_cast<std::int32_t>((p & 0xFFFFu) + ((ut & 0x7FFFu) << 16) + (ut >> 15));
}

// Advances randSeed and returns the low 16 bits of the new seed.
std::int16_t Random();
