// The speed test's random numbers: the layer's three-byte generator (the one that scrambles
// resource maps) restarted from a start value of its own, so that every run draws the same shapes.
#pragma once

#include "memory_resources/resource_map_scramble.h"
#include "memory_resources/toolbox_types.h"

// Any three bytes serve; these are the speed test's.
constexpr ResMapGenerator kSpeedTestSeed{0x2F, 0x93, 0x5C};

// The generator state the speed test draws from (a copy of its own, so that opening a resource
// file meanwhile neither disturbs the shapes nor is disturbed by them).
extern ResMapGenerator gSpeedTestGenerator;

// Restarts the generator from kSpeedTestSeed.
void orva_hasard_depart();

// A number from lo up to (not including) hi. A range r = hi - lo below 256 takes one output byte
// b and gives lo + (b * r) div 256; a wider one takes two bytes, the first the high byte of u,
// and gives lo + (u * r) div 65536. A reversed range (hi < lo) gives values between them.
SInt16 orva_hasard(SInt16 lo, SInt16 hi);
