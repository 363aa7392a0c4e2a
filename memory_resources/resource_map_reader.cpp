#include "memory_resources/resource_map_reader.h"

#include <cstdint>

#include "memory_resources/resource_file_format.h"

namespace {

std::int64_t TypeListStart(const UInt8* map) { return SInt16(ResReadU16(map + kResMapTypeListOffset)); }
std::int64_t NameListStart(const UInt8* map) { return SInt16(ResReadU16(map + kResMapNameListOffset)); }

bool Inside(std::int64_t start, std::int64_t size, std::size_t length) {
  return start >= 0 && size >= 0 && start + size <= std::int64_t(length);
}

std::size_t TypeEntryAt(const UInt8* map, UInt16 index) {
  return std::size_t(TypeListStart(map)) + kResTypeListFirstEntry + kResTypeEntrySize * index;
}

}  // namespace

bool ResMapCheck(const UInt8* map, std::size_t length) {
  if (map == nullptr || length < kResMapMinimumSize) return false;
  const std::int64_t t = TypeListStart(map);
  if (!Inside(t, kResTypeListFirstEntry, length)) return false;
  const UInt16 types = ResMapTypeCount(map);
  if (!Inside(t + std::int64_t(kResTypeListFirstEntry), std::int64_t(kResTypeEntrySize) * types, length)) return false;
  const std::int64_t n = NameListStart(map);
  for (UInt16 i = 0; i < types; ++i) {
    const UInt8* entry = map + TypeEntryAt(map, i);
    const UInt16 count = UInt16(ResReadU16(entry + kResTypeEntryCount) + 1);
    const std::int64_t list = t + SInt16(ResReadU16(entry + kResTypeEntryRefList));
    if (!Inside(list, std::int64_t(kResReferenceSize) * count, length)) return false;
    for (UInt16 j = 0; j < count; ++j) {
      const UInt8* ref = map + list + std::int64_t(kResReferenceSize) * j;
      const UInt16 nameOffset = ResReadU16(ref + kResReferenceName);
      if (nameOffset == kResNoName) continue;
      const std::int64_t at = n + nameOffset;
      if (!Inside(at, 1, length)) return false;
      if (!Inside(at + 1, map[at], length)) return false;
    }
  }
  return true;
}

UInt16 ResMapTypeCount(const UInt8* map) {
  return UInt16(ResReadU16(map + std::size_t(TypeListStart(map)) + kResTypeListCount) + 1);
}

ResMapType ResMapTypeAt(const UInt8* map, UInt16 index) {
  const UInt8* entry = map + TypeEntryAt(map, index);
  ResMapType type;
  type.code = ResReadU32(entry + kResTypeEntryCode);
  type.count = UInt16(ResReadU16(entry + kResTypeEntryCount) + 1);
  type.referenceList = std::size_t(TypeListStart(map) + SInt16(ResReadU16(entry + kResTypeEntryRefList)));
  return type;
}

ResMapReference ResMapReferenceAt(const UInt8* map, const ResMapType& type, UInt16 index) {
  const UInt8* ref = map + type.referenceList + kResReferenceSize * index;
  ResMapReference r;
  r.id = SInt16(ResReadU16(ref + kResReferenceId));
  r.attributes = ref[kResReferenceAttributes];
  // Upper 16 bits signed, then the low byte.
  const SInt16 high = SInt16(ResReadU16(ref + kResReferenceData));
  r.dataOffset = SInt32(high) * 256 + ref[kResReferenceData + 2];
  const UInt16 nameOffset = ResReadU16(ref + kResReferenceName);
  r.named = nameOffset != kResNoName;
  r.name = nullptr;
  r.nameLength = 0;
  if (r.named) {
    const UInt8* at = map + NameListStart(map) + nameOffset;
    r.nameLength = at[0];
    r.name = at + 1;
    if (type.code == kResDriverType && r.nameLength > 0) {
      ++r.name;
      --r.nameLength;
    }
  }
  return r;
}
