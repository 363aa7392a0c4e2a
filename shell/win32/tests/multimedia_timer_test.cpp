// The periodic timer: a multimedia timer of a few milliseconds that calls back until stopped.
#include "shell/win32/multimedia_timer.h"

#include <gtest/gtest.h>

#include <atomic>

#include "shell/win32/win32.h"

namespace {

std::atomic<int> gCalls{0};
void Count() { gCalls.fetch_add(1); }

TEST(MultimediaTimer, CallsBackEveryPeriodUntilStopped) {
  EXPECT_TRUE(Win32StopPeriodicTimer()) << "stopping no timer succeeds";
  gCalls = 0;
  HostTimerInfo info{};
  ASSERT_TRUE(Win32StartPeriodicTimer(Count, &info));
  EXPECT_EQ(info.kind, 2) << "the multimedia timer";
  EXPECT_GE(info.periodMs, 3);
  HostTimerInfo again{};
  EXPECT_TRUE(Win32StartPeriodicTimer(Count, &again)) << "a running timer reports success";
  EXPECT_EQ(again.periodMs, info.periodMs);

  // Over a fifth of a second: it runs, and never more than once a period (a loaded machine may
  // deliver late periods in a burst, but not extra ones).
  const DWORD start = GetTickCount();
  Sleep(200);
  const int calls = gCalls.load();
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_GE(calls, 5);
  EXPECT_LE(calls, int(elapsed / info.periodMs) + 3) << calls << " calls in " << elapsed << " ms";

  ASSERT_TRUE(Win32StopPeriodicTimer());
  const int atStop = gCalls.load();
  Sleep(10 * info.periodMs + 20);
  EXPECT_EQ(gCalls.load(), atStop) << "no callback after the stop";
}

}  // namespace
