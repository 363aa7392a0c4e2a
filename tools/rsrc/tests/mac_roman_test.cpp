/*
 * Checks the conversion between Mac Roman and UTF-8 in both directions. Single bytes go to UTF-8
 * and back unchanged, and chosen French letters and symbols must give fixed codes. Text that has
 * no Mac Roman code, or is not valid UTF-8, must yield no value and leave the reason in the string
 * passed as second argument.
 */
#include "tools/rsrc/mac_roman.h"

#include <gtest/gtest.h>

namespace {

TEST(MacRoman, EveryByteSurvivesTheRoundTrip) {
  // The counter is an int because an 8-bit one would wrap after 255 and never reach the limit.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, char(b));
    const std::optional<std::string> back = Utf8ToMacRoman(MacRomanToUtf8(one));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, one) << b;
  }
}

TEST(MacRoman, FrenchLettersAndSymbols) {
  EXPECT_EQ(Utf8ToMacRoman("é"), std::string("\x8E"));
  EXPECT_EQ(Utf8ToMacRoman("Règle à côté"), std::string("R\x8Fgle \x88 c\x99t\x8E"));
  EXPECT_EQ(Utf8ToMacRoman("Œuvre…"), std::string("\xCEuvre\xC9"));
  EXPECT_EQ(Utf8ToMacRoman("€"), std::string("\xDB"));
  EXPECT_EQ(Utf8ToMacRoman("¤"), std::string("\xDB"));             // the code's meaning before the euro
  EXPECT_EQ(Utf8ToMacRoman("\xEF\xA3\xBF"), std::string("\xF0"));  // the Apple logo, U+F8FF
  EXPECT_EQ(MacRomanToUtf8("\x8E\xA5"), "é•");
}

TEST(MacRoman, RejectsWhatItCannotEncode) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"\xC4\x89", "'ĉ' (U+0109)"},          // ĉ has no Mac Roman code
      {"ok \xF0\x9F\x98\x80", "(U+1F600)"},  // emoji
      {"\xC3", "truncated"},
      {"\xC3(", "malformed"},
      {"\xFF", "malformed"},
      {"\xC0\x80", "overlong"},
  };
  for (const auto& c : cases) {
    std::string bad;
    EXPECT_FALSE(Utf8ToMacRoman(c.text, &bad).has_value()) << c.text;
    EXPECT_NE(bad.find(c.reason), std::string::npos) << bad;
  }
}

}  // namespace
