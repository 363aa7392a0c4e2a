/*
 * Checks the character and key tables against sample values and through round trips, together with
 * the clipboard and UTF-8 conversions. The conversions are called directly with fixed input. The
 * GetKeys check needs a keyboard, so it installs the fake host, sets key states in it and removes
 * the host again.
 */
#include <gtest/gtest.h>

#include "shell/character_tables.h"
#include "shell/clipboard_glue.h"
#include "shell/events.h"
#include "shell/tests/fake_host.h"
#include "shell/text_encoding.h"

namespace {

TEST(CharacterTables, VirtualKeysThatPostKeyDown) {
  const std::pair<unsigned, int> cases[] = {
      {vk::Prior, 11}, {vk::Next, 12},  {vk::End, 4},    {vk::Home, 1},   {vk::Left, 28},
      {vk::Up, 30},    {vk::Right, 29}, {vk::Down, 31},  {vk::Insert, 5}, {vk::Delete, 127},
      {vk::F1, 16},    {'A', 0},        {vk::Return, 0}, {vk::F1 + 1, 0}, {vk::Control, 0},
  };
  // 0 means that the key posts no character on key-down, as for letters, Return and F2.
  for (auto [key, c] : cases) EXPECT_EQ(KeyDownCharacter(key), c) << "key " << key;
}

TEST(CharacterTables, WindowsToMacintoshSamples) {
  const std::pair<int, int> cases[] = {
      {'a', 'a'},   {0x7E, 0x7E}, {0x7F, 0x3F}, {0x80, 0x3F}, {0x82, 0xE2}, {0x85, 0xC9}, {0x99, 0xAA},
      {0xA0, 0xCA}, {0xA6, 0x7F}, {0xC4, 0x80}, {0xE9, 0x8E}, {0xF7, 0xD6}, {0xFF, 0xD8}, {0xD0, 0x3F},
  };
  for (auto [w, m] : cases) EXPECT_EQ(WindowsToMac(std::uint8_t(w)), m) << std::hex << w;
}

TEST(CharacterTables, MacintoshToWindowsSamples) {
  const std::pair<int, int> cases[] = {
      {0x7F, 0xA6}, {0x80, 0xC4}, {0x8E, 0xE9}, {0xA5, 0x95}, {0xAD, 0x3D}, {0xC9, 0x85}, {0xF0, 0x40}, {0xFF, 0x88},
  };
  for (auto [m, w] : cases) EXPECT_EQ(MacToWindows(std::uint8_t(m)), w) << std::hex << m;
}

TEST(CharacterTables, EveryTranslatedWindowsCharacterComesBackUnchanged) {
  for (int w = 0; w < 256; ++w) {
    std::uint8_t m = WindowsToMac(std::uint8_t(w));
    // A question mark stands for a character without a Macintosh code and cannot come back; the
    // real question mark is still checked.
    if (m == '?' && w != '?') continue;
    EXPECT_EQ(MacToWindows(m), w) << std::hex << w;
  }
}

TEST(CharacterTables, KeyMapCodesAndTheirBitsInGetKeys) {
  EXPECT_EQ(KeyMapCode(vk::Return), 0x24);
  // The keypad codes have a gap: 7 is 0x59 and 8 is 0x5B, so they cannot be computed by adding the
  // digit.
  EXPECT_EQ(KeyMapCode(vk::Numpad0 + 7), 0x59);
  EXPECT_EQ(KeyMapCode(vk::Numpad0 + 8), 0x5B);
  EXPECT_EQ(KeyMapCode(vk::Help), 0x73);
  EXPECT_EQ(KeyMapCode(vk::F15), 0x71);
  EXPECT_EQ(KeyMapCode('A'), -1);
  EXPECT_EQ(KeyMapCode('0'), -1);

  fake::Install();
  fake::S().keyboard[vk::Return] = 0x80;     // held
  fake::S().keyboard[vk::Capital] = 0x01;    // toggled, not held
  fake::S().keyboard[vk::Up] = 0x01;         // toggled only: not reported
  fake::S().keyboard[unsigned('A')] = 0x80;  // letters are not reported
  KeyMap keys;
  GetKeys(keys);
  auto* bytes = reinterpret_cast<const std::uint8_t*>(keys);
  // Code k is bit (k & 7) of byte 4 (k >> 5) + 3 - ((k >> 3) & 3) on a little-endian machine.
  std::uint8_t expected[16] = {};
  // Code 0x24 gives 4 * 1 + 3 - 0 = byte 7, bit 4. Code 0x39, Caps Lock, gives 4 * 1 + 3 - 3 =
  // byte 4, bit 1; it is expected from the toggle bit alone, which does not count for Up.
  expected[4 * (0x24 >> 5) + 3 - ((0x24 >> 3) & 3)] |= 1 << (0x24 & 7);
  expected[4 * (0x39 >> 5) + 3 - ((0x39 >> 3) & 3)] |= 1 << (0x39 & 7);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
  // Read as native integers the words hold the classic big-endian values: code 0x24 is byte 0,
  // bit 4 of word 1 (value bit 28), code 0x39 byte 3, bit 1 (value bit 1).
  EXPECT_EQ(keys[1], (1u << 28) | (1u << 1));
  EXPECT_EQ(keys[0] | keys[2] | keys[3], 0u);
  // Takes the fake host away so that later tests do not run with it.
  InstallHost(nullptr);
}

TEST(ClipboardGlue, LineEndsAndCharactersBothWays) {
  EXPECT_EQ(ScrapTextToWindows("a\rb", 3), "a\r\nb");
  EXPECT_EQ(WindowsTextToScrap("a\r\nb", 4), "a\rb");
  std::string mac = "\x8E\xA5";  // é and bullet in the Macintosh set
  EXPECT_EQ(ScrapTextToWindows(mac.data(), mac.size()), "\xE9\x95");
  EXPECT_EQ(WindowsTextToScrap("\xE9\x95", 2), mac);
}

TEST(TextEncoding, Cp1252AndUtf8BothWays) {
  EXPECT_EQ(Cp1252ToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(Utf8ToCp1252("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80");
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");  // no 1252 code
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");        // truncated sequence
  // The four bytes are one character and give one question mark; reading goes on at the x.
  EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80x"), "?x");
  // The range includes byte 0 and the codes that Windows-1252 leaves undefined, such as 0x81; they
  // too must come back.
  for (int c = 0; c < 256; ++c) {
    std::string one(1, char(c));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << c;
  }
}

}  // namespace
