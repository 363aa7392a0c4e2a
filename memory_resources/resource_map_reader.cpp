/*
 * Validates an unscrambled resource map, then reads its types and references. ResMapCheck walks
 * the type list, the reference lists and the names with bounded readers, and gives out a
 * CheckedResMap only if all of them fit. The accessors repeat the same offset arithmetic without
 * testing it, so a change on one side must be made on the other. Data offsets are not checked here
 * but passed on as read.
 */
#include "memory_resources/resource_map_reader.h"

#include <cstdint>

#include "memory_resources/resource_file_format.h"

namespace {

std::int64_t TypeListStart(ByteReader map) {
  map.Seek(kResMapTypeListOffset);
  return map.S16();
}
std::int64_t NameListStart(ByteReader map) {
  map.Seek(kResMapNameListOffset);
  return map.S16();
}

}  // namespace

std::optional<CheckedResMap> ResMapCheck(const UInt8* map, std::size_t length) {
  if (map == nullptr || length < kResMapMinimumSize) return std::nullopt;
  const ByteReader whole(std::span<const UInt8>(map, length));
  // Offsets from the map start are signed 16-bit: a negative one points before the map.
  const std::int64_t t = TypeListStart(whole), n = NameListStart(whole);
  if (t < 0) return std::nullopt;
  ByteReader typeList = whole.From(std::size_t(t));
  // The stored field is the count minus one; the cast wraps 0xFFFF to 0, which makes an empty
  // list.
  const UInt16 types = UInt16(typeList.U16() + 1);
  if (!typeList.Ok() || typeList.Remaining() < kResTypeEntrySize * types) return std::nullopt;
  for (UInt16 i = 0; i < types; ++i) {
    typeList.Skip(kResTypeEntryCount - kResTypeEntryCode);
    const UInt16 count = UInt16(typeList.U16() + 1);
    const std::int64_t list = t + typeList.S16();
    if (list < 0) return std::nullopt;
    ByteReader refs = whole.From(std::size_t(list));
    if (!refs.Ok() || refs.Remaining() < kResReferenceSize * count) return std::nullopt;
    for (UInt16 j = 0; j < count; ++j) {
      ByteReader ref = refs.Sub(kResReferenceSize);
      ref.Skip(kResReferenceName);
      const UInt16 nameOffset = ref.U16();
      if (nameOffset == kResNoName) continue;
      // Only the sum has to be positive or zero: n = -10 with a nameOffset of 30 gives 20 and
      // passes the next test.
      const std::int64_t at = n + nameOffset;
      if (at < 0) return std::nullopt;
      ByteReader name = whole.From(std::size_t(at));
      // Reads the length byte, then skips that many characters, so Ok covers the last one as well.
      name.Skip(name.U8());
      if (!name.Ok()) return std::nullopt;
    }
  }
  return CheckedResMap(whole.All());
}

UInt16 CheckedResMap::TypeCount() const {
  ByteReader list = At(std::size_t(TypeListStart(ByteReader(map_))) + kResTypeListCount);
  return UInt16(list.U16() + 1);
}

ResMapType CheckedResMap::TypeAt(UInt16 index) const {
  const std::int64_t t = TypeListStart(ByteReader(map_));
  ByteReader entry = At(std::size_t(t) + kResTypeListFirstEntry + kResTypeEntrySize * index);
  ResMapType type;
  type.code = entry.U32();
  type.count = UInt16(entry.U16() + 1);
  type.referenceList = std::size_t(t + entry.S16());
  return type;
}

ResMapReference CheckedResMap::ReferenceAt(const ResMapType& type, UInt16 index) const {
  ByteReader ref = At(type.referenceList + kResReferenceSize * index);
  ResMapReference r;
  r.id = ref.S16();
  const UInt16 nameOffset = ref.U16();
  r.attributes = ref.U8();
  // Upper 16 bits signed, then the low byte.
  const SInt16 high = ref.S16();
  // Bytes FF FF FE give high = -1 and a low byte of 254, so -256 + 254 = -2.
  r.dataOffset = SInt32(high) * 256 + ref.U8();
  r.named = nameOffset != kResNoName;
  r.name = nullptr;
  r.nameLength = 0;
  if (r.named) {
    ByteReader name = At(std::size_t(NameListStart(ByteReader(map_)) + nameOffset));
    r.nameLength = name.U8();
    r.name = name.Bytes(r.nameLength).data();
    if (type.code == kResDriverType && r.nameLength > 0) {
      ++r.name;
      --r.nameLength;
    }
  }
  return r;
}
