/*
 * Calls a function every 3 ms from a single background thread, which gTimer owns from start to
 * stop. Start and stop share that pointer without a lock, so they belong on one thread; the mutex
 * guards only the stop flag.
 */
#include "shell/sdl/sdl_timer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr std::uint16_t kPeriodMs = 3;  // the multimedia timer's floor

struct TimerThread {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
};

TimerThread* gTimer = nullptr;

}  // namespace

bool SdlStartPeriodicTimer(void (*callback)(), HostTimerInfo* info) {
  // With a timer already running this returns true and keeps the old callback; a null callback
  // alone gives false.
  if (gTimer != nullptr || callback == nullptr) return gTimer != nullptr;
  auto* t = new TimerThread;
  try {
    t->thread = std::thread([t, callback] {
      auto next = std::chrono::steady_clock::now();
      std::unique_lock<std::mutex> lock(t->mutex);
      while (!t->stop) {
        // Counted from the previous deadline, so callback time adds no drift: 3, 6, 9 ms.
        next += std::chrono::milliseconds(kPeriodMs);
        if (t->wake.wait_until(lock, next, [t] { return t->stop; })) break;
        // Released so that stopping need not wait for the callback to set the flag.
        lock.unlock();
        callback();
        lock.lock();
      }
    });
  } catch (...) {
    delete t;
    return false;
  }
  gTimer = t;
  if (info != nullptr) *info = HostTimerInfo{kPeriodMs, 2};
  return true;
}

bool SdlStopPeriodicTimer() {
  if (gTimer == nullptr) return true;
  {
    std::lock_guard<std::mutex> lock(gTimer->mutex);
    gTimer->stop = true;
  }
  gTimer->wake.notify_all();
  // Waits out a running callback; deleting earlier would free the mutex under the thread.
  gTimer->thread.join();
  delete gTimer;
  gTimer = nullptr;
  return true;
}
