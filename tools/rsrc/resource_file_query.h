// `tolka-rsrc dump` and `extract`: a compiled file read back through the Resource Manager, exactly as
// the layer will read it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/rsrc/byte_writer.h"

// OpenResFile of a file at any path (the layer's own opener takes short names only); the result is
// OpenResFile's, and on failure `error` also holds the layer's messages. Each call opens a new file.
short OpenResFileAtPath(const std::filesystem::path& path, std::string& error);

// A JSON array, one object per resource in map order:
// {"type":"PICT","id":0,"name":null,"attributes":0,"size":N,"sha256":"..."}, one object a line.
// nullopt with a reason in `error` when the file cannot be read.
std::optional<std::string> DumpResourceFile(const std::filesystem::path& file, std::string& error);

// The data of one resource; `type` is UTF-8 and may omit trailing spaces ("snd").
std::optional<Bytes> ExtractResource(const std::filesystem::path& file, const std::string& type, int id,
                                     std::string& error);
