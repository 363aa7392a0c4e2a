// The Resource Manager's records: one per open file, a table of its types, and one relocatable entry
// per resource. Field order and widths are the toolbox's; a 64-bit build widens the pointer fields.
#pragma once

#include <cstdint>
#include <cstdio>

#include "memory_resources/toolbox_types.h"

constexpr int kResFileNameSize = 64;  // the name as opened, NUL-terminated

struct ResFileRecord {
  SInt16 refNum;
  char name[kResFileNameSize];
  Handle resourceList;  // first ResEntry handle, most recently read first
  std::FILE* stream;    // open for binary reading until the file closes
  UInt32 dataOffset;
  UInt32 mapOffset;
  UInt32 dataLength;
  UInt32 mapLength;
  UInt16 typeCount;
  Handle typeTable;     // typeCount ResTypeElement records
  ResFileRecord* next;  // the next older file
};

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct ResTypeElement {
  ResType code;
  UInt16 count;
  Handle firstEntry;  // where this type's run of entries starts in the resource list
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
#endif

struct ResEntry {
  ResType type;
  SInt16 id;
  UInt8 attributes;
  UInt8 loaded;         // the toolbox's spare byte: 1 once the data were read (even when empty)
  char* name;           // NUL-terminated copy, or null
  UInt32 filePosition;  // of the resource's 4-byte length field
  Handle data;          // null until first loaded
  Handle next;          // next ResEntry handle in the resource list
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(ResTypeElement) == 10, "type table element is 10 bytes");
static_assert(sizeof(ResEntry) == 24, "resource entry is 24 bytes");
#endif

inline ResEntry* EntryOf(Handle h) { return reinterpret_cast<ResEntry*>(*h); }
inline ResTypeElement* TypeTableOf(const ResFileRecord* file) {
  return file->typeTable != nullptr ? reinterpret_cast<ResTypeElement*>(*file->typeTable) : nullptr;
}

// Program-wide state of the Resource Manager.
extern ResFileRecord* ResFileChain;  // most recently opened first
extern SInt16 CurMap;                // CurResFile; 0 when no file is open
extern OSErr ResErr;
extern Boolean ResLoad;

ResFileRecord* FindResFile(SInt16 refNum);
// Reads an entry's data when it has none yet (or only the empty handle of a load-switch-off search).
void LoadResEntry(ResFileRecord* file, ResEntry* entry);
// The entry (in any open file) that holds this data handle, or null; a null handle matches none.
ResEntry* EntryHolding(Handle data, ResFileRecord** fileOut);
// Calls the font-cache invalidation hook, if any.
void InvalidateResFontCache();
