// Reading an unscrambled resource map. ResMapCheck proves every offset and count of the map lies
// inside it and hands back the only way to read the map's types and references, so nothing reads
// a map that was not checked.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "memory_resources/byte_reader.h"
#include "memory_resources/toolbox_types.h"

struct ResMapType {
  ResType code;
  UInt16 count;               // resources of this type (the stored field plus one, in 16 bits)
  std::size_t referenceList;  // position of its first reference, from the map start
};

struct ResMapReference {
  SInt16 id;
  UInt8 attributes;
  SInt32 dataOffset;  // from the header's data offset; may be negative or outside the data area
  bool named;
  const UInt8* name;  // the name's characters, inside the map (DRVR's leading character skipped)
  std::size_t nameLength;
};

// A map whose fixed part, type list, reference lists and names all lie inside it; it reads the
// bytes it was checked on, which must outlive it.
class CheckedResMap {
 public:
  [[nodiscard]] UInt16 TypeCount() const;
  [[nodiscard]] ResMapType TypeAt(UInt16 index) const;
  [[nodiscard]] ResMapReference ReferenceAt(const ResMapType& type, UInt16 index) const;

 private:
  friend std::optional<CheckedResMap> ResMapCheck(const UInt8* map, std::size_t length);
  explicit CheckedResMap(std::span<const UInt8> map) : map_(map) {}
  ByteReader At(std::size_t pos) const { return ByteReader(map_).From(pos); }

  std::span<const UInt8> map_;
};

// The checked map, or nothing when any part of it lies outside the length.
[[nodiscard]] std::optional<CheckedResMap> ResMapCheck(const UInt8* map, std::size_t length);
