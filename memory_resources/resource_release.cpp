// Giving resources back: release, detach, the release of a whole type, and what an entry says
// about its handle.
#include <cstring>

#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_file_records.h"
#include "memory_resources/resource_manager.h"

// Clears the entry that holds h but leaves the memory to the caller; a later lookup can then read
// the data again into a new handle.
void DetachResource(Handle h) {
  ResEntry* entry = EntryHolding(h, nullptr);
  if (entry == nullptr) {
    ResErr = resNotFound;
    return;
  }
  entry->data = nullptr;
  entry->loaded = 0;
  ResErr = noErr;
}

void ReleaseResource(Handle h) {
  DetachResource(h);
  // ResErr, just set by DetachResource, tells whether h belonged to an entry; a handle that did
  // not is left alone.
  if (ResErr == noErr) DisposHandle(h);
}

void GetResInfo(Handle h, short* id, ResType* type, char* name) {
  const ResEntry* entry = EntryHolding(h, nullptr);
  if (entry == nullptr) {
    ResErr = resNotFound;
    return;
  }
  if (id != nullptr) *id = entry->id;
  if (type != nullptr) *type = entry->type;
  if (name != nullptr) {
    name[0] = '\0';
    if (entry->name != nullptr) {
      // strncpy writes no NUL when the name has 255 characters or more, hence the next line.
      std::strncpy(name, entry->name, kResNameBufferSize - 1);
      name[kResNameBufferSize - 1] = '\0';
    }
  }
  ResErr = noErr;
}

void orva_libere_type_ressource(ResType type) {
  for (ResFileRecord* f = ResFileChain; f != nullptr; f = f->next) {
    for (Handle e = f->resourceList; e != nullptr; e = EntryOf(e)->next) {
      ResEntry* entry = EntryOf(e);
      if (entry->type != type || entry->data == nullptr) continue;
      // The entry itself stays in the list, so e still leads to the next one.
      DisposHandle(entry->data);
      entry->data = nullptr;
      entry->loaded = 0;
    }
  }
}
