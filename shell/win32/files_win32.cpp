/*
 * Answers questions about the program's path, a directory's entries and the drives through the
 * ANSI Windows calls. Each function stands alone and fills buffers the caller owns.
 */
#include "shell/win32/files_win32.h"

#include "shell/win32/win32.h"

#include <cstring>
#include <string>

std::size_t Win32ProgramPath(char* out, std::size_t size) {
  if (out == nullptr || size == 0) return 0;
  // A return equal to size means the path was cut: 260 bytes hold at most 259 characters and the
  // NUL.
  const DWORD n = GetModuleFileNameA(nullptr, out, DWORD(size));
  if (n == 0 || n >= size) {  // truncated paths are no path
    out[0] = 0;
    return 0;
  }
  return n;
}

bool Win32ListDirectory(const char* directory, HostDirectoryEntry* entries, std::size_t capacity, std::size_t* count) {
  if (count != nullptr) *count = 0;
  if (directory == nullptr || entries == nullptr || count == nullptr) return false;
  std::string pattern = directory;
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  pattern += "*.*";
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    if (std::strcmp(found.cFileName, ".") == 0 || std::strcmp(found.cFileName, "..") == 0) continue;
    // A full array ends the listing but still returns true, so *count equal to capacity can mean
    // that entries were left out.
    if (*count >= capacity) break;
    HostDirectoryEntry& e = entries[(*count)++];
    std::memset(e.name, 0, sizeof e.name);
    std::memcpy(e.name, found.cFileName, strnlen(found.cFileName, sizeof e.name - 1));
    // Equality, not a bit test: a directory that is also hidden or read-only does not count as
    // plain.
    e.plainDirectory = found.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return true;
}

int Win32LogicalDriveCount() {
  DWORD drives = GetLogicalDrives();
  int highest = 0;
  for (int i = 0; i < 32; ++i) {
    if (drives & (DWORD(1) << i)) highest = i + 1;
  }
  // The highest letter in use, not the number of drives: A, C and E give 5.
  return highest;
}

bool Win32DriveAnswers(int drive) {
  if (drive < 0 || drive >= 26) return false;
  const char root[4] = {char('A' + drive), ':', '\\', 0};
  // An empty floppy or CD drive must answer "no" without the system's "insert a disk" box.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  DWORD serial = 0, maxLength = 0, flags = 0;
  const bool answers = GetVolumeInformationA(root, nullptr, 0, &serial, &maxLength, &flags, nullptr, 0) != FALSE;
  // The error mode belongs to the whole process, so the earlier one is put back.
  SetErrorMode(previous);
  return answers;
}
