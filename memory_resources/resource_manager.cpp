// The Resource Manager's state and its small queries on the chain of open files.
#include "memory_resources/resource_manager.h"

#include "memory_resources/resource_file_records.h"

ResFileRecord* ResFileChain = nullptr;
// A reference number, not a pointer: code that needs the current file's record looks it up with
// FindResFile, which gives null once no open file has that number.
SInt16 CurMap = 0;
OSErr ResErr = noErr;
Boolean ResLoad = 1;

namespace {
ResFontCacheInvalidate gFontCacheInvalidate = nullptr;
}

ResFontCacheInvalidate SetResFontCacheInvalidateHook(ResFontCacheInvalidate hook) {
  ResFontCacheInvalidate previous = gFontCacheInvalidate;
  gFontCacheInvalidate = hook;
  return previous;
}

void InvalidateResFontCache() {
  if (gFontCacheInvalidate != nullptr) gFontCacheInvalidate();
}

ResFileRecord* FindResFile(SInt16 refNum) {
  for (ResFileRecord* f = ResFileChain; f != nullptr; f = f->next)
    if (f->refNum == refNum) return f;
  return nullptr;
}

// Matches on the handle itself, file by file from the head of the chain, and leaves fileOut
// untouched when nothing is found.
ResEntry* EntryHolding(Handle data, ResFileRecord** fileOut) {
  // Entries not yet read hold null, so a null handle would otherwise match the first of them.
  if (data == nullptr) return nullptr;
  for (ResFileRecord* f = ResFileChain; f != nullptr; f = f->next) {
    for (Handle e = f->resourceList; e != nullptr; e = EntryOf(e)->next) {
      if (EntryOf(e)->data == data) {
        if (fileOut != nullptr) *fileOut = f;
        return EntryOf(e);
      }
    }
  }
  return nullptr;
}

short CurResFile() { return CurMap; }

// The head of the chain, or 0 when no file is open.
short orva_fichier_systeme() { return ResFileChain != nullptr ? ResFileChain->refNum : 0; }

OSErr ResError() { return ResErr; }

void SetResLoad(Boolean load) { ResLoad = load ? 1 : 0; }

void UseResFile(short refNum) {
  // An unknown number leaves CurMap as it was.
  if (FindResFile(refNum) == nullptr) {
    ResErr = resFNotFound;
    return;
  }
  CurMap = refNum;
  ResErr = noErr;
}

short HomeResFile(Handle h) {
  ResFileRecord* file = nullptr;
  if (EntryHolding(h, &file) == nullptr) {
    ResErr = resNotFound;
    return -1;
  }
  ResErr = noErr;
  return file->refNum;
}
