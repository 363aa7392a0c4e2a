// Ticks of 1/60 second derived from the host's millisecond counter, and the waits built on them.
// Header-only so that every library of the layer (text caret, animation pacing, benchmarks) can
// read the time without linking another library.
//
// The host's counter wraps at 2^32 ms (49.7 days) and the plain "ms * 6 / 100" leaves the 32-bit
// range after 4.1 days; both are avoided by extending the counter to 64 bits here and letting
// the 32-bit tick count wrap modulo 2^32. Waits compare tick differences, so they keep working
// across that wrap.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/host.h"

namespace tick_detail {

inline std::uint32_t HostMilliseconds() {
  if (TOLKA_HOST_HAS(tickMilliseconds)) return theHost->tickMilliseconds();
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The last raw reading and the number of wraps seen (user-interface thread only).
inline std::uint32_t lastMilliseconds = 0;
inline std::uint64_t wrappedMilliseconds = 0;
inline bool started = false;

}  // namespace tick_detail

// Milliseconds as a 64-bit count that does not wrap (as long as it is read at least once every
// 49 days, which every event loop does).
inline std::uint64_t orva_millisecondes() {
  using namespace tick_detail;
  std::uint32_t now = HostMilliseconds();
  if (started && now < lastMilliseconds) wrappedMilliseconds += std::uint64_t(1) << 32;
  started = true;
  lastMilliseconds = now;
  return wrappedMilliseconds + now;
}

// Converts a millisecond count to ticks: product first, truncating division, the result taken
// modulo 2^32 as a signed 32-bit count.
constexpr std::int32_t TicksFromMilliseconds(std::uint64_t ms) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms * 6 / 100));
}

inline std::int32_t TickCount() { return TicksFromMilliseconds(orva_millisecondes()); }

// True once `now` has reached `start + count` in wrapping tick arithmetic.
constexpr bool TicksReached(std::int32_t now, std::int32_t start, std::int32_t count) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(start)) >= count;
}

// Milliseconds from nowMs until the tick count reaches target (0 when it has): the first
// millisecond whose tick is target, found in the 64-bit count so that the tick wrap is harmless.
constexpr std::uint32_t MillisecondsUntilTick(std::uint64_t nowMs, std::int32_t target) {
  std::int32_t ahead = static_cast<std::int32_t>(static_cast<std::uint32_t>(target) -
                                                 static_cast<std::uint32_t>(TicksFromMilliseconds(nowMs)));
  if (ahead <= 0) return 0;
  std::uint64_t targetTick = nowMs * 6 / 100 + static_cast<std::uint64_t>(ahead);
  return static_cast<std::uint32_t>((targetTick * 100 + 5) / 6 - nowMs);
}

// Waits without pumping messages (the window is not repainted meanwhile). Zero or negative
// counts return at once. The host sleeps to the tick's first millisecond rather than the
// processor spinning; without a sleep entry the clock is polled.
inline void orva_attente(std::int16_t numTicks) {
  std::int32_t start = TickCount();
  if (numTicks <= 0) return;
  std::int32_t target = static_cast<std::int32_t>(static_cast<std::uint32_t>(start) + std::uint32_t(numTicks));
  for (;;) {
    std::uint32_t left = MillisecondsUntilTick(orva_millisecondes(), target);
    if (left == 0) return;
    if (TOLKA_HOST_HAS(sleepMilliseconds)) theHost->sleepMilliseconds(left);
  }
}

inline void Delay(std::int16_t numTicks, std::int32_t* finalTicks) {
  orva_attente(numTicks);
  if (finalTicks != nullptr) *finalTicks = TickCount();
}

// Double-click interval and caret blink period in ticks (ms * 6 / 100). The double-click time's
// low 16 bits are returned sign-extended.
inline std::int32_t GetDblTime() {
  std::uint32_t ms = TOLKA_HOST_HAS(doubleClickMilliseconds) ? theHost->doubleClickMilliseconds() : 500;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(TicksFromMilliseconds(ms)));
}

inline std::int32_t GetCaretTime() {
  std::uint32_t ms = TOLKA_HOST_HAS(caretBlinkMilliseconds) ? theHost->caretBlinkMilliseconds() : 530;
  return TicksFromMilliseconds(ms);
}
