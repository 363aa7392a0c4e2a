// The layer's periodic-task service: Time Manager tasks and a millisecond counter driven by a
// periodic host timer. No code of the program starts it, but it is part of the layer's interface.
#pragma once

#include <atomic>
#include <cstdint>

#include "memory_resources/toolbox_types.h"

struct TMTask;
using TimerProcPtr = void (*)(TMTask* task);

// 22 bytes in a 32-bit build, as in the classic toolbox.
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct TMTask {
  TMTask* qLink;
  SInt16 qType;
  TimerProcPtr tmAddr;
  SInt32 tmCount;  // remaining milliseconds; 0 when not primed
  SInt32 tmWakeUp;
  SInt32 tmReserved;  // overshoot of the last expiry (<= 0)
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(sizeof(TMTask) == 22);
#endif

void InsTime(TMTask* task);
inline void InsXTime(TMTask* task) { InsTime(task); }
void PrimeTime(TMTask* task, SInt32 count);
void RmvTime(TMTask* task);
// The task whose procedure is running (null outside a callback).
TMTask* orva_tache_courante();

void StartTimer1000();
void StopTimer1000();
void SetTimer1000Value(SInt32 value);
SInt32 GetTimer1000Value();

// Set while nobody changes the task queue or the event queue; the timer callback walks the tasks
// only when it is set. Every change clears it for its duration (QueueChangeGuard).
extern std::atomic<bool> gShellQueueFlag;
// Set by the timer callback while it walks the tasks.
extern std::atomic<bool> gShellTimerBusy;
// True on the thread that runs the timer callback, while it runs (task procedures re-prime).
extern thread_local bool gShellInTimerCallback;

// Clearing the flag alone would leave a window in which a callback that has just read it set
// walks the tasks while they change: the guard also waits for a walk in progress to end (the
// callback marks itself busy before it reads the flag, so one of the two always sees the other).
class QueueChangeGuard {
 public:
  QueueChangeGuard() : previous_(gShellQueueFlag.exchange(false)) {
    if (!gShellInTimerCallback) {
      while (gShellTimerBusy.load()) {
      }
    }
  }
  ~QueueChangeGuard() { gShellQueueFlag.store(previous_); }
  QueueChangeGuard(const QueueChangeGuard&) = delete;
  QueueChangeGuard& operator=(const QueueChangeGuard&) = delete;

 private:
  bool previous_;
};

// The timer's callback (every period, from the host's timer thread or message loop).
void orva_rappel_timer();

// Service state, for tests: whether a timer runs.
bool PeriodicTimerRunning();
// Drops every task and stops the timer (tests).
void ResetPeriodicTasks();
