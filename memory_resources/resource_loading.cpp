// Reading a resource's data into its handle on first use.
#include <cstdint>
#include <cstdio>
#include <span>

#include "memory_resources/byte_reader.h"
#include "memory_resources/master_pointer_blocks.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_file_format.h"
#include "memory_resources/resource_file_records.h"
#include "memory_resources/system_error.h"

void LoadResEntry(ResFileRecord* file, ResEntry* entry) {
  if (entry->data != nullptr && !HandleInUse(entry->data)) {
    // The caller disposed of the handle itself: forget it rather than hand out a dead handle.
    entry->data = nullptr;
    entry->loaded = 0;
  }
  if (entry->data != nullptr) {
    // Already read (a resource of length 0 has an empty handle too, marked as read).
    if (*entry->data != nullptr || entry->loaded) return;
    // The empty handle of a search with loading switched off.
    if (!ResLoad) return;
    DisposHandle(entry->data);
    entry->data = nullptr;
  }
  if (!ResLoad) {
    entry->data = NewHandle(0);
    return;
  }
  // The length field and the data it announces must both lie inside the data area, and inside the
  // file: a header may claim a data area far larger than the file, and a length read from it must not
  // make a handle of that size.
  const std::int64_t areaStart = file->dataOffset;
  std::int64_t areaEnd = areaStart + file->dataLength;
  if (std::fseek(file->stream, 0, SEEK_END) == 0) {
    const long fileSize = std::ftell(file->stream);
    if (fileSize >= 0 && fileSize < areaEnd) areaEnd = fileSize;
  }
  const std::int64_t at = entry->filePosition;
  UInt8 field[kResDataLengthFieldSize];
  if (at < areaStart || at + std::int64_t(kResDataLengthFieldSize) > areaEnd ||
      std::fseek(file->stream, long(at), SEEK_SET) != 0 ||
      std::fread(field, 1, kResDataLengthFieldSize, file->stream) != kResDataLengthFieldSize) {
    orva_erreur_systeme("Erreur lecture datas ressource #2");
    return;
  }
  ByteReader lengthField{std::span<const UInt8>(field)};
  const UInt32 length = lengthField.U32();
  if (std::int64_t(length) > areaEnd - (at + std::int64_t(kResDataLengthFieldSize))) {
    orva_erreur_systeme("Erreur lecture datas ressource");
    return;
  }
  Handle data = NewHandle(Size(length));
  if (data == nullptr) {
    orva_erreur_systeme("No more mem #25446");
    return;
  }
  HLock(data);
  const bool complete = length == 0 || std::fread(*data, 1, length, file->stream) == length;
  HUnlock(data);
  if (!complete) {
    // A partly read resource would pass for a whole one: nothing is kept.
    orva_erreur_systeme("Erreur lecture datas ressource");
    DisposHandle(data);
    return;
  }
  entry->data = data;
  entry->loaded = 1;
}
