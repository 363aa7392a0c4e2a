// Writes a whole file or nothing (memory_resources/file_writing): a regular file is replaced through
// a temporary file and a rename, a symbolic link's target is replaced, and a device or pipe (-o
// /dev/null) is written where it is.
#pragma once

#include <filesystem>
#include <string>

#include "tools/rsrc/byte_writer.h"

// Returns an empty string on success, else the reason; the target is then left as it was.
std::string WriteFileAtomically(const std::filesystem::path& target, const Bytes& bytes);
std::string WriteFileAtomically(const std::filesystem::path& target, const std::string& text);
