// The byte generator whose output is XORed over a resource file's map. XOR is its own inverse, so the
// same call unscrambles a map read from a file and scrambles a map about to be written.
#pragma once

#include <cstddef>

#include "memory_resources/toolbox_types.h"

struct ResMapGenerator {
  UInt8 a;
  UInt8 b;
  UInt8 c;
};

// The fixed seed every map of this system's files is scrambled with.
constexpr ResMapGenerator kResMapSeed{0x6B, 0x1D, 0xE5};

// Advances the generator by one step and returns its output byte.
UInt8 ResMapNextByte(ResMapGenerator& g);

// XORs `length` bytes with the generator's successive outputs, continuing from its current state.
void ResMapXor(ResMapGenerator& g, UInt8* bytes, std::size_t length);

// Scrambles or unscrambles a whole map: the generator starts from the seed for every map, so two
// identical plain maps give identical scrambled ones.
void ScrambleResourceMap(UInt8* map, std::size_t length);
