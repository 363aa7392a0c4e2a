// The profile functions on the layer's settings file: the system's own initialisation-file calls,
// with a file name without a directory, so the file lies in the Windows directory.
#pragma once

#include <cstddef>

std::size_t Win32ProfileGetString(const char* section, const char* key, const char* defaultValue, char* out,
                                  std::size_t size, const char* file);
int Win32ProfileGetInt(const char* section, const char* key, int defaultValue, const char* file);
bool Win32ProfileWriteString(const char* section, const char* key, const char* value, const char* file);
int Win32SystemProfileGetInt(const char* section, const char* key, int defaultValue);
// GetWindowsDirectoryA: the length written, 0 when it cannot be read or does not fit.
std::size_t Win32WindowsDirectory(char* out, std::size_t size);
