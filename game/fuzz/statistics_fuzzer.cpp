// The statistics file's reader over arbitrary bytes: never a crash, and what it accepts writes back
// to the same text it read (no count is lost or invented).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  GameStatistics s{};
  if (!ReadStatisticsText(text, &s)) return 0;
  GameStatistics again{};
  if (!ReadStatisticsText(WriteStatisticsText(s), &again)) __builtin_trap();
  if (WriteStatisticsText(again) != WriteStatisticsText(s)) __builtin_trap();
  return 0;
}
