// Resource sources: any text compiles or gives a SourceError, never a crash or a bad read. Input
// files are looked up beside a source that does not exist, so only absolute names find anything.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/rsrc/resource_file_writer.h"
#include "tools/rsrc/resource_source.h"
#include "tools/rsrc/source_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const CompiledSource compiled = CompileResourceText(text, "/nonexistent-tolka-rsrc-fuzz/source.yaml");
    LayOutResourceFile(compiled.records);
  } catch (const SourceError&) {
  }
  return 0;
}
