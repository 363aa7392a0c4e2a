// The map reader on arbitrary plain maps: a map it accepts must be readable to its last name.
#include <cstddef>
#include <cstdint>

#include "memory_resources/resource_map_reader.h"

namespace {
volatile unsigned gSink;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!ResMapCheck(data, size)) return 0;
  unsigned sum = 0;
  const UInt16 types = ResMapTypeCount(data);
  for (UInt16 t = 0; t < types; ++t) {
    const ResMapType type = ResMapTypeAt(data, t);
    for (UInt16 r = 0; r < type.count; ++r) {
      const ResMapReference ref = ResMapReferenceAt(data, type, r);
      sum += unsigned(ref.id) + ref.attributes + unsigned(ref.dataOffset);
      for (std::size_t i = 0; i < ref.nameLength; ++i) sum += ref.name[i];
    }
  }
  gSink = sum;
  return 0;
}
