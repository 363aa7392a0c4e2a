/*
 * Runs a linked list of timed tasks, and an optional millisecond counter, from one periodic host
 * timer. Each timer callback adds a pending tick, then walks the list, takes the elapsed time off
 * every armed task and calls those that have run out. InsTime links a task and starts the timer,
 * PrimeTime arms it, and RmvTime unlinks it and stops the timer once neither tasks nor counter
 * need it. Two atomic flags keep walks from overlapping and hold them off while the list changes;
 * ticks that arrive meanwhile stay pending for a later walk.
 */
#include "shell/periodic_tasks.h"

#include "memory_resources/system_error.h"
#include "platform/host.h"
#include "shell/idle_wait.h"

std::atomic<bool> gShellQueueFlag{true};
std::atomic<bool> gShellTimerBusy{false};
// Per thread, so only the thread doing the walk reads true, including inside the task procedures
// it calls.
thread_local bool gShellInTimerCallback = false;

namespace {

struct ServiceState {
  bool running = false;
  std::uint16_t period = 0;
  std::uint8_t kind = 0;
  // Callbacks whose time has not yet been charged to the tasks.
  std::atomic<std::int32_t> pendingTicks{0};
  TMTask* head = nullptr;
  TMTask* tail = nullptr;
  std::atomic<TMTask*> current{nullptr};
  std::atomic<std::int32_t> counter{0};
  std::atomic<bool> counterEnabled{false};
};

ServiceState& State() {
  static ServiceState state;
  return state;
}

bool StartTimer() {
  ServiceState& s = State();
  if (s.running) return true;
  if (!TOLKA_HOST_HAS(startPeriodicTimer)) return false;
  HostTimerInfo info{};
  if (!theHost->startPeriodicTimer(orva_rappel_timer, &info)) return false;
  // A host that reports no period is taken to tick every 55 ms.
  s.period = info.periodMs != 0 ? info.periodMs : 55;
  s.kind = info.kind;
  s.running = true;
  return true;
}

bool StopTimer() {
  ServiceState& s = State();
  if (!s.running) return true;
  // When the host refuses, running stays true, so a later call tries again.
  if (!TOLKA_HOST_HAS(stopPeriodicTimer) || !theHost->stopPeriodicTimer()) return false;
  s.running = false;
  return true;
}

bool IsQueued(const TMTask* task) {
  for (TMTask* t = State().head; t != nullptr; t = t->qLink) {
    if (t == task) return true;
  }
  return false;
}

}  // namespace

void orva_rappel_timer() {
  ServiceState& s = State();
  // Counted before the busy test, so the counter keeps advancing while a long walk is running.
  if (s.counterEnabled.load()) s.counter.fetch_add(s.period);
  s.pendingTicks.fetch_add(1);
  if (gShellTimerBusy.exchange(true)) return;  // a walk is already running
  if (!gShellQueueFlag.load()) {
    gShellTimerBusy.store(false);
    return;
  }
  gShellInTimerCallback = true;
  // Three pending ticks of 10 ms make 30 ms elapsed. Only these n are subtracted at the end, so
  // ticks arriving during the walk are kept.
  std::int32_t n = s.pendingTicks.load();
  std::int32_t elapsed = n * std::int32_t(s.period);
  bool due = false;
  for (TMTask* t = s.head; t != nullptr; t = t->qLink) {
    if (t->tmCount == 0) continue;
    // tmReserved carries lateness as a negative number. A count of 20 after 30 ms gives -10;
    // re-primed with 50, the task has 50 - 10 - 10 = 30 left after the next 10 ms tick, so periods
    // do not drift.
    std::int32_t v = t->tmCount - elapsed + t->tmReserved;
    t->tmReserved = 0;
    if (v > 0) {
      t->tmCount = v;
      continue;
    }
    t->tmReserved = v;
    // Cleared before the call, so a task stays idle unless its procedure primes it again.
    t->tmCount = 0;
    due = true;
    s.current.store(t);
    if (t->tmAddr != nullptr) t->tmAddr(t);
    // Re-primed with less than the time already overshot: due again at once.
    while (t->tmCount != 0 && -t->tmReserved > t->tmCount) {
      // 25 ms late and re-primed with 10 each time, the task runs again at 15 and at 5 late, then
      // waits because 5 is not above 10.
      t->tmReserved += t->tmCount;
      t->tmCount = 0;
      if (t->tmAddr != nullptr) t->tmAddr(t);
    }
    s.current.store(nullptr);
  }
  s.pendingTicks.fetch_sub(n);
  gShellInTimerCallback = false;
  gShellTimerBusy.store(false);
  // What a task did is for the user-interface thread to see now, not at the end of its wait.
  if (due) orva_reveille_attente();
}

void InsTime(TMTask* task) {
  if (task == nullptr) return;
  if (!StartTimer()) orva_erreur_systeme("Ins(X)Time: Impossible de lancer un timer");
  QueueChangeGuard guard;
  task->qType = 0;
  task->tmCount = 0;
  task->tmWakeUp = 0;
  task->tmReserved = 0;
  // A task already in the list is disarmed but keeps its place; linking it twice would corrupt the
  // chain.
  if (IsQueued(task)) return;
  ServiceState& s = State();
  // The caller's own record is linked, not a copy, so it must outlive its stay in the list.
  task->qLink = nullptr;
  if (s.tail != nullptr) {
    s.tail->qLink = task;
  } else {
    s.head = task;
  }
  s.tail = task;
}

void PrimeTime(TMTask* task, SInt32 count) {
  if (task == nullptr) return;
  if (!IsQueued(task)) InsTime(task);
  QueueChangeGuard guard;
  // Zero disarms the task. tmReserved is left alone so that lateness survives re-priming from a
  // task's procedure.
  task->tmCount = count;
  task->tmWakeUp = count;
}

void RmvTime(TMTask* task) {
  ServiceState& s = State();
  {
    // The inner scope ends the guard before the host is asked to stop the timer.
    QueueChangeGuard guard;
    TMTask* previous = nullptr;
    for (TMTask* t = s.head; t != nullptr; previous = t, t = t->qLink) {
      if (t != task) continue;
      if (previous != nullptr) {
        previous->qLink = t->qLink;
      } else {
        s.head = t->qLink;
      }
      // Removing the sole task leaves tail null, as InsTime expects of an empty list.
      if (s.tail == t) s.tail = previous;
      t->qLink = nullptr;
      break;
    }
  }
  if (s.head == nullptr && !s.counterEnabled.load() && !StopTimer()) {
    orva_erreur_systeme("RmvTime: Impossible d'arr\xEAter le timer");
  }
}

TMTask* orva_tache_courante() { return State().current.load(); }

void StartTimer1000() {
  if (!StartTimer()) orva_erreur_systeme("StartTimer1000: Impossible de lancer un timer");
  // The counter resumes from its present value; SetTimer1000Value sets another start.
  State().counterEnabled.store(true);
}

void StopTimer1000() {
  ServiceState& s = State();
  s.counterEnabled.store(false);
  if (s.head == nullptr && !StopTimer()) orva_erreur_systeme("StopTimer1000: Impossible d'arr\xEAter le timer");
}

void SetTimer1000Value(SInt32 value) { State().counter.store(value); }
SInt32 GetTimer1000Value() { return State().counter.load(); }

bool PeriodicTimerRunning() { return State().running; }

void ResetPeriodicTasks() {
  ServiceState& s = State();
  StopTimer();
  // Forced even if the host refused to stop, so the next InsTime asks for a timer again.
  s.running = false;
  s.head = s.tail = nullptr;
  s.pendingTicks.store(0);
  s.counter.store(0);
  s.counterEnabled.store(false);
  gShellQueueFlag.store(true);
}
