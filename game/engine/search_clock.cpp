#include <chrono>
#include <ctime>

#include "game/engine/search.h"

// The ten-second rule reads this on entry to nearly every node, so it has to be cheap: on Linux the
// coarse monotonic clock (a few nanoseconds, a resolution far finer than a tick) is used.
std::uint32_t MonotonicTicks() {
#if defined(CLOCK_MONOTONIC_COARSE)
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 60u +
                                    static_cast<std::uint64_t>(now.tv_nsec) * 60u / 1000000000u);
#else
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 60> > >(since).count());
#endif
}

TickSource searchTickSource = &MonotonicTicks;

std::int64_t MonotonicMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
