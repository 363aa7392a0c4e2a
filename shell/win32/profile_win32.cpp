#include "shell/win32/profile_win32.h"

#include "shell/win32/win32.h"

#include <climits>

namespace {
DWORD ClampSize(std::size_t size) { return size > DWORD(INT_MAX) ? DWORD(INT_MAX) : DWORD(size); }
}  // namespace

std::size_t Win32ProfileGetString(const char* section, const char* key, const char* defaultValue, char* out,
                                  std::size_t size, const char* file) {
  if (out == nullptr || size == 0) return 0;
  // A null key would make the call list every key of the section; the layer always names one.
  if (section == nullptr || key == nullptr) {
    out[0] = 0;
    return 0;
  }
  return GetPrivateProfileStringA(section, key, defaultValue != nullptr ? defaultValue : "", out, ClampSize(size),
                                  file);
}

int Win32ProfileGetInt(const char* section, const char* key, int defaultValue, const char* file) {
  if (section == nullptr || key == nullptr) return defaultValue;
  return int(GetPrivateProfileIntA(section, key, defaultValue, file));
}

bool Win32ProfileWriteString(const char* section, const char* key, const char* value, const char* file) {
  // A null section or key would delete a whole section or file; the layer never asks for that.
  if (section == nullptr || key == nullptr) return false;
  return WritePrivateProfileStringA(section, key, value, file) != FALSE;
}

int Win32SystemProfileGetInt(const char* section, const char* key, int defaultValue) {
  if (section == nullptr || key == nullptr) return defaultValue;
  return int(GetProfileIntA(section, key, defaultValue));
}

std::size_t Win32WindowsDirectory(char* out, std::size_t size) {
  if (out == nullptr || size == 0) return 0;
  const UINT n = GetWindowsDirectoryA(out, UINT(ClampSize(size)));
  if (n == 0 || n >= size) {
    out[0] = 0;
    return 0;
  }
  return n;
}
