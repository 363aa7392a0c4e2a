#include "shell/win32/clipboard_win32.h"

#include "shell/win32/win32.h"

#include <cstring>
#include <new>

#include "shell/win32/win32_shell_state.h"

namespace {

// Opened for the main window when there is one: a clipboard emptied while opened for no window
// has no owner, and SetClipboardData then fails.
bool Open() { return OpenClipboard(TheWin32Shell().mainWindow) != FALSE; }

}  // namespace

char* Win32ClipboardGetText(std::size_t* length) {
  if (length != nullptr) *length = 0;
  if (!IsClipboardFormatAvailable(CF_TEXT) || !Open()) return nullptr;
  char* copy = nullptr;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* text = static_cast<const char*>(GlobalLock(data))) {
      // The text ends at its NUL or at the end of the block, whichever comes first.
      const SIZE_T capacity = GlobalSize(data);
      std::size_t n = 0;
      while (n < capacity && text[n] != 0) ++n;
      copy = new (std::nothrow) char[n + 1];
      if (copy != nullptr) {
        std::memcpy(copy, text, n);
        copy[n] = 0;
        if (length != nullptr) *length = n;
      }
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return copy;
}

void Win32ClipboardFree(char* text) { delete[] text; }

bool Win32ClipboardSetText(const char* text, std::size_t length) {
  if (text == nullptr) return false;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, length + 1);
  if (block == nullptr) return false;
  char* target = static_cast<char*>(GlobalLock(block));
  if (target == nullptr) {
    GlobalFree(block);
    return false;
  }
  std::memcpy(target, text, length);
  target[length] = 0;
  GlobalUnlock(block);
  if (!Open()) {
    GlobalFree(block);
    return false;
  }
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_TEXT, block) != nullptr;
  CloseClipboard();
  if (!placed) GlobalFree(block);  // the clipboard owns the block only when it took it
  return placed;
}
