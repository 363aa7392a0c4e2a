// The map reader on arbitrary plain maps: a map it accepts must be readable to its last name.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "memory_resources/resource_map_reader.h"

namespace {
volatile unsigned gSink;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<CheckedResMap> map = ResMapCheck(data, size);
  if (!map) return 0;
  unsigned sum = 0;
  const UInt16 types = map->TypeCount();
  for (UInt16 t = 0; t < types; ++t) {
    const ResMapType type = map->TypeAt(t);
    for (UInt16 r = 0; r < type.count; ++r) {
      const ResMapReference ref = map->ReferenceAt(type, r);
      sum += unsigned(ref.id) + ref.attributes + unsigned(ref.dataOffset);
      for (std::size_t i = 0; i < ref.nameLength; ++i) sum += ref.name[i];
    }
  }
  gSink = sum;
  return 0;
}
