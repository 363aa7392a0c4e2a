// Reads a resource file's map directly (every offset checked), listing its references in map order
// with the fields the Resource Manager's interface does not report: attributes, whether a name is
// present at all, and the raw stored name and data offset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/rsrc/byte_writer.h"

struct MapReference {
  std::string type;  // four Mac Roman bytes
  std::int16_t id = 0;
  std::optional<std::string> storedName;  // as stored (a 'DRVR' name keeps its lead byte)
  std::uint8_t attributes = 0;
  std::uint32_t dataPosition = 0;  // file position of the 4-byte length field
  std::uint32_t dataLength = 0;
};

struct MapListing {
  std::uint32_t header[4] = {};  // data offset, map offset, data length, map length
  std::vector<MapReference> references;
};

// nullopt with a reason when the file is not a well-formed resource file.
std::optional<MapListing> ListResourceMap(const Bytes& file, std::string& error);
