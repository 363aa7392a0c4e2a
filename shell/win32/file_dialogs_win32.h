// The Windows common open and save boxes of Standard File, and drive labels.
#pragma once

#include <cstddef>

// The OPENFILENAMEA filled as Standard File asks: structure size 76, the main window as owner,
// a 512-byte file buffer holding the proposed name (empty for none) and an empty 256-byte title
// buffer, the working directory as the initial directory.
struct CommonFileDialogRequest {
  const char* title;
  const char* filter;  // zero-terminated pairs ending with an extra zero
  bool save;
};
// The flags of each box: open OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, save OFN_HIDEREADONLY |
// OFN_OVERWRITEPROMPT.
unsigned long CommonFileDialogFlags(bool save);

// path: on entry the name to propose (NUL-terminated within size; empty for none), on return the
// chosen file's full path.
bool Win32OpenFileDialog(const char* title, const char* filter, std::size_t filterLength, char* path, std::size_t size);
bool Win32SaveFileDialog(const char* title, const char* filter, std::size_t filterLength, char* path, std::size_t size);
bool Win32DriveLabel(int drive, char* out, std::size_t size);
