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

  const DWORD start = GetTickCount();
  while (gCalls.load() < 10 && GetTickCount() - start < 5000) Sleep(5);
  const DWORD elapsed = GetTickCount() - start;
  ASSERT_GE(gCalls.load(), 10);
  // Ten periods cannot pass much faster than ten periods.
  EXPECT_GE(elapsed + 2 * info.periodMs, 9u * info.periodMs);

  ASSERT_TRUE(Win32StopPeriodicTimer());
  const int atStop = gCalls.load();
  Sleep(10 * info.periodMs + 20);
  EXPECT_EQ(gCalls.load(), atStop) << "no callback after the stop";
}

}  // namespace
