/*
 * Keeps one process-wide file opener, which OpenLayerFile calls without a check because
 * SetFileOpenHook never stores null. The previous opener is returned so that a caller can put it
 * back.
 */
#include "memory_resources/file_open_hook.h"

namespace {
FileOpenFunction gFileOpen = OpenFileInCurrentDirectory;
}

std::FILE* OpenFileInCurrentDirectory(const char* name, const char* mode, short /*index*/) {
  if (name == nullptr || mode == nullptr) return nullptr;
  return std::fopen(name, mode);
}

FileOpenFunction SetFileOpenHook(FileOpenFunction open) {
  FileOpenFunction previous = gFileOpen;
  gFileOpen = open != nullptr ? open : OpenFileInCurrentDirectory;
  return previous;
}

std::FILE* OpenLayerFile(const char* name, const char* mode, short index) { return gFileOpen(name, mode, index); }
