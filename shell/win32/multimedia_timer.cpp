/*
 * Runs at most one periodic timer and calls a plain function on each tick. A start tries the
 * multimedia timer first and falls back to a thread timer; gTimer keeps the handle, kind and
 * period, so that a stop takes the matching path. A handle of 0 means idle, which makes a second
 * stop harmless.
 */
#include "shell/win32/multimedia_timer.h"

#include "shell/win32/win32.h"

#include <mmsystem.h>  // after windows.h, whose types it uses

#include <atomic>

namespace {

constexpr UINT kMinimumPeriodMs = 3;
constexpr UINT kFallbackPeriodMs = 55;
constexpr int kMultimediaTimer = 2;
constexpr int kThreadTimer = 0;

struct TimerState {
  UINT_PTR handle = 0;  // 0 when no timer runs
  int kind = kThreadTimer;
  UINT period = 0;
};
TimerState gTimer;
// Read by the timer thread; set before the timer starts and cleared only after it stopped.
std::atomic<void (*)()> gCallback{nullptr};

void CALLBACK MultimediaTick(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
  if (void (*callback)() = gCallback.load()) callback();
}

// Runs only while the thread that called SetTimer dispatches its messages.
void CALLBACK ThreadTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  if (void (*callback)() = gCallback.load()) callback();
}

bool StartMultimedia() {
  TIMECAPS caps{};
  if (timeGetDevCaps(&caps, sizeof caps) != TIMERR_NOERROR) return false;
  // A device minimum of 1 gives 3; a minimum of 10 stays 10.
  const UINT period = caps.wPeriodMin < kMinimumPeriodMs ? kMinimumPeriodMs : caps.wPeriodMin;
  if (timeBeginPeriod(period) != TIMERR_NOERROR) return false;
  const MMRESULT id = timeSetEvent(period, 1, MultimediaTick, 0, TIME_PERIODIC);
  if (id == 0) {
    // A successful timeBeginPeriod must be paired with a timeEndPeriod of the same value, also
    // when the event cannot be set.
    timeEndPeriod(period);
    return false;
  }
  gTimer = TimerState{UINT_PTR(id), kMultimediaTimer, period};
  return true;
}

}  // namespace

bool Win32StartPeriodicTimer(void (*callback)(), HostTimerInfo* info) {
  // While a timer runs, another start keeps it and its callback, ignores the new callback, and
  // still reports period and kind.
  if (gTimer.handle == 0) {
    gCallback.store(callback);
    if (!StartMultimedia()) {
      const UINT_PTR id = SetTimer(nullptr, 0, kFallbackPeriodMs, ThreadTimerTick);
      if (id == 0) {
        gCallback.store(nullptr);
        return false;
      }
      gTimer = TimerState{id, kThreadTimer, kFallbackPeriodMs};
    }
  }
  if (info != nullptr) {
    info->periodMs = std::uint16_t(gTimer.period);
    info->kind = std::uint8_t(gTimer.kind);
  }
  return true;
}

bool Win32StopPeriodicTimer() {
  if (gTimer.handle == 0) return true;
  if (gTimer.kind == kMultimediaTimer) {
    // timeKillEvent waits for a callback in progress, so nothing runs once it returned.
    const bool killed = timeKillEvent(UINT(gTimer.handle)) == TIMERR_NOERROR;
    gTimer.handle = 0;
    const bool ended = timeEndPeriod(gTimer.period) == TIMERR_NOERROR;
    gCallback.store(nullptr);
    return killed && ended;
  }
  // On failure the state stays as it was, so a later stop can try again.
  if (!KillTimer(nullptr, gTimer.handle)) return false;
  gTimer.handle = 0;
  gCallback.store(nullptr);
  return true;
}
