/*
 * Checks the conversion of the host's millisecond counter into ticks of a sixtieth of a second,
 * and the waits and intervals built on it. The conversion keeps state in tick_detail between
 * calls, so the fixture resets it before each test.
 */
#include <gtest/gtest.h>

#include "platform/ticks.h"
#include "shell/tests/fake_host.h"

namespace {

class TicksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    tick_detail::started = false;
    tick_detail::wrappedMilliseconds = 0;
  }
  void TearDown() override { InstallHost(nullptr); }
};

TEST_F(TicksTest, SixTicksEveryHundredMilliseconds) {
  // Ticks are ms x 6 / 100 rounded down: 16 gives 0.96, so 0, and 17 gives 1.02, so 1.
  const std::pair<std::uint32_t, std::int32_t> cases[] = {{0, 0}, {16, 0}, {17, 1}, {100, 6}, {1000, 60}, {1001, 60}};
  for (auto [ms, ticks] : cases) {
    tick_detail::started = false;
    fake::S().ms = ms;
    EXPECT_EQ(TickCount(), ticks) << ms;
  }
}

TEST_F(TicksTest, NoOverflowAfterFourDaysAndContinuityAcrossTheCounterWrap) {
  // 2^31 / 6 ms is about 4.14 days: the plain 32-bit product would overflow here.
  fake::S().ms = 400000000;
  EXPECT_EQ(TickCount(), 24000000);
  // The host's 32-bit counter wraps; ticks keep counting on.
  fake::S().ms = 0xFFFFFF00u;
  std::int32_t before = TickCount();
  // A reading below the last one counts as a wrap, so 0x100 stands for 0x100000100, 512 ms after
  // the first reading.
  fake::S().ms = 0x00000100u;
  std::int32_t after = TickCount();
  EXPECT_EQ(after - before, TicksFromMilliseconds(0x100000100ull) - TicksFromMilliseconds(0xFFFFFF00ull));
  EXPECT_GT(after, before);
}

TEST_F(TicksTest, WaitsWorkAcrossTheTickWrap) {
  // From INT32_MAX - 5, five ticks reach the maximum, the sixth lands on INT32_MIN and the
  // eleventh on INT32_MIN + 5.
  EXPECT_TRUE(TicksReached(INT32_MIN + 5, INT32_MAX - 5, 11));
  EXPECT_FALSE(TicksReached(INT32_MIN + 4, INT32_MAX - 5, 11));
  // Half a second before the signed tick count wraps (2^31 ticks = 35791394133.33 ms).
  tick_detail::started = true;
  tick_detail::lastMilliseconds = 0;
  tick_detail::wrappedMilliseconds = 35791394133ull - 500;
  fake::S().ms = 0;
  fake::S().msStep = 17;
  std::int32_t start = TickCount();
  EXPECT_GT(start, INT32_MAX - 40);
  std::int32_t t = 0;
  Delay(60, &t);
  EXPECT_LT(t, 0);  // wrapped
  EXPECT_TRUE(TicksReached(t, start, 60));
  // Each 17 ms step is barely more than one tick, so the overshoot stays below four ticks.
  EXPECT_FALSE(TicksReached(t, start, 64));
}

TEST_F(TicksTest, DelayOfZeroOrNegativeTicksReturnsAtOnce) {
  fake::S().ms = 5000;
  fake::S().msStep = 0;  // a clock that never moves: a wait that waited would never end
  for (std::int16_t n : {std::int16_t(0), std::int16_t(-1), std::int16_t(-32768)}) {
    std::int32_t t = -1;
    Delay(n, &t);
    // 5000 x 6 / 100 = 300: the current count is stored even when there is no wait.
    EXPECT_EQ(t, 300);
    orva_attente(n);
  }
}

TEST_F(TicksTest, DelayWaitsForTheCount) {
  fake::S().ms = 0;
  fake::S().msStep = 10;
  std::int32_t t = 0;
  Delay(60, &t);
  EXPECT_GE(t, 60);
  EXPECT_GE(fake::S().ms, 1000u);
}

TEST_F(TicksTest, DoubleClickTimeIsSignExtendedFromSixteenBits) {
  HostInterface host = fake::MakeHost();
  host.doubleClickMilliseconds = [] { return std::uint32_t(600000); };  // 36000 ticks
  host.caretBlinkMilliseconds = [] { return std::uint32_t(500); };
  InstallHost(&host);
  // 36000 does not fit in sixteen signed bits and comes out as 36000 - 65536 = -29536.
  EXPECT_EQ(GetDblTime(), std::int16_t(36000));
  EXPECT_EQ(GetCaretTime(), 30);
  InstallHost(nullptr);
}

}  // namespace
