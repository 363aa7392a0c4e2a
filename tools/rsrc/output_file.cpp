#include "tools/rsrc/output_file.h"

#include <unistd.h>

#include "memory_resources/file_writing/whole_file_write.h"

namespace {

// The process id keeps two builds writing beside each other from sharing a temporary file.
std::string TemporarySuffix() { return ".tmp" + std::to_string(::getpid()); }

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& target, const Bytes& bytes) {
  return WriteWholeFile(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        TemporarySuffix());
}

std::string WriteFileAtomically(const std::filesystem::path& target, const std::string& text) {
  return WriteWholeFile(target, text, TemporarySuffix());
}
