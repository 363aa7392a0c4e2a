#include "tools/help/context_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HashCase {
  std::string name;
  std::uint32_t hash;
};

// The character values the format documents (1-9, '0' 10, '.' 12, '_' 13, letters 17-42 in either
// case, the empty name 1) and names built from them by hash * 43 + value.
TEST(ContextHash, MatchesThePublishedValues) {
  const HashCase cases[] = {
      {"", 1},
      {"1", 1},
      {"9", 9},
      {"0", 10},
      {".", 12},
      {"_", 13},
      {"a", 17},
      {"A", 17},
      {"z", 42},
      {"Z", 42},
      {"ab", 17 * 43 + 18},
      {"AB", 17 * 43 + 18},
      {"contents", 636769674u},
      {"scoresheet", 1746524109u},
      {"HID_MYTOPIC", 1751980405u},
  };
  for (const HashCase& c : cases) EXPECT_EQ(ContextHash(c.name), c.hash) << '"' << c.name << '"';
}

TEST(ContextHash, HighBytesCountAsSignedValues) {
  // 0xE9 adds 0xB9 read as a signed byte (-71); the sum wraps at 32 bits.
  EXPECT_EQ(ContextHash("\xE9t\xE9"), 4294837494u);
  EXPECT_EQ(ContextHash("a\xB4"), 17u * 43 + 11);
}

TEST(ContextHash, ValidNamesAreLettersDigitsUnderscoresAndDots) {
  EXPECT_TRUE(IsValidContextName("score_sheet.2"));
  EXPECT_FALSE(IsValidContextName(""));
  EXPECT_FALSE(IsValidContextName("score sheet"));
  EXPECT_FALSE(IsValidContextName("r\xE8gles"));
}

}  // namespace
