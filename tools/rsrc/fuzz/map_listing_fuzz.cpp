// Resource files read by `tolka-rsrc dump`: any bytes give a listing whose every reference lies inside
// the file, or a reason.
#include <cstddef>
#include <cstdint>

#include "tools/rsrc/resource_map_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const Bytes file(data, data + size);
  const std::optional<MapListing> listing = ListResourceMap(file, error);
  if (!listing) return 0;
  for (const MapReference& ref : listing->references)
    if (std::uint64_t(ref.dataPosition) + 4 + ref.dataLength > size) __builtin_trap();
  return 0;
}
