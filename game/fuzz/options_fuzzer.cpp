// Feeds arbitrary bytes to the options reader: it must never read out of bounds or hang, and every
// setting it leaves must lie in its range (the menus, the rules and the search know no other value).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  ResetOptionsToDefaults();
  ReadOptionsFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (std::uint8_t flag : {showCounts, showLanding, soundOn, handOn, messagesOn}) {
    if (flag > 1) {
      std::abort();
    }
  }
  if (levelIndex < 0 || levelIndex >= kLevelCount || (rules != kStandardRules && rules != kRelayRules)) {
    std::abort();
  }
  return 0;
}
