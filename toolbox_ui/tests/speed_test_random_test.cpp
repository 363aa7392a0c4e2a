// The speed test's random-range routine: one generator byte for ranges below 256, two (high byte
// first) from 256, and the same sequence after every restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "memory_resources/resource_map_scramble.h"
#include "toolbox_ui/speed_test/speed_test_random.h"

namespace {

// Steps a second generator, seeded with kSpeedTestSeed, alongside orva_hasard and recomputes each
// draw from the scaling formula. The routine draws from the shared gSpeedTestGenerator, so each
// sequence starts with orva_hasard_depart.
struct RangeCase {
  SInt16 lo, hi;
  int bytes;
};

TEST(SpeedTestRandom, BytesTakenAndValueForEachRange) {
  const RangeCase cases[] = {{0, 8, 1},   {0, 255, 1}, {-20, 21, 1},     {7, 7, 1},  {30, 10, 1},
                             {0, 256, 2}, {0, 640, 2}, {-1000, 1000, 2}, {1, 21, 1}, {-32768, 32767, 2}};
  for (const RangeCase& c : cases) {
    orva_hasard_depart();
    ResMapGenerator g = kSpeedTestSeed;
    // Needs 64 bits: -32768..32767 spans 65535, and multiplied by u that passes the signed 32-bit
    // limit.
    const std::int64_t range = std::int64_t(c.hi) - c.lo;
    for (int i = 0; i < 300; ++i) {
      std::int64_t expected;
      if (c.bytes == 1) {
        // Division truncates toward zero, so reversed bounds also stop short of hi: for 30..10,
        // byte 255 gives 30 - 5100/256 = 11.
        expected = c.lo + std::int64_t(ResMapNextByte(g)) * range / 256;
      } else {
        const std::int64_t high = ResMapNextByte(g);
        // The high byte is read in its own statement because C++ leaves the evaluation order of
        // the operands of | open.
        const std::int64_t u = (high << 8) | ResMapNextByte(g);
        expected = c.lo + u * range / 65536;
      }
      const SInt16 got = orva_hasard(c.lo, c.hi);
      ASSERT_EQ(got, expected) << c.lo << ".." << c.hi << " draw " << i;
      if (range > 0) {
        EXPECT_GE(got, c.lo);
        EXPECT_LT(got, c.hi);
      } else if (range < 0) {
        EXPECT_LE(got, c.lo);
        EXPECT_GE(got, c.hi);
      } else {
        // An empty range still consumes one byte.
        EXPECT_EQ(got, c.lo);
      }
    }
    // Exactly the bytes the formula took: the next output of both generators is the same.
    EXPECT_EQ(ResMapNextByte(gSpeedTestGenerator), ResMapNextByte(g)) << c.lo << ".." << c.hi;
  }
}

TEST(SpeedTestRandom, RestartGivesTheSameShapesAndSmallRangesAreCovered) {
  orva_hasard_depart();
  std::vector<SInt16> first;
  for (int i = 0; i < 100; ++i) first.push_back(orva_hasard(0, 640));
  orva_hasard_depart();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(orva_hasard(0, 640), first[i]) << i;

  orva_hasard_depart();
  std::set<SInt16> colours;
  // Each colour covers 32 byte values: 31 gives 0, 32 gives 1, 255 gives 7.
  for (int i = 0; i < 400; ++i) colours.insert(orva_hasard(0, 8));
  EXPECT_EQ(colours.size(), 8u);
  EXPECT_EQ(*colours.begin(), 0);
  EXPECT_EQ(*colours.rbegin(), 7);
}

}  // namespace
