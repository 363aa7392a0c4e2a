// Finding resources: by type and id or name along the chain, by index in the current file, and the
// counts of resources and types.
#include <cstring>
#include <vector>

#include "memory_resources/resource_file_records.h"
#include "memory_resources/resource_manager.h"

namespace {

// The first entry of a file that has the type and matches, or null.
template <typename Match>
ResEntry* FindInFile(const ResFileRecord* file, ResType type, Match matches) {
  const ResTypeElement* table = TypeTableOf(file);
  for (UInt16 t = 0; t < file->typeCount; ++t) {
    if (table[t].code != type) continue;
    Handle e = table[t].firstEntry;
    for (UInt16 i = 0; i < table[t].count && e != nullptr; ++i, e = EntryOf(e)->next)
      if (matches(*EntryOf(e))) return EntryOf(e);
  }
  return nullptr;
}

// From the current file to the oldest: the first match that ends up with a data handle. A match whose
// data could not be read lets the search go on in the next file.
template <typename Match>
Handle SearchChain(ResType type, Match matches) {
  for (ResFileRecord* file = FindResFile(CurMap); file != nullptr; file = file->next) {
    ResEntry* entry = FindInFile(file, type, matches);
    if (entry == nullptr) continue;
    LoadResEntry(file, entry);
    if (entry->data != nullptr) {
      ResErr = noErr;
      return entry->data;
    }
  }
  ResErr = resNotFound;
  return nullptr;
}

short Clamp16(long n) { return n > 32767 ? short(32767) : short(n); }

long CountInFile(const ResFileRecord* file, ResType type) {
  long n = 0;
  for (Handle e = file->resourceList; e != nullptr; e = EntryOf(e)->next)
    if (EntryOf(e)->type == type) ++n;
  return n;
}

// Distinct types of a file in resource-list order, appended to `types` when not yet there.
void CollectTypes(const ResFileRecord* file, std::vector<ResType>& types) {
  for (Handle e = file->resourceList; e != nullptr; e = EntryOf(e)->next) {
    const ResType t = EntryOf(e)->type;
    bool seen = false;
    for (ResType known : types) seen = seen || known == t;
    if (!seen) types.push_back(t);
  }
}

}  // namespace

Handle GetResource(ResType type, short id) {
  return SearchChain(type, [id](const ResEntry& e) { return e.id == id; });
}

Handle GetNamedResource(ResType type, const char* name) {
  if (name == nullptr) {
    ResErr = resNotFound;
    return nullptr;
  }
  return SearchChain(type, [name](const ResEntry& e) { return e.name != nullptr && std::strcmp(e.name, name) == 0; });
}

Handle Get1IndResource(ResType type, short index) {
  ResFileRecord* file = FindResFile(CurMap);
  if (file != nullptr && index >= 1) {
    short n = 0;
    for (Handle e = file->resourceList; e != nullptr; e = EntryOf(e)->next) {
      ResEntry* entry = EntryOf(e);
      if (entry->type != type || ++n != index) continue;
      LoadResEntry(file, entry);
      ResErr = entry->data != nullptr ? noErr : resNotFound;
      return entry->data;
    }
  }
  ResErr = resNotFound;
  return nullptr;
}

short CountResources(ResType type) {
  long n = 0;
  for (const ResFileRecord* f = ResFileChain; f != nullptr; f = f->next) n += CountInFile(f, type);
  ResErr = noErr;
  return Clamp16(n);
}

short Count1Resources(ResType type) {
  const ResFileRecord* file = FindResFile(CurMap);
  ResErr = noErr;
  return file != nullptr ? Clamp16(CountInFile(file, type)) : short(0);
}

short CountTypes() {
  std::vector<ResType> types;
  for (const ResFileRecord* f = ResFileChain; f != nullptr; f = f->next) CollectTypes(f, types);
  ResErr = noErr;
  return Clamp16(long(types.size()));
}

short Count1Types() {
  std::vector<ResType> types;
  if (const ResFileRecord* file = FindResFile(CurMap)) CollectTypes(file, types);
  ResErr = noErr;
  return Clamp16(long(types.size()));
}

void Get1IndType(ResType* type, short index) {
  if (type == nullptr) return;
  std::vector<ResType> types;
  if (const ResFileRecord* file = FindResFile(CurMap)) CollectTypes(file, types);
  if (index >= 1 && std::size_t(index) <= types.size()) {
    *type = types[std::size_t(index) - 1];
    ResErr = noErr;
  } else {
    *type = 0;
    ResErr = resNotFound;
  }
}

void orva_info_ressource_indexee(ResType type, short index, short* id, char* name) {
  if (id != nullptr) *id = 0;
  if (name != nullptr) name[0] = '\0';
  long n = 0;
  for (const ResFileRecord* f = ResFileChain; f != nullptr; f = f->next) {
    const ResTypeElement* table = TypeTableOf(f);
    for (UInt16 t = 0; t < f->typeCount; ++t) {
      if (table[t].code != type) continue;
      Handle e = table[t].firstEntry;
      for (UInt16 i = 0; i < table[t].count && e != nullptr; ++i, e = EntryOf(e)->next) {
        if (++n != index) continue;
        const ResEntry* entry = EntryOf(e);
        if (id != nullptr) *id = entry->id;
        if (name != nullptr && entry->name != nullptr) {
          std::strncpy(name, entry->name, kResNameBufferSize - 1);
          name[kResNameBufferSize - 1] = '\0';
        }
        ResErr = noErr;
        return;
      }
    }
  }
  ResErr = resNotFound;
}
