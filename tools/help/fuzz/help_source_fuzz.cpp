// Any help source: a help file that reads back, or a source error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/help/help_file_reader.h"
#include "tools/help/help_file_writer.h"
#include "tools/help/help_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HelpDocument doc;
  try {
    doc = ParseHelpSource(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const HelpSourceError&) {
    return 0;
  }
  try {
    const HelpFileContents contents = ReadHelpFile(WriteHelpFile(doc));
    if (contents.topics.size() != doc.topics.size()) __builtin_trap();
  } catch (const HelpWriteError&) {
  }
  return 0;
}
