// Writes a whole file or nothing: the bytes go to a temporary file beside the target, which is
// renamed over it only once everything was written.
#pragma once

#include <filesystem>
#include <string>

#include "tools/rsrc/byte_writer.h"

// Returns an empty string on success, else the reason; the target is then left as it was.
std::string WriteFileAtomically(const std::filesystem::path& target, const Bytes& bytes);
std::string WriteFileAtomically(const std::filesystem::path& target, const std::string& text);
