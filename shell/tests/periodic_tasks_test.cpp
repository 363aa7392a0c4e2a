/*
 * Checks millisecond tasks that count down on a periodic host timer. InsTime queues a task,
 * PrimeTime gives it a count, and each timer callback takes 10 ms off the primed counts and runs
 * the tasks that have come due. In most tests the callback is called by hand, so time moves in
 * exact steps; the last one calls it from a second thread while the main thread changes the queue.
 * The timer runs only while a task is queued or the separate 1000 counter is on.
 */
#include <gtest/gtest.h>

#include "memory_resources/system_error.h"
#include "shell/events.h"
#include "shell/periodic_tasks.h"

#include <atomic>
#include <thread>
#include "shell/tests/fake_host.h"

namespace {

class PeriodicTasksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    ResetPeriodicTasks();
    ClearRecordedSystemErrors();
    SetSystemErrorHandler(nullptr);
  }
  void TearDown() override {
    ResetPeriodicTasks();
    InstallHost(nullptr);
  }
  static void Tick() {
    // In a helper this assertion leaves only Tick, not the test that called it, but it does
    // prevent the call through null.
    ASSERT_NE(fake::S().timerCallback, nullptr);
    fake::S().timerCallback();
  }
};

struct Counted {
  // Must stay the first member: CountingProc gets a pointer to the task and casts it back to the
  // whole struct.
  TMTask task{};
  int calls = 0;
  SInt32 reprime = 0;  // re-primes with this count on the first calls
  int reprimes = 0;
};

void CountingProc(TMTask* t) {
  auto* c = reinterpret_cast<Counted*>(t);
  ++c->calls;
  // The current task is set only while its procedure runs; after the callback it is null again.
  EXPECT_EQ(orva_tache_courante(), t);
  if (c->reprimes > 0) {
    // Counted down before priming, so the chain of runs ends after the number the test asked for.
    --c->reprimes;
    PrimeTime(t, c->reprime);
  }
}

TEST_F(PeriodicTasksTest, ATaskPrimedWithOneMillisecondFiresAtTheFirstCallback) {
  Counted c;
  c.task.tmAddr = CountingProc;
  InsTime(&c.task);
  EXPECT_TRUE(PeriodicTimerRunning());
  PrimeTime(&c.task, 1);
  Tick();
  EXPECT_EQ(c.calls, 1);
  EXPECT_EQ(c.task.tmCount, 0);
  EXPECT_EQ(c.task.tmReserved, -9);  // 1 - 10 ms: the overshoot
  Tick();
  EXPECT_EQ(c.calls, 1);  // not primed again
  EXPECT_EQ(orva_tache_courante(), nullptr);
}

TEST_F(PeriodicTasksTest, ARePrimeShorterThanTheOvershootRunsAgainInTheSameCallback) {
  Counted c;
  c.task.tmAddr = CountingProc;
  c.reprime = 2;
  c.reprimes = 3;
  PrimeTime(&c.task, 1);  // inserts the task first
  Tick();
  // Overshoot 9 ms: re-primed with 2 runs again (7 left), again (5 left), again (3 left); the
  // third re-prime is not re-primed, so the fourth call ends it.
  EXPECT_EQ(c.calls, 4);
  EXPECT_EQ(c.task.tmCount, 0);
}

TEST_F(PeriodicTasksTest, ALongerPrimeCountsDownOverCallbacks) {
  Counted c;
  c.task.tmAddr = CountingProc;
  // The count goes 25, 15, 5 and then 5 - 10 = -5: it fires on the third callback with an
  // overshoot of 5.
  PrimeTime(&c.task, 25);
  Tick();
  Tick();
  EXPECT_EQ(c.calls, 0);
  EXPECT_EQ(c.task.tmCount, 5);
  Tick();
  EXPECT_EQ(c.calls, 1);
  EXPECT_EQ(c.task.tmReserved, -5);
}

TEST_F(PeriodicTasksTest, QueueChangesHoldTheCallbackOffAndTicksAreCaughtUp) {
  Counted c;
  c.task.tmAddr = CountingProc;
  PrimeTime(&c.task, 15);
  {
    // While the guard lives the callback may not walk the tasks. It notes the period instead, and
    // the next free callback takes both: 15 - 20 = -5.
    QueueChangeGuard guard;
    Tick();  // counted as pending, tasks not walked
    EXPECT_EQ(c.task.tmCount, 15);
  }
  Tick();  // two periods at once
  EXPECT_EQ(c.calls, 1);
  EXPECT_EQ(c.task.tmReserved, -5);
}

TEST_F(PeriodicTasksTest, RemovingTheLastTaskStopsTheTimerUnlessTheCounterRuns) {
  Counted a, b;
  InsTime(&a.task);
  InsTime(&b.task);
  InsTime(&a.task);  // already queued: not twice
  RmvTime(&a.task);
  EXPECT_TRUE(PeriodicTimerRunning());
  // The counter needs the timer as well, so removing the last task below must not stop it.
  StartTimer1000();
  RmvTime(&b.task);
  EXPECT_TRUE(PeriodicTimerRunning());
  SetTimer1000Value(100);
  Tick();
  Tick();
  // Two periods of 10 ms on top of 100.
  EXPECT_EQ(GetTimer1000Value(), 120);
  StopTimer1000();
  EXPECT_FALSE(PeriodicTimerRunning());
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(PeriodicTasksTest, NoTimerIsReportedAndTheTaskStaysQueued) {
  // Set before the first InsTime, since queuing a task is what starts the timer.
  fake::S().timerWorks = false;
  Counted c;
  InsTime(&c.task);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], "Ins(X)Time: Impossible de lancer un timer");
  // Tries to start the timer again instead of trusting the earlier attempt, and reports the
  // failure under its own name.
  StartTimer1000();
  EXPECT_EQ(RecordedSystemErrors().back(), "StartTimer1000: Impossible de lancer un timer");
  EXPECT_FALSE(PeriodicTimerRunning());
}

}  // namespace

namespace {

// Atomic because the timer thread counts while the main thread reads.
std::atomic<int> gThreadCalls{0};
void ThreadProc(TMTask* t) {
  ++gThreadCalls;
  PrimeTime(t, 1);  // re-primes from the timer thread without waiting for itself
}

TEST_F(PeriodicTasksTest, ATimerThreadAndQueueChangesDoNotMeet) {
  gThreadCalls = 0;
  Counted tasks[4];
  for (Counted& c : tasks) {
    c.task.tmAddr = ThreadProc;
    PrimeTime(&c.task, 1);
  }
  std::atomic<bool> stop{false};
  // Copied once before the thread starts, so the thread never reads the shared field, which the
  // fake host changes when the timer stops or starts.
  auto callback = fake::S().timerCallback;
  std::thread timer([&] {
    while (!stop.load()) callback();
  });
  // The user-interface side keeps removing and inserting tasks meanwhile.
  for (int i = 0; i < 2000 || (gThreadCalls.load() < 200 && i < 2000000); ++i) {
    Counted& c = tasks[i % 4];
    RmvTime(&c.task);
    PrimeTime(&c.task, 1);
    // Posting and reading events in the same loop brings the event queue into the contention too.
    PostEvent(mouseDown, i);
    EventRecord e;
    GetNextEvent(everyEvent, &e);
  }
  stop.store(true);
  // The thread uses stop by reference and the tasks through the queue, so it has to end before
  // these locals go away.
  timer.join();
  EXPECT_GT(gThreadCalls.load(), 0);
}

}  // namespace
