// Text through the Windows clipboard in code page 1252, with the layer's line ends.
#include "shell/win32/clipboard_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/win32/tests/clipboard_lock.h"
#include "shell/win32/win32.h"

namespace {

TEST(Win32Clipboard, TextRoundTripsByteForByte) {
  ClipboardTestLock lock;
  // Bytes above 0x7F would change on a detour through another code page. The space after \x80 ends
  // the escape; an f right behind it would be read as a further hex digit.
  const std::string text = "a\r\nb \xE9\xE8\x80 fin";
  ASSERT_TRUE(Win32ClipboardSetText(text.c_str(), text.size()));
  std::size_t length = 0;
  char* back = Win32ClipboardGetText(&length);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::string(back, length), text);
  EXPECT_EQ(back[length], '\0');
  Win32ClipboardFree(back);
}

TEST(Win32Clipboard, NoTextGivesNull) {
  ClipboardTestLock lock;
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  // Starts at 99 to prove that the call writes 0 when there is no text.
  std::size_t length = 99;
  EXPECT_EQ(Win32ClipboardGetText(&length), nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_FALSE(Win32ClipboardSetText(nullptr, 0));
}

}  // namespace
