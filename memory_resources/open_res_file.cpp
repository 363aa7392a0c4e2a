// Opening a resource file (header, map, the records built from it) and closing it again.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

#include "memory_resources/byte_reader.h"
#include "memory_resources/file_open_hook.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_file_format.h"
#include "memory_resources/resource_file_records.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/resource_map_reader.h"
#include "memory_resources/resource_map_scramble.h"
#include "memory_resources/system_error.h"

namespace {

// The layer's map generator, restarted for every file.
ResMapGenerator gMapGenerator = kResMapSeed;

bool SameNameIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char ca = *a, cb = *b;
    if (ca >= 'A' && ca <= 'Z') ca = char(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = char(cb - 'A' + 'a');
    if (ca != cb) return false;
    if (ca == '\0') return true;
  }
}

// Size of an open stream, or -1 when it cannot be told.
std::int64_t StreamSize(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(f);
  return size < 0 ? -1 : std::int64_t(size);
}

// Disposes of everything a file owns: its entries with their data and names, the type table and the
// record (the caller unlinks it first). The stream is closed too.
void DisposeResFile(ResFileRecord* file) {
  Handle e = file->resourceList;
  while (e != nullptr) {
    ResEntry* entry = EntryOf(e);
    const Handle next = entry->next;
    if (entry->data != nullptr) DisposHandle(entry->data);
    DisposPtr(entry->name);
    DisposHandle(e);
    e = next;
  }
  if (file->stream != nullptr) std::fclose(file->stream);
  if (file->typeTable != nullptr) DisposHandle(file->typeTable);
  DisposPtr(reinterpret_cast<Ptr>(file));
}

void UnlinkResFile(ResFileRecord* file) {
  for (ResFileRecord** link = &ResFileChain; *link != nullptr; link = &(*link)->next) {
    if (*link == file) {
      *link = file->next;
      return;
    }
  }
}

// Fills the type table and the resource list from a checked map; false when memory ran out.
bool BuildEntries(ResFileRecord* file, const CheckedResMap& map) {
  const UInt16 types = map.TypeCount();
  file->typeCount = types;
  if (types > 0) {
    file->typeTable = NewHandle(Size(types * sizeof(ResTypeElement)));
    if (file->typeTable == nullptr) return false;
    std::memset(*file->typeTable, 0, types * sizeof(ResTypeElement));
  }
  for (UInt16 i = 0; i < types; ++i) {
    const ResMapType type = map.TypeAt(i);
    ResTypeElement& element = TypeTableOf(file)[i];
    element.code = type.code;
    element.count = type.count;
    for (UInt16 j = 0; j < type.count; ++j) {
      const ResMapReference ref = map.ReferenceAt(type, j);
      Handle h = NewHandle(Size(sizeof(ResEntry)));
      if (h == nullptr) {
        orva_erreur_systeme("#NewHandle 254");
        return false;
      }
      ResEntry* entry = EntryOf(h);
      std::memset(entry, 0, sizeof(ResEntry));
      TypeTableOf(file)[i].firstEntry = h;
      entry->type = type.code;
      entry->id = ref.id;
      entry->attributes = ref.attributes;
      entry->next = file->resourceList;
      file->resourceList = h;
      // Wraps for offsets outside 32 bits; loading checks the position against the data area.
      entry->filePosition = UInt32(std::int64_t(file->dataOffset) + ref.dataOffset);
      if (ref.named) {
        entry->name = NewPtr(Size(ref.nameLength + 1));
        if (entry->name == nullptr) {
          orva_erreur_systeme("Erreur #125477");
          return false;
        }
        std::memcpy(entry->name, ref.name, ref.nameLength);
        entry->name[ref.nameLength] = '\0';
      }
    }
  }
  return true;
}

short FailOpen(std::FILE* stream, Ptr map, short result) {
  if (map != nullptr) DisposPtr(map);
  if (stream != nullptr) std::fclose(stream);
  ResErr = resFNotFound;
  return result;
}

}  // namespace

short OpenResFile(const char* name) {
  ResErr = noErr;
  if (name == nullptr) return FailOpen(nullptr, nullptr, kResOpenFailed);
  for (ResFileRecord* f = ResFileChain; f != nullptr; f = f->next)
    if (SameNameIgnoringCase(f->name, name)) return f->refNum;
  // The record keeps the name in a fixed field; a longer one could not be recognised when reopened.
  if (std::strlen(name) >= std::size_t(kResFileNameSize)) return FailOpen(nullptr, nullptr, kResOpenFailed);

  gMapGenerator = kResMapSeed;
  InvalidateResFontCache();

  std::FILE* stream = OpenLayerFile(name, "rb", -1);
  if (stream == nullptr) return FailOpen(nullptr, nullptr, kResOpenFailed);

  UInt8 header[kResHeaderSize];
  if (std::fread(header, 1, kResHeaderSize, stream) != kResHeaderSize) {
    orva_erreur_systeme("Erreur #1: Lecture du fichier Header ");
    return FailOpen(stream, nullptr, kResBadHeader);
  }
  ByteReader fields{std::span<const UInt8>(header)};
  const UInt32 dataOffset = fields.U32();
  const UInt32 mapOffset = fields.U32();
  const UInt32 dataLength = fields.U32();
  const UInt32 mapLength = fields.U32();

  // A map that lies (even partly) beyond the end of the file could not be read in full: say so
  // before trying to allocate room for it.
  const std::int64_t fileSize = StreamSize(stream);
  if (fileSize < 0 || std::int64_t(mapOffset) + mapLength > fileSize || mapLength > 0x7FFFFFFFu) {
    orva_erreur_systeme("Erreur de lecture de la map de la ressource");
    return FailOpen(stream, nullptr, kResBadMap);
  }
  Ptr map = mapLength > 0 ? NewPtr(Size(mapLength)) : nullptr;
  if (mapLength > 0 && map == nullptr) {
    orva_erreur_systeme("Erreur 4:Pas de place m\xE9moire");
    return FailOpen(stream, nullptr, kResNoMapMemory);
  }
  auto* bytes = reinterpret_cast<UInt8*>(map);
  if (std::fseek(stream, long(mapOffset), SEEK_SET) != 0 || std::fread(bytes, 1, mapLength, stream) != mapLength) {
    orva_erreur_systeme("Erreur de lecture de la map de la ressource");
    return FailOpen(stream, map, kResBadMap);
  }
  ResMapXor(gMapGenerator, bytes, mapLength);
  // Every offset and count must stay inside the map before anything is built from it.
  const std::optional<CheckedResMap> checked = ResMapCheck(bytes, mapLength);
  if (!checked) {
    orva_erreur_systeme("Erreur de lecture de la map de la ressource");
    return FailOpen(stream, map, kResBadMap);
  }

  auto* file = reinterpret_cast<ResFileRecord*>(NewPtr(Size(sizeof(ResFileRecord))));
  if (file == nullptr) return FailOpen(stream, map, kResOpenFailed);
  std::memset(file, 0, sizeof(ResFileRecord));
  file->refNum = SInt16(ResFileChain == nullptr ? 1 : ResFileChain->refNum + 1);
  std::memcpy(file->name, name, std::strlen(name) + 1);
  file->stream = stream;
  file->dataOffset = dataOffset;
  file->mapOffset = mapOffset;
  file->dataLength = dataLength;
  file->mapLength = mapLength;
  file->next = ResFileChain;
  ResFileChain = file;

  const bool built = BuildEntries(file, *checked);
  DisposPtr(map);
  if (!built) {
    // A half-built file would be searched with missing entries: take it out again entirely.
    UnlinkResFile(file);
    DisposeResFile(file);
    ResErr = resFNotFound;
    return kResOpenFailed;
  }
  CurMap = file->refNum;
  return file->refNum;
}

void CloseResFile(short refNum) {
  ResFileRecord* file = FindResFile(refNum);
  if (file == nullptr) return;
  ResErr = noErr;
  InvalidateResFontCache();
  UnlinkResFile(file);
  const bool wasCurrent = CurMap == refNum;
  DisposeResFile(file);
  if (wasCurrent) CurMap = ResFileChain != nullptr ? ResFileChain->refNum : 0;
}
