#include <gtest/gtest.h>

#include "game/engine/random_range.h"

TEST(EngineRandom, FirstResultsAfterSeedOne) {
  randSeed = 1;
  const std::uint16_t expected[] = {16807, 15089, 44249, 3114};
  for (std::uint16_t value : expected) {
    EXPECT_EQ(static_cast<std::uint16_t>(Random()), value);
  }
  EXPECT_EQ(randSeed, 984943658);
}

// The fold is congruent to the exact Lehmer step modulo 2^31 - 1; it only omits the final subtraction,
// which matters once a seed passes 2^31 (then read as negative, the sequences part).
TEST(EngineRandom, CongruentToLehmerGenerator) {
  const std::int64_t m = 2147483647;
  for (std::int32_t start : {1, 2, 12345, 2147483646, 16807}) {
    std::int32_t seed = start;
    std::int64_t exact = start;
    for (int i = 0; i < 100000 && seed >= 0; ++i) {
      seed = NextRandomSeed(seed);
      exact = exact * 16807 % m;
      ASSERT_EQ((static_cast<std::int64_t>(static_cast<std::uint32_t>(seed)) % m), exact)
          << "start " << start << " step " << i;
    }
  }
}

TEST(EngineRandom, SeedAboveTwoToThe31KeepsGoing) {
  // 2^31 - 1 is left unreduced by the fold: the seed goes negative and the arithmetic shift applies.
  randSeed = static_cast<std::int32_t>(0x80001234u);
  const std::int32_t before = randSeed;
  Random();
  EXPECT_NE(randSeed, before);
  EXPECT_EQ(randSeed, NextRandomSeed(before));
}

TEST(EngineRandomRange, StaysInsideHalfOpenRange) {
  struct Case {
    std::int16_t lo, hi;
  } cases[] = {{0, 8}, {-1, 2}, {0, 10000}, {10, 13}, {5, 6}};
  for (const Case& c : cases) {
    randSeed = 1;
    int low = 99999, high = -99999;
    for (int i = 0; i < 200000; ++i) {
      const int v = RandomRange(c.lo, c.hi);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    EXPECT_EQ(low, c.lo) << c.lo << ".." << c.hi;
    EXPECT_EQ(high, c.hi - 1) << c.lo << ".." << c.hi;
  }
}

TEST(EngineRandomRange, ScalesTheUnsignedResult) {
  randSeed = 1;  // next results 16807, 15089, 44249 as unsigned
  EXPECT_EQ(RandomRange(0, 10000), 16807 * 10000 / 65536);
  EXPECT_EQ(RandomRange(-1, 2), -1 + 15089 * 3 / 65536);
  EXPECT_EQ(RandomRange(-1, 2), -1 + 44249 * 3 / 65536);
}
