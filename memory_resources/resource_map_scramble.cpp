/*
 * XORs a buffer with bytes drawn from a three-byte state that changes at each step, so the bytes
 * must be handled in order from the first.
 */
#include "memory_resources/resource_map_scramble.h"

UInt8 ResMapNextByte(ResMapGenerator& g) {
  const unsigned a = g.a, b = g.b, c = g.c;
  const unsigned s = (a >> 7) & 1u;
  const unsigned na = ((((a << 1) & 0xFFu) | 1u) ^ b) & 0xFFu;
  const unsigned t = b & 1u;
  const unsigned nb = (((s << 7) | (b >> 1)) ^ c) & 0xFFu;
  const unsigned u = nb + c + t;
  // u is not cut to 8 bits before this test: nb = 200, c = 100 and t = 0 give 300, hence a carry
  // of 1.
  const unsigned k = u > 255u ? 1u : 0u;
  const unsigned nc = (u + na + k) & 0xFFu;
  g.a = UInt8(na);
  g.b = UInt8(nb);
  g.c = UInt8(nc);
  return UInt8(na);
}

void ResMapXor(ResMapGenerator& g, UInt8* bytes, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) bytes[i] = UInt8(bytes[i] ^ ResMapNextByte(g));
}

void ScrambleResourceMap(UInt8* map, std::size_t length) {
  ResMapGenerator g = kResMapSeed;
  ResMapXor(g, map, length);
}
