// Feeds arbitrary bytes to the options reader: it must never read out of bounds or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/engine/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetOptionsToDefaults();
    ReadOptionsFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
