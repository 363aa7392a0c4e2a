// Font numbers: the redirected small numbers, numbers computed from family names or set in the
// "Fontes" section, and the family table behind GetFNum and GetFontName.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "graphics/font_numbers.h"
#include "graphics/font_service.h"
#include "graphics/text.h"
#include "platform/host.h"

namespace {

std::map<std::string, std::string> fontes;

std::size_t FakeProfile(const char* section, const char* key, const char* defaultValue, char* out, std::size_t size) {
  EXPECT_STREQ(section, "Fontes");
  auto it = fontes.find(key);
  const std::string v = it == fontes.end() ? defaultValue : it->second;
  std::snprintf(out, size, "%s", v.c_str());
  return std::strlen(out);
}

std::size_t FakeFamilies(HostFontFamily* out, std::size_t capacity) {
  const HostFontFamily all[] = {
      {1, 0x12, "Arial"},
      {1, 0x11, "Times New Roman"},
      {2, 0x31, "Courier"},
      {1, 0x12, "arial"},
  };
  std::size_t n = 0;
  for (const HostFontFamily& f : all)
    if (n < capacity) out[n++] = f;
  return n;
}

class FontNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    fontes.clear();
    SetFontProfileReader(FakeProfile);
    fonts_.fontFamilies = FakeFamilies;
    previousFonts_ = SetFontService(&fonts_);
    previous_ = InstallHost(&host_);
  }
  void TearDown() override {
    InstallHost(previous_);
    SetFontService(previousFonts_);
    SetFontProfileReader(nullptr);
    RebuildFontFamilies();
  }
  HostInterface host_{};
  const HostInterface* previous_ = nullptr;
  FontService fonts_{};
  const FontService* previousFonts_ = nullptr;
};

TEST_F(FontNumbers, SmallNumbersAreRedirectedAndWindowsNumbersKept) {
  const std::pair<SInt16, UInt16> table[] = {
      {2, 0xE100},
      {5, 0xE480},
      {6, 0xE400},
      {12, 0xE201},
      {20, 0xE180},
      {21, 0xE281},
      {22, 0xE300},
      {23, 0xE101},
      {0, 0},
      {3, 3},
      {8191, 8191},
      {8192, 8192},
      {SInt16(0xE480), 0xE480},
      {-1, 0xFFFF},
  };
  for (const auto& [in, out] : table) EXPECT_EQ(MapFontNumber(in), out) << in;
}

TEST_F(FontNumbers, FamilyClassFromTheNumbersOwnBits) {
  EXPECT_EQ(FamilyClassOfNumber(0xE201), 1);
  EXPECT_EQ(FamilyClassOfNumber(0xE480), 3);
  EXPECT_EQ(FamilyClassOfNumber(0xE100), 0);
  EXPECT_EQ(FamilyClassOfNumber(0x6F7E), 2);  // below 0xE000: (n >> 13) - 1
}

TEST_F(FontNumbers, ANumberComputedFromTheName) {
  // Worked by hand: a = 61, b = 62 for "Arial" with the default value text "0".
  EXPECT_EQ(FontNumberFromName("Arial", 2), 0x6F7E);
  // Case and punctuation do not count, the name's length and the value's length do.
  EXPECT_EQ(FontNumberFromName("ARIAL", 2), 0x6F7E);
  EXPECT_NE(FontNumberFromName("Ari-al", 2), 0x6F7E);
  fontes["Arial"] = "12";  // below 0xE000: the value's length (2) enters the computation
  EXPECT_NE(FontNumberFromName("Arial", 2), 0x6F7E);
  EXPECT_EQ(FontNumberFromName("Arial", 2), ComputedFontNumber("Arial", 2, 2));
}

TEST_F(FontNumbers, AFontesEntryGivesTheNumberOutright) {
  fontes["Courier"] = "E480";
  EXPECT_EQ(FontNumberFromName("Courier", 3), 0xE480);
  RebuildFontFamilies();
  char name[32];
  GetFontName(5, name);  // 5 is redirected to 0xE480
  EXPECT_STREQ(name, "Courier");
}

TEST_F(FontNumbers, TheFamilyTableAnswersNamesAndNumbers) {
  RebuildFontFamilies();
  EXPECT_EQ(fontFamilyCount, 3);  // "arial" has the number of "Arial" and is not added again
  SInt16 num = -1;
  GetFNum("times new roman", &num);
  EXPECT_EQ(UInt16(num), FontNumberFromName("Times New Roman", 1));
  char name[32];
  GetFontName(num, name);
  EXPECT_STREQ(name, "Times New Roman");
  GetFNum("Helvetica", &num);
  EXPECT_EQ(num, 0);
  GetFontName(3, name);
  EXPECT_STREQ(name, "");
  const FontFamilyEntry* courier = FindFontFamily(FontNumberFromName("Courier", 3));
  ASSERT_NE(courier, nullptr);
  EXPECT_EQ(courier->kind, 2);
  EXPECT_EQ(courier->familyClass, 3);
}

}  // namespace
