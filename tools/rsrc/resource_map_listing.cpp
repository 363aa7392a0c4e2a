/*
 * Walks the map of a resource file and returns its references in stored order. It copies the map,
 * unscrambles the copy, then goes from the type list to each type's reference list and from there
 * to names and data lengths. Lists and names in the map are reached through one bounds-checking
 * helper, data in the file through 64-bit comparisons, and the first position that does not fit
 * ends the reading with an error.
 */
#include "tools/rsrc/resource_map_listing.h"

#include <span>

#include "memory_resources/byte_reader.h"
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
  const ByteReader whole{std::span<const UInt8>(file)};
  ByteReader header = whole;
  for (std::uint32_t& field : out.header) field = header.U32();
  // Held in 64 bits so that the sum below cannot wrap around.
  const std::uint64_t mapOffset = out.header[1], mapLength = out.header[3];
  if (mapOffset + mapLength > file.size()) return Fail(error, "the map lies beyond the end of the file");
  if (mapLength < kResMapMinimumSize) return Fail(error, "the map is too short");
  Bytes map(file.begin() + std::ptrdiff_t(mapOffset), file.begin() + std::ptrdiff_t(mapOffset + mapLength));
  // The writer scrambles with this same call; applying it again restores the map. It works in
  // place, hence the copy.
  ScrambleResourceMap(map.data(), map.size());

  const ByteReader mapBytes{std::span<const UInt8>(map)};
  // A reader of length bytes at a position from the map start, failed when they are not all inside.
  const auto inMap = [&](std::int64_t at, std::size_t length) {
    // The reader is not cut off at length: it runs on towards the end of the map, which the name
    // reading below relies on.
    ByteReader part = at < 0 ? ByteReader() : mapBytes.From(std::size_t(at));
    if (at < 0 || !part.Need(length)) part.Fail();
    return part;
  };
  ByteReader fixed = mapBytes;
  fixed.Seek(kResMapTypeListOffset);
  const std::int64_t typeList = fixed.S16();
  const std::int64_t nameList = fixed.S16();
  ByteReader typeCount = inMap(typeList, 2);
  if (!typeCount.Ok()) return Fail(error, "the type list lies outside the map");
  // The count is stored less one: 0 means one type and 0xFFFF wraps to none.
  const unsigned types = (typeCount.U16() + 1u) & 0xFFFF;
  for (unsigned t = 0; t < types; ++t) {
    const std::int64_t entryAt = typeList + std::int64_t(kResTypeListFirstEntry + kResTypeEntrySize * t);
    ByteReader entry = inMap(entryAt, kResTypeEntrySize);
    if (!entry.Ok()) return Fail(error, "the type list runs past the map");
    const std::span<const UInt8> code = entry.Bytes(4);
    const std::string type(code.begin(), code.end());
    const unsigned count = (entry.U16() + 1u) & 0xFFFF;
    const std::int64_t refs = typeList + entry.S16();
    for (unsigned k = 0; k < count; ++k) {
      ByteReader r = inMap(refs + std::int64_t(kResReferenceSize * k), kResReferenceSize);
      if (!r.Ok()) return Fail(error, "a reference list runs past the map");
      MapReference ref;
      ref.type = type;
      ref.id = r.S16();
      const UInt16 nameOffset = r.U16();
      ref.attributes = r.U8();
      // The three offset bytes are read as a signed high pair and a low byte: 01 23 45 gives
      // 0x0123 * 256 + 0x45 = 0x012345. A set top bit makes the offset negative, which is why
      // position is compared with 0.
      const std::int64_t high = r.S16();
      const std::int64_t dataOffset = high * 256 + r.U8();
      const std::int64_t position = std::int64_t(out.header[0]) + dataOffset;
      if (position < 0 || std::uint64_t(position) + kResDataLengthFieldSize > file.size())
        return Fail(error, "a resource's data lies outside the file");
      ref.dataPosition = std::uint32_t(position);
      ByteReader length = whole.From(std::size_t(position));
      ref.dataLength = length.U32();
      if (std::uint64_t(position) + kResDataLengthFieldSize + ref.dataLength > file.size())
        return Fail(error, "a resource's data runs past the end of the file");
      if (nameOffset != kResNoName) {
        ByteReader name = inMap(nameList + nameOffset, 1);
        // inMap vouched only for the length byte; the characters may still run out, and the Ok()
        // test catches that.
        const std::span<const UInt8> characters = name.Bytes(name.U8());
        if (!name.Ok()) return Fail(error, "a resource's name lies outside the map");
        ref.storedName = std::string(characters.begin(), characters.end());
      }
      out.references.push_back(std::move(ref));
    }
  }
  return out;
}
