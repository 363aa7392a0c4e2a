// Lays out a whole resource file: header, data area, and the map scrambled with the layer's generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/rsrc/byte_writer.h"

struct ResourceRecord {
  std::string type;  // exactly four Mac Roman bytes
  std::int16_t id = 0;
  std::optional<std::string> storedName;  // the name bytes as stored ('DRVR' names with their lead byte)
  std::uint8_t attributes = 0;
  Bytes data;
  int sourceLine = 0;  // where the source gave it, for messages
};

// File position of the data area; the 240 bytes after the header stay zero, as in classic files.
constexpr std::uint32_t kRsrcDataAreaStart = 256;

struct ResourceFileLayout {
  Bytes file;                        // empty when `error` is set
  std::optional<std::string> error;  // a limit of the format was exceeded
  std::size_t failedRecord = 0;      // the record that exceeded it
};

// Types appear in the map in the order of their first record, and each type's references in record
// order; the data area follows the same order. Records must not repeat a type and id (not checked).
ResourceFileLayout LayOutResourceFile(const std::vector<ResourceRecord>& records);
