// The language, the text numbers and the Windows version value.
#include <gtest/gtest.h>

#include <cstring>

#include "installer/core/installer_choices.h"

namespace {

TEST(InstallerLanguage, FrenchOnlyForFra) {
  struct Case {
    const char* value;
    bool french;
  } cases[] = {{"FRA", true}, {"fra", true}, {"Fra", true},   {"frc", false},  {"eng", false},
               {"", false},   {"fr", false}, {"fraa", false}, {nullptr, false}};
  for (const Case& c : cases) EXPECT_EQ(IsFrenchLanguage(c.value), c.french) << (c.value ? c.value : "(missing)");
}

TEST(InstallerTexts, EveryFrenchTextHasItsEnglishOneAThousandHigher) {
  unsigned french = 0;
  for (unsigned i = 0; i < kInstallerTextCount; ++i) {
    const unsigned n = kInstallerTextNumbers[i];
    ASSERT_NE(InstallerText(n), nullptr) << n;
    if (n < 1000) {
      ++french;
      EXPECT_EQ(TextNumber(n, true), n);
      EXPECT_NE(InstallerText(TextNumber(n, false)), nullptr) << n;
    }
  }
  EXPECT_EQ(french * 2, kInstallerTextCount);
  EXPECT_EQ(InstallerText(110), nullptr);
  EXPECT_EQ(InstallerText(1110), nullptr);
}

TEST(InstallerTexts, TheTextsAsTheUserReadsThem) {
  // Windows-1252: é is 0xE9, è 0xE8.
  EXPECT_STREQ(InstallerText(TextNumber(101, true)),
               "Je cr\xE9"
               "e %s");
  EXPECT_STREQ(InstallerText(TextNumber(101, false)), "Creating %s");
  EXPECT_STREQ(InstallerText(TextNumber(108, true)), "L'installation est incompl\xE8te");
  EXPECT_STREQ(InstallerText(TextNumber(109, false)), "Installation has been successfully completed ");
  EXPECT_STREQ(InstallerText(1107), "Can't create the target path");
  EXPECT_EQ(std::strncmp(InstallerText(200),
                         "L'application n\xE9"
                         "cessite le mode 32 bits",
                         38),
            0);
}

TEST(WindowsVersion, TheValueAndItsThreshold) {
  struct Case {
    std::uint32_t getVersion;  // as GetVersion returns it: major in the low byte, minor in the next
    std::uint32_t value;
    bool windows3;
  } cases[] = {
      {0x5F03, 863, false},     // Windows 95 (3.95)
      {0x2003, 800, false},     // 3.32, the threshold
      {0x1F03, 799, true},      // just below it
      {0x0A03, 778, true},      // Windows 3.1
      {0x0003, 768, true},      // Windows 3.0
      {0x0106, 1537, false},    // Windows 7 and what Wine reports
      {0x80000A03, 778, true},  // the high word (DOS version, Win32s bit) does not count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VersionValue(c.getVersion), c.value) << std::hex << c.getVersion;
    EXPECT_EQ(NeedsWindows3Setup(c.value), c.windows3) << c.value;
  }
}

}  // namespace
