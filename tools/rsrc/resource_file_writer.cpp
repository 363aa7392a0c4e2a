/*
 * Builds a complete resource file in memory from a list of records. The records are grouped by
 * type, and the data area, the names and the reference lists are each written in that grouped
 * order. Data and name offsets are noted per record first, because the map that stores them is
 * written afterwards. A record that breaks a limit ends the work with an error and its index
 * instead of a file.
 */
#include "tools/rsrc/resource_file_writer.h"

#include "memory_resources/resource_file_format.h"
#include "memory_resources/resource_map_scramble.h"

namespace {

ResType TypeCode(const std::string& type) {
  return (ResType(UInt8(type[0])) << 24) | (ResType(UInt8(type[1])) << 16) | (ResType(UInt8(type[2])) << 8) |
         ResType(UInt8(type[3]));
}

ResourceFileLayout Failure(std::size_t index, std::string message) {
  ResourceFileLayout out;
  out.error = std::move(message);
  out.failedRecord = index;
  return out;
}

}  // namespace

ResourceFileLayout LayOutResourceFile(const std::vector<ResourceRecord>& records) {
  // Group the records by type, keeping first-appearance order.
  std::vector<std::string> types;
  // members[t] holds the record indexes of types[t]: records of types PICT, snd, PICT give {0, 2}
  // and {1}. No group is empty, so the count less one stored in the map cannot go below 0.
  std::vector<std::vector<std::size_t>> members;
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::size_t t = 0;
    while (t < types.size() && types[t] != records[i].type) ++t;
    if (t == types.size()) {
      types.push_back(records[i].type);
      members.emplace_back();
    }
    members[t].push_back(i);
  }

  // Data area, in map order; each block is a 32-bit length and the bytes.
  ByteWriter data;
  std::vector<std::uint32_t> dataOffset(records.size());
  for (const auto& group : members) {
    for (const std::size_t i : group) {
      // Only the start of a block must fit the offset limit; its bytes may run past it.
      if (data.size() > std::size_t(kResMaxDataOffset))
        return Failure(i, "the data area would pass the 8 MB that references can address");
      if (records[i].data.size() > 0x7FFFFFFFu) return Failure(i, "resource data too large");
      dataOffset[i] = std::uint32_t(data.size());
      data.U32(std::uint32_t(records[i].data.size()));
      data.Append(records[i].data);
    }
  }

  // Names.
  ByteWriter names;
  std::vector<std::uint16_t> nameOffset(records.size(), kResNoName);
  for (const auto& group : members) {
    for (const std::size_t i : group) {
      if (!records[i].storedName) continue;
      // kResNoName itself marks a record without a name, so a real offset must stay below it.
      if (names.size() >= kResNoName) return Failure(i, "too many names for one map");
      if (records[i].storedName->size() > kResMaxNameLength) return Failure(i, "name longer than 255 bytes");
      nameOffset[i] = std::uint16_t(names.size());
      names.PString(*records[i].storedName);
    }
  }

  // Map: fixed part, type list, reference lists, names. Offsets into it are signed 16-bit.
  constexpr std::size_t kTypeList = kResMapMinimumSize;
  // Counted from the start of the type list, as the map stores it, whereas nameList is counted
  // from the start of the map.
  const std::size_t referencesStart = kResTypeListFirstEntry + kResTypeEntrySize * types.size();
  const std::size_t nameList = kTypeList + referencesStart + kResReferenceSize * records.size();
  if (nameList > 0x7FFF) return Failure(records.empty() ? 0 : records.size() - 1, "too many resources for one map");

  const std::uint32_t dataLength = std::uint32_t(data.size());
  const std::uint32_t mapStart = kRsrcDataAreaStart + dataLength;
  ByteWriter header;
  header.U32(kRsrcDataAreaStart);
  header.U32(mapStart);
  header.U32(dataLength);
  header.U32(std::uint32_t(nameList + names.size()));

  ByteWriter map;
  map.Append(header.bytes());
  map.Zeros(kResMapReservedSize - kResHeaderSize);  // link to the next map and file number
  map.U16(0);                                       // map attributes
  map.U16(unsigned(kTypeList));
  map.U16(unsigned(nameList));
  map.U16(unsigned(types.size() - 1));  // 0xFFFF for an empty map
  // A type entry takes 8 bytes and a reference 12. With two types the first list starts at 2 + 16
  // = 18; if it has two references, the second starts at 18 + 24 = 42.
  std::size_t refOffset = referencesStart;
  for (std::size_t t = 0; t < types.size(); ++t) {
    map.U32(TypeCode(types[t]));
    map.U16(unsigned(members[t].size() - 1));
    map.U16(unsigned(refOffset));
    refOffset += kResReferenceSize * members[t].size();
  }
  for (const auto& group : members) {
    for (const std::size_t i : group) {
      map.S16(records[i].id);
      map.U16(nameOffset[i]);
      map.U8(records[i].attributes);
      // The offset takes three bytes: 0x012345 is written as 0x01 and then 0x2345.
      map.U8(dataOffset[i] >> 16);
      map.U16(dataOffset[i] & 0xFFFF);
      map.U32(0);
    }
  }
  map.Append(names.bytes());
  // Runs over the finished map in one go, its names and header copy included; the header at the
  // start of the file stays plain.
  ScrambleResourceMap(map.bytes().data(), map.size());

  ByteWriter file;
  file.Append(header.bytes());
  file.Zeros(kRsrcDataAreaStart - kResHeaderSize);
  file.Append(data.bytes());
  file.Append(map.bytes());
  ResourceFileLayout out;
  out.file = file.Take();
  return out;
}
