/*
 * Keeps typed data as entries laid end to end in one handle, and moves that handle's contents to
 * and from a file. scrapState tells where the contents are; with scrapHandle and scrapSize it is
 * shared throughout. Putting and getting first turn the never-used state into an empty scrap, load
 * a scrap that is on disk, do their work in memory and then write it back. The text functions near
 * the end are built on these calls and deal only in 'TEXT' entries.
 */
#include "toolbox_ui/scrap/scrap.h"

#include <cstring>

#include "memory_resources/file_services.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"

SInt16 scrapState = -1;
Handle scrapHandle = nullptr;
SInt32 scrapSize = 0;
SInt16 scrapCount = 0;

namespace {

constexpr SInt32 kEntryHeader = 12;  // type, entry size, data length

// Copied rather than cast, because entries follow one another without padding: after 5 bytes of
// data the next header starts at offset 17, which is not aligned for a 4-byte read.
SInt32 ReadInt32(const char* p) {
  SInt32 v;
  std::memcpy(&v, p, 4);
  return v;
}

void WriteInt32(char* p, SInt32 v) { std::memcpy(p, &v, 4); }

// The offset of the first entry of the type, -1 when none. An entry whose sizes run past the
// contents ends the search: the contents are only ours, but a damaged file must not be read past.
SInt32 FindEntry(ResType theType, SInt32* dataLength) {
  if (scrapHandle == nullptr || *scrapHandle == nullptr) return -1;
  const char* base = *scrapHandle;
  const SInt32 size = scrapSize;
  SInt32 at = 0;
  while (at <= size - kEntryHeader) {
    const auto type = ResType(ReadInt32(base + at));
    const SInt32 entrySize = ReadInt32(base + at + 4);
    const SInt32 length = ReadInt32(base + at + 8);
    // An entry size of at least 4 makes each step 12 bytes or more, so the loop ends. The limits
    // are subtracted from size rather than added to at, so a huge value read from the file cannot
    // overflow.
    if (length < 0 || length > size - at - kEntryHeader || entrySize < 4 || entrySize > size - at - 8) return -1;
    if (type == theType) {
      *dataLength = length;
      return at + kEntryHeader;
    }
    // The entry size leaves out the type and itself, hence the 8: 5 bytes of data have entry size
    // 9, and the next entry is 17 bytes on.
    at += 8 + entrySize;
  }
  return -1;
}

}  // namespace

SInt32 ZeroScrap() {
  if (scrapState == 0) {
    // On disk: the file is emptied.
    if (std::FILE* f = orva_ouvre_fichier(kScrapFileName, "wb", kSystemDirectory)) std::fclose(f);
  } else {
    if (scrapHandle != nullptr) DisposHandle(scrapHandle);
    scrapHandle = NewHandle(0);
    scrapState = 1;
  }
  scrapSize = 0;
  // Goes up with each emptying, not with each PutScrap, so a caller that kept the old value can
  // tell that the scrap was started afresh.
  ++scrapCount;
  return 0;
}

SInt32 PutScrap(SInt32 length, ResType theType, const void* source) {
  if (length < 0 || (length > 0 && source == nullptr)) return -1;
  if (scrapState == -1) ZeroScrap();
  const bool loaded = scrapState == 0;
  if (loaded && LoadScrap() != 0) {
    orva_erreur_systeme("ScrapManager: Putscrap: Loadscrap Error");
    return -1;
  }
  if (scrapHandle == nullptr) scrapHandle = NewHandle(0);
  const SInt32 at = scrapSize;
  if (scrapHandle == nullptr || length > 0x7FFFFFFF - kEntryHeader - at) {
    orva_erreur_systeme("ScrapManager: Putscrap: SetHandle Size Error");
    return -1;
  }
  SetHandleSize(scrapHandle, at + length + kEntryHeader);
  if (MemError() != noErr) {
    orva_erreur_systeme("ScrapManager: Putscrap: SetHandle Size Error");
    return -1;
  }
  // Taken only after SetHandleSize, which may move the block.
  char* p = *scrapHandle + at;
  WriteInt32(p, SInt32(theType));
  WriteInt32(p + 4, length + 4);
  WriteInt32(p + 8, length);
  if (length > 0) std::memcpy(p + kEntryHeader, source, std::size_t(length));
  // Raised only once the entry is complete, so the failures above leave the earlier entries as the
  // whole contents.
  scrapSize = at + length + kEntryHeader;
  if (loaded && UnloadScrap() != 0) {
    orva_erreur_systeme("ScapMangger: Putscrap: UnLoadscrap Error");
    return -1;
  }
  return 0;
}

SInt32 GetScrap(Handle hDest, ResType theType, SInt32* offset) {
  if (offset != nullptr) *offset = -1;
  if (scrapState == -1) ZeroScrap();
  const bool loaded = scrapState == 0;
  if (loaded && LoadScrap() != 0) {
    orva_erreur_systeme("ScapMangger: Putscrap: Loadscrap Error");
    return -1;
  }
  SInt32 length = 0;
  const SInt32 at = FindEntry(theType, &length);
  SInt32 result = noTypeErr;
  if (at >= 0) {
    result = length;
    if (offset != nullptr) *offset = at;
    if (hDest != nullptr) {
      SetHandleSize(hDest, length);
      if (MemError() != noErr) {
        result = -1;
      } else if (length > 0) {
        std::memcpy(*hDest, *scrapHandle + at, std::size_t(length));
      }
    }
  }
  if (loaded && UnloadScrap() != 0) {
    orva_erreur_systeme("ScapMangger: Getscrap: UnLoadscrap Error");
    return -1;
  }
  return result;
}

SInt32 LoadScrap() {
  if (scrapState != 0) return 0;
  std::FILE* f = orva_ouvre_fichier(kScrapFileName, "rb", kSystemDirectory);
  if (f == nullptr) return -1;
  SInt32 length = 0;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long end = std::ftell(f);
    length = end > 0 && end < 0x7FFFFFFF ? SInt32(end) : 0;
  }
  std::rewind(f);
  Handle h = NewHandle(length);
  // Read into a new handle first: the scrap's globals change only after a full read, so a failed
  // load leaves the state at 0 and can be tried again.
  if (h == nullptr || (length > 0 && std::fread(*h, 1, std::size_t(length), f) != std::size_t(length))) {
    if (h != nullptr) DisposHandle(h);
    std::fclose(f);
    return -1;
  }
  std::fclose(f);
  if (scrapHandle != nullptr) DisposHandle(scrapHandle);
  scrapHandle = h;
  scrapSize = length;
  scrapState = 1;
  return 0;
}

SInt32 UnloadScrap() {
  if (scrapState != 1) return 0;
  std::FILE* f = orva_ouvre_fichier(kScrapFileName, "wb", kSystemDirectory);
  if (f == nullptr) return -1;
  SInt32 result = 0;
  if (scrapSize > 0 && std::fwrite(*scrapHandle, 1, std::size_t(scrapSize), f) != std::size_t(scrapSize))
    result = dskFulErr;
  if (std::fclose(f) != 0) result = dskFulErr;
  // A file that could not be written completely would lose the contents: they stay in memory.
  if (result != 0) return result;
  if (scrapHandle != nullptr) DisposHandle(scrapHandle);
  scrapHandle = nullptr;
  scrapState = 0;
  return result;
}

ScrapStuff* InfoScrap() {
  static ScrapStuff info;
  info = ScrapStuff{scrapSize, scrapHandle, scrapCount, scrapState, kScrapFileName};
  return &info;
}

char* orva_scrap_lit_texte(SInt32* length) {
  *length = 0;
  SInt32 offset = -1;
  // Without a handle this call gets only the length, or a negative error when there is no text;
  // the second call copies the data and must report the same length.
  const SInt32 n = GetScrap(nullptr, FourCC("TEXT"), &offset);
  if (n < 0) return nullptr;
  // One byte more for the closing zero, which the returned length does not count.
  Ptr text = NewPtr(n + 1);
  if (text == nullptr) return nullptr;
  Handle h = NewHandle(0);
  if (h == nullptr || GetScrap(h, FourCC("TEXT"), &offset) != n) {
    if (h != nullptr) DisposHandle(h);
    DisposPtr(text);
    return nullptr;
  }
  if (n > 0) std::memcpy(text, *h, std::size_t(n));
  text[n] = 0;
  DisposHandle(h);
  *length = n;
  return text;
}

void orva_scrap_ecrit_texte(const char* text, SInt32 length) {
  ZeroScrap();
  PutScrap(length, FourCC("TEXT"), text);
}

void orva_scrap_oublie() {
  if (scrapHandle != nullptr) DisposHandle(scrapHandle);
  scrapHandle = nullptr;
  scrapState = -1;
  scrapSize = 0;
  scrapCount = 0;
}
