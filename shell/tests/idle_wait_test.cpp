/*
 * Checks that idle waiting blocks in the host instead of spinning, and that it ends early when
 * something happens. The fixture replaces the fake clock and wait with real ones built on a
 * condition variable. Other threads post events or run the timer callback while the main thread
 * waits, and the tests measure elapsed time, number of waits and longest request. The later tests
 * poll in a loop to show when a poll may block and when it must return at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "graphics/drawing_bracket.h"
#include "platform/ticks.h"
#include "shell/events.h"
#include "shell/idle_wait.h"
#include "shell/periodic_tasks.h"
#include "shell/tests/fake_host.h"
#include "shell/ui_hooks.h"

namespace {

using Clock = std::chrono::steady_clock;

// A host whose wait really blocks, on a real clock, and ends when woken.
struct WaitingHost {
  // Guards woken; the two counters are atomic and need no lock.
  std::mutex mutex;
  std::condition_variable cv;
  // Remembers a wake that comes while nobody waits. A bare notification would be lost then, and
  // the next wait would run its full length.
  bool woken = false;
  std::atomic<int> waits{0};
  std::atomic<std::uint32_t> longestRequestMs{0};
};

// The host functions capture nothing, so they find the current test's host through this pointer.
// It must be set before the interface is installed.
WaitingHost* gHost = nullptr;

class IdleWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    gHost = &host_;
    interface_ = fake::MakeHost();
    interface_.tickMilliseconds = [] {
      using namespace std::chrono;
      // Cut to 32 bits, so the value may wrap; only differences between readings have a meaning.
      return std::uint32_t(duration_cast<milliseconds>(Clock::now().time_since_epoch()).count());
    };
    interface_.waitForMessage = [](std::uint32_t ms) {
      ++gHost->waits;
      if (ms > gHost->longestRequestMs.load()) gHost->longestRequestMs.store(ms);
      std::unique_lock<std::mutex> lock(gHost->mutex);
      // Returns at once if woken is already set, and goes back to waiting after a wakeup without
      // cause.
      gHost->cv.wait_for(lock, std::chrono::milliseconds(ms), [] { return gHost->woken; });
      // One wake ends one wait. Left set, it would end every later wait at once.
      gHost->woken = false;
    };
    interface_.wakeWait = [] {
      {
        std::lock_guard<std::mutex> lock(gHost->mutex);
        gHost->woken = true;
      }
      // Notified after the lock is released, so the woken thread does not run straight into a held
      // mutex.
      gHost->cv.notify_all();
    };
    interface_.sleepMilliseconds = [](std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    InstallHost(&interface_);
    ResetEventState();
    ResetIdleWait();
    ResetPeriodicTasks();
    TheShellUiHooks() = ShellUiHooks{};
  }
  void TearDown() override {
    // The resets run while the host is still installed, and gHost is cleared last because the host
    // functions use it.
    ResetPeriodicTasks();
    ResetIdleWait();
    InstallHost(nullptr);
    gHost = nullptr;
  }

  // Seconds the calling thread spent in f.
  template <typename F>
  static double Timed(F f) {
    // A steady clock, so a change of the system time cannot distort the measurement.
    auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  WaitingHost host_;
  HostInterface interface_{};
};

// The waits are long (10 s) so that only the wake can end them within the bound, however loaded
// the machine is.
constexpr std::int16_t kLongWait = 600;

TEST_F(IdleWaitTest, AnEventPostedFromAnotherThreadEndsTheWaitAtOnce) {
  std::thread poster([] {
    // Gives the main thread time to enter the wait. If it is slower than that, the remembered wake
    // still ends the wait and the test holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostEvent(keyDown, 'k');
  });
  double seconds = Timed([] { orva_attente_message(kLongWait); });
  poster.join();
  EXPECT_LT(seconds, 5.0);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, keyDown);
  EXPECT_EQ(e.message & 0xFF, 'k');
}

TEST_F(IdleWaitTest, AWakeGivenJustBeforeTheWaitEndsItAtOnce) {
  std::thread poster([] { PostEvent(keyDown, 'k'); });
  // Joined before the wait begins, so the wake surely comes first and the wait must find it
  // already given.
  poster.join();
  EXPECT_LT(Timed([] { orva_attente_message(kLongWait); }), 5.0);
}

std::atomic<int> gTaskRuns{0};

TEST_F(IdleWaitTest, ADueTimerTaskEndsTheWaitAtOnce) {
  static TMTask task{};
  task = TMTask{};
  task.tmAddr = [](TMTask*) { ++gTaskRuns; };
  gTaskRuns = 0;
  InsTime(&task);
  PrimeTime(&task, 5);  // due at the first period of the timer (10 ms in the fake host)
  ASSERT_NE(fake::S().timerCallback, nullptr);
  // The fake host only stores the callback, so a thread of the test plays the timer and calls it
  // once.
  void (*callback)() = fake::S().timerCallback;
  std::thread timer([callback] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    callback();
  });
  double seconds = Timed([] { orva_attente_message(kLongWait); });
  timer.join();
  EXPECT_LT(seconds, 5.0);
  // One 10 ms period covers the 5 ms asked for, and the task does not prime itself again: exactly
  // one run.
  EXPECT_EQ(gTaskRuns.load(), 1);
  RmvTime(&task);
}

TEST_F(IdleWaitTest, WithNothingToWakeItTheWaitLastsItsTicks) {
  std::int32_t start = TickCount();
  orva_attente_message(1);
  EXPECT_TRUE(TicksReached(TickCount(), start, 1));
  EXPECT_EQ(host_.waits.load(), 1);
  // A tick lasts 1000 / 60 = 16.7 ms, rounded up to 17.
  EXPECT_LE(host_.longestRequestMs.load(), 17u);  // to the next tick: one at most
  start = TickCount();
  orva_attente_message(3);
  EXPECT_TRUE(TicksReached(TickCount(), start, 3));
  // The three ticks took a single host wait, not one for each tick: 1 before and 1 now.
  EXPECT_EQ(host_.waits.load(), 2);
}

TEST_F(IdleWaitTest, ALoopThatOnlyPollsWaitsInTheHostEachTick) {
  EventRecord e;
  auto end = Clock::now() + std::chrono::milliseconds(200);
  int polls = 0;
  while (Clock::now() < end) {
    EXPECT_FALSE(GetNextEvent(everyEvent, &e));
    ++polls;
  }
  // About one poll a tick (12 in 200 ms), not the millions of a spinning loop; every wait is one
  // tick at most.
  EXPECT_LT(polls, 200);
  // Far below the 12 waits expected, to leave room for a slow machine.
  EXPECT_GE(host_.waits.load(), 5);
  EXPECT_LE(host_.longestRequestMs.load(), 17u);
}

TEST_F(IdleWaitTest, ALoopThatDrawsBetweenItsPollsIsNotHeldUp) {
  EventRecord e;
  for (int i = 0; i < 1000; ++i) {
    // A changed count tells the shell that the program is working between polls, so neither
    // GetNextEvent nor Button may block. Without this line the loop would look idle and be slowed
    // to about one poll a tick.
    ++completedDrawings;  // as every drawing operation's end does
    GetNextEvent(everyEvent, &e);
    Button();
  }
  EXPECT_EQ(host_.waits.load(), 0);
}

TEST_F(IdleWaitTest, AButtonLoopWaitsUntilTheButtonMessageComes) {
  auto end = Clock::now() + std::chrono::milliseconds(200);
  int polls = 0;
  while (Clock::now() < end) {
    // Button alone is polled here, so it must do its own waiting; no GetNextEvent call slows the
    // loop.
    Button();
    ++polls;
  }
  EXPECT_LT(polls, 200);
  EXPECT_GE(host_.waits.load(), 5);
}

TEST_F(IdleWaitTest, WithoutAHostWaitNothingBlocks) {
  // Stands for a host that cannot block. The member has to be tested before each use, or the first
  // idle poll would call through null.
  interface_.waitForMessage = nullptr;
  EventRecord e;
  for (int i = 0; i < 1000; ++i) GetNextEvent(everyEvent, &e);
  EXPECT_EQ(host_.waits.load(), 0);
}

}  // namespace
