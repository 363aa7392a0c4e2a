#include "memory_resources/resource_map_scramble.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ResourceMapScramble, GeneratorFollowsItsRecurrenceFromTheSeed) {
  // Worked by hand from the seed (6B, 1D, E5): a' = ((6B<<1)|1)^1D = CA; b' = (0<<7 | 1D>>1)^E5 = EB,
  // t = 1; u = EB+E5+1 = 1D1 > FF, so c' = (1D1+CA+1) mod 100 = 9C. Next: a' = (95)^EB = 7E, ...
  ResMapGenerator g = kResMapSeed;
  EXPECT_EQ(ResMapNextByte(g), 0xCA);
  EXPECT_EQ(g.b, 0xEB);
  EXPECT_EQ(g.c, 0x9C);
  EXPECT_EQ(ResMapNextByte(g), 0x7E);
  EXPECT_EQ(g.b, 0x69);
  EXPECT_EQ(g.c, 0x85);
}

TEST(ResourceMapScramble, ScramblingTwiceRestoresAndRestartsForEveryMap) {
  std::vector<UInt8> plain(300);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = UInt8(i * 7);
  std::vector<UInt8> first = plain, second = plain;
  ScrambleResourceMap(first.data(), first.size());
  ScrambleResourceMap(second.data(), second.size());
  EXPECT_EQ(first, second);  // identical plain maps, identical scrambled maps
  EXPECT_NE(first, plain);
  ScrambleResourceMap(first.data(), first.size());
  EXPECT_EQ(first, plain);

  // Scrambling in pieces with one running generator equals scrambling at once.
  std::vector<UInt8> pieces = plain;
  ResMapGenerator g = kResMapSeed;
  ResMapXor(g, pieces.data(), 100);
  ResMapXor(g, pieces.data() + 100, 200);
  ScrambleResourceMap(plain.data(), plain.size());
  EXPECT_EQ(pieces, plain);
}

}  // namespace
