#include "tools/rsrc/resource_map_listing.h"

#include "memory_resources/resource_file_format.h"
#include "memory_resources/resource_map_scramble.h"

namespace {

std::optional<MapListing> Fail(std::string& error, std::string message) {
  error = std::move(message);
  return std::nullopt;
}

}  // namespace

std::optional<MapListing> ListResourceMap(const Bytes& file, std::string& error) {
  if (file.size() < kResHeaderSize) return Fail(error, "shorter than a resource file header");
  MapListing out;
  for (int i = 0; i < 4; ++i) out.header[i] = ResReadU32(file.data() + 4 * i);
  const std::uint64_t mapOffset = out.header[1], mapLength = out.header[3];
  if (mapOffset + mapLength > file.size()) return Fail(error, "the map lies beyond the end of the file");
  if (mapLength < kResMapMinimumSize) return Fail(error, "the map is too short");
  Bytes map(file.begin() + std::ptrdiff_t(mapOffset), file.begin() + std::ptrdiff_t(mapOffset + mapLength));
  ScrambleResourceMap(map.data(), map.size());

  const auto inMap = [&](std::int64_t at, std::int64_t length) {
    return at >= 0 && length >= 0 && std::uint64_t(at + length) <= map.size();
  };
  const std::int64_t typeList = std::int16_t(ResReadU16(&map[kResMapTypeListOffset]));
  const std::int64_t nameList = std::int16_t(ResReadU16(&map[kResMapNameListOffset]));
  if (!inMap(typeList, 2)) return Fail(error, "the type list lies outside the map");
  const unsigned types = (ResReadU16(&map[std::size_t(typeList)]) + 1u) & 0xFFFF;
  for (unsigned t = 0; t < types; ++t) {
    const std::int64_t entry = typeList + std::int64_t(kResTypeListFirstEntry + kResTypeEntrySize * t);
    if (!inMap(entry, std::int64_t(kResTypeEntrySize))) return Fail(error, "the type list runs past the map");
    const UInt8* e = &map[std::size_t(entry)];
    const std::string type(reinterpret_cast<const char*>(e + kResTypeEntryCode), 4);
    const unsigned count = (ResReadU16(e + kResTypeEntryCount) + 1u) & 0xFFFF;
    const std::int64_t refs = typeList + std::int16_t(ResReadU16(e + kResTypeEntryRefList));
    for (unsigned k = 0; k < count; ++k) {
      const std::int64_t at = refs + std::int64_t(kResReferenceSize * k);
      if (!inMap(at, std::int64_t(kResReferenceSize))) return Fail(error, "a reference list runs past the map");
      const UInt8* r = &map[std::size_t(at)];
      MapReference ref;
      ref.type = type;
      ref.id = std::int16_t(ResReadU16(r + kResReferenceId));
      ref.attributes = r[kResReferenceAttributes];
      const std::int64_t dataOffset =
          std::int64_t(std::int16_t(ResReadU16(r + kResReferenceData))) * 256 + r[kResReferenceData + 2];
      const std::int64_t position = std::int64_t(out.header[0]) + dataOffset;
      if (position < 0 || std::uint64_t(position) + kResDataLengthFieldSize > file.size())
        return Fail(error, "a resource's data lies outside the file");
      ref.dataPosition = std::uint32_t(position);
      ref.dataLength = ResReadU32(file.data() + position);
      if (std::uint64_t(position) + kResDataLengthFieldSize + ref.dataLength > file.size())
        return Fail(error, "a resource's data runs past the end of the file");
      const UInt16 nameOffset = ResReadU16(r + kResReferenceName);
      if (nameOffset != kResNoName) {
        const std::int64_t name = nameList + nameOffset;
        if (!inMap(name, 1) || !inMap(name + 1, map[std::size_t(name)]))
          return Fail(error, "a resource's name lies outside the map");
        ref.storedName = std::string(reinterpret_cast<const char*>(&map[std::size_t(name) + 1]), map[std::size_t(name)]);
      }
      out.references.push_back(std::move(ref));
    }
  }
  return out;
}
