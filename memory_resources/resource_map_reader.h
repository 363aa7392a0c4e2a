// Reading an unscrambled resource map. ResMapCheck proves every offset and count of the map lies
// inside it; the accessors then read without further checks and must only be used on a checked map.
#pragma once

#include <cstddef>

#include "memory_resources/toolbox_types.h"

struct ResMapType {
  ResType code;
  UInt16 count;                // resources of this type (the stored field plus one, in 16 bits)
  std::size_t referenceList;   // position of its first reference, from the map start
};

struct ResMapReference {
  SInt16 id;
  UInt8 attributes;
  SInt32 dataOffset;           // from the header's data offset; may be negative or outside the data area
  bool named;
  const UInt8* name;           // the name's characters, inside the map (DRVR's leading character skipped)
  std::size_t nameLength;
};

// True when the fixed part, the type list, every reference list and every name lie inside the map.
bool ResMapCheck(const UInt8* map, std::size_t length);

UInt16 ResMapTypeCount(const UInt8* map);
ResMapType ResMapTypeAt(const UInt8* map, UInt16 index);
ResMapReference ResMapReferenceAt(const UInt8* map, const ResMapType& type, UInt16 index);
