/*
 * Converts both strings to UTF-16 first, so the wide message box shows their accents as written.
 */
#include "shell/win32/message_box_win32.h"

#include "shell/win32/win32.h"

#include <string>

namespace {

std::wstring FromCodePage1252(const char* text) {
  if (text == nullptr || text[0] == 0) return {};
  // The -1 makes the count include the NUL: "abc" gives n = 4, which the resize below trims to 3.
  const int n = MultiByteToWideChar(1252, 0, text, -1, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(std::size_t(n), L'\0');
  MultiByteToWideChar(1252, 0, text, -1, wide.data(), n);
  wide.resize(std::size_t(n - 1));  // without the NUL
  return wide;
}

}  // namespace

void Win32MessageBox(const char* text, const char* title) {
  const std::wstring wideText = FromCodePage1252(text);
  const std::wstring wideTitle = FromCodePage1252(title);
  MessageBoxW(nullptr, wideText.c_str(), wideTitle.c_str(), MB_OK | MB_ICONHAND);
}
