// Builds resource files byte by byte for the tests: a header, a data area and a map laid out the
// usual way (data right after the header, map last), with hooks to damage any part before writing.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "memory_resources/resource_file_format.h"
#include "memory_resources/resource_map_scramble.h"
#include "memory_resources/toolbox_types.h"

struct BuiltResource {
  ResType type;
  SInt16 id;
  std::optional<std::string> name;  // stored as given (a DRVR name includes its leading character)
  UInt8 attributes = 0;
  std::vector<UInt8> data;
};

struct BuiltFile {
  std::vector<UInt8> header;  // 16 bytes
  std::vector<UInt8> data;    // the data area
  std::vector<UInt8> map;     // plain (unscrambled)

  // Header, data and the scrambled map, in that order; the header is taken as it stands.
  std::vector<UInt8> Bytes() const {
    std::vector<UInt8> out = header;
    out.insert(out.end(), data.begin(), data.end());
    std::vector<UInt8> scrambled = map;
    ScrambleResourceMap(scrambled.data(), scrambled.size());
    out.insert(out.end(), scrambled.begin(), scrambled.end());
    return out;
  }
};

// Types keep their first appearance's order; a type's references keep the resources' order.
inline BuiltFile BuildResourceFile(const std::vector<BuiltResource>& resources) {
  BuiltFile f;
  std::vector<ResType> types;
  for (const BuiltResource& r : resources) {
    bool seen = false;
    for (ResType t : types) seen = seen || t == r.type;
    if (!seen) types.push_back(r.type);
  }
  std::vector<UInt8> names;
  std::vector<UInt8> refs;
  std::vector<UInt8> typeList(2 + 8 * types.size());
  ResWriteU16(typeList.data(), UInt16(types.size() - 1));
  const std::size_t typeListStart = 28;
  std::size_t refCursor = typeList.size();
  for (std::size_t t = 0; t < types.size(); ++t) {
    std::size_t count = 0;
    const std::size_t firstRef = refCursor;
    for (const BuiltResource& r : resources) {
      if (r.type != types[t]) continue;
      ++count;
      UInt8 ref[12] = {};
      ResWriteU16(ref, UInt16(r.id));
      if (r.name) {
        ResWriteU16(ref + 2, UInt16(names.size()));
        names.push_back(UInt8(r.name->size()));
        names.insert(names.end(), r.name->begin(), r.name->end());
      } else {
        ResWriteU16(ref + 2, kResNoName);
      }
      ref[4] = r.attributes;
      const UInt32 offset = UInt32(f.data.size());
      ref[5] = UInt8(offset >> 16);
      ref[6] = UInt8(offset >> 8);
      ref[7] = UInt8(offset);
      UInt8 len[4];
      ResWriteU32(len, UInt32(r.data.size()));
      f.data.insert(f.data.end(), len, len + 4);
      f.data.insert(f.data.end(), r.data.begin(), r.data.end());
      refs.insert(refs.end(), ref, ref + 12);
      refCursor += 12;
    }
    UInt8* entry = typeList.data() + 2 + 8 * t;
    ResWriteU32(entry, types[t]);
    ResWriteU16(entry + 4, UInt16(count - 1));
    ResWriteU16(entry + 6, UInt16(firstRef));
  }
  f.map.assign(28, 0);
  ResWriteU16(f.map.data() + kResMapTypeListOffset, UInt16(typeListStart));
  ResWriteU16(f.map.data() + kResMapNameListOffset, UInt16(typeListStart + typeList.size() + refs.size()));
  f.map.insert(f.map.end(), typeList.begin(), typeList.end());
  f.map.insert(f.map.end(), refs.begin(), refs.end());
  f.map.insert(f.map.end(), names.begin(), names.end());
  f.header.assign(16, 0);
  ResWriteU32(f.header.data() + kResHeaderDataOffset, 16);
  ResWriteU32(f.header.data() + kResHeaderMapOffset, UInt32(16 + f.data.size()));
  ResWriteU32(f.header.data() + kResHeaderDataLength, UInt32(f.data.size()));
  ResWriteU32(f.header.data() + kResHeaderMapLength, UInt32(f.map.size()));
  return f;
}

inline void WriteBytes(const std::string& path, const std::vector<UInt8>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

inline std::vector<UInt8> Bytes(const std::string& s) { return std::vector<UInt8>(s.begin(), s.end()); }
