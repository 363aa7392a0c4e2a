/*
 * Draws bounded numbers from one shared generator, whose sequence depends on the number of bytes
 * taken since the restart.
 */
#include "toolbox_ui/speed_test/speed_test_random.h"

#include <cstdint>

ResMapGenerator gSpeedTestGenerator = kSpeedTestSeed;

void orva_hasard_depart() { gSpeedTestGenerator = kSpeedTestSeed; }

SInt16 orva_hasard(SInt16 lo, SInt16 hi) {
  const std::int32_t range = std::int32_t(hi) - std::int32_t(lo);
  if (range < 256) {
    const std::int32_t b = ResMapNextByte(gSpeedTestGenerator);
    return SInt16(lo + (b * range) / 256);
  }
  const std::int32_t high = ResMapNextByte(gSpeedTestGenerator);
  // 64 bits, because u * range can exceed 32 bits: 65535 * 40000 already does.
  const std::int64_t u = (high << 8) | ResMapNextByte(gSpeedTestGenerator);
  return SInt16(lo + (u * range) / 65536);
}
