// Any bytes given to the help file reader: contents or a HelpReadError, never a bad read.
#include <cstddef>
#include <cstdint>

#include "tools/help/help_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const HelpFileContents contents = ReadHelpFile(HelpBytes(data, data + size));
    (void)contents;
  } catch (const HelpReadError&) {
  }
  return 0;
}
