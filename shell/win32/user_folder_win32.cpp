/*
 * Builds the path of the program's folder below a per-user shell folder and makes sure it exists,
 * returning the length without the terminator; failures return 0 and leave an empty string.
 */
#include "shell/win32/user_folder_win32.h"

#include "shell/win32/win32.h"

#include <shlobj.h>

#include <cstring>

std::size_t Win32UserFolder(HostUserFolder kind, char* out, std::size_t size) {
  if (out == nullptr || size == 0) return 0;
  out[0] = 0;
  char base[MAX_PATH];
  const int folder = kind == HostUserFolder::Documents ? CSIDL_PERSONAL : CSIDL_LOCAL_APPDATA;
  if (SHGetFolderPathA(nullptr, folder | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, base) != S_OK) return 0;
  const std::size_t baseLength = std::strlen(base);
  static const char kSub[] = "\\Tolka";
  // sizeof kSub is 7 with its terminator, so a 20-character base needs 27 bytes.
  if (baseLength + sizeof kSub > size) return 0;
  std::memcpy(out, base, baseLength);
  std::memcpy(out + baseLength, kSub, sizeof kSub);
  if (CreateDirectoryA(out, nullptr) == FALSE && GetLastError() != ERROR_ALREADY_EXISTS) {
    out[0] = 0;
    return 0;
  }
  // A plain file of that name also gives ERROR_ALREADY_EXISTS.
  const DWORD attributes = GetFileAttributesA(out);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    out[0] = 0;
    return 0;
  }
  return baseLength + sizeof kSub - 1;
}
