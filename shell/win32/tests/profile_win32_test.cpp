// The profile functions on a settings file in the Windows directory, as the layer relies on them.
#include "shell/win32/profile_win32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/win32/win32.h"

namespace {

// Never the real settings file, and one per test program: CTest runs them side by side.
const std::string kFileName = "TK" + std::to_string(GetCurrentProcessId()) + ".INI";
// Points into kFileName, which is defined just above and therefore constructed first.
const char* const kFile = kFileName.c_str();

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { Remove(); }
  void TearDown() override { Remove(); }
  static std::string Path() {
    char dir[MAX_PATH];
    const std::size_t n = Win32WindowsDirectory(dir, sizeof dir);
    return std::string(dir, n) + "\\" + kFile;
  }
  static void Remove() {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kFile);  // flush any cached copy
    // The result is ignored because the file usually does not exist yet when SetUp calls this.
    DeleteFileA(Path().c_str());
  }
  // The size passed on must not exceed the 300 bytes of the local buffer. Each call also checks
  // that the returned length matches the text.
  static std::string Get(const char* section, const char* key, const char* def, std::size_t size = 80) {
    char out[300] = {};
    const std::size_t n = Win32ProfileGetString(section, key, def, out, size, kFile);
    EXPECT_EQ(n, std::string(out).size());
    return out;
  }
};

TEST_F(ProfileTest, WindowsDirectoryIsWhereAFileWithoutDirectoryGoes) {
  char dir[MAX_PATH];
  const std::size_t n = Win32WindowsDirectory(dir, sizeof dir);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(std::string(dir).size(), n);
  // Two bytes cannot hold even a drive root with its terminator.
  char tiny[2];
  EXPECT_EQ(Win32WindowsDirectory(tiny, sizeof tiny), 0u) << "a directory that does not fit is no directory";

  // Written under the bare name and then opened by full path, which shows that both reach the same
  // file.
  ASSERT_TRUE(Win32ProfileWriteString("Audio", "Volume", "0", kFile));
  std::FILE* f = std::fopen(Path().c_str(), "rb");
  ASSERT_NE(f, nullptr) << Path();
  std::fclose(f);
}

TEST_F(ProfileTest, MissingFileOrKeyGivesTheDefault) {
  EXPECT_EQ(Get("Couleurs", "CouleurInvert", "0 0 0"), "0 0 0");
  EXPECT_EQ(Win32ProfileGetInt("Bureau", "PICT", -9996, kFile), -9996);
  ASSERT_TRUE(Win32ProfileWriteString("Audio", "Volume", "1", kFile));
  // First a missing key in an existing section, then a missing section in an existing file.
  EXPECT_EQ(Get("Audio", "Autre", "x"), "x");
  EXPECT_EQ(Get("Ailleurs", "Volume", ""), "");
}

TEST_F(ProfileTest, SectionsAndKeysIgnoreCaseAndIntegersTakeTheLeadingNumber) {
  ASSERT_TRUE(Win32ProfileWriteString("Tolka", "NbExec", "12 (executions de l'application)", kFile));
  ASSERT_TRUE(Win32ProfileWriteString("Tolka", "Crash", "1 (Derniere execution incomplete)", kFile));
  // Reading stops after the leading digits, so the remark in parentheses is ignored and 12
  // remains.
  EXPECT_EQ(Win32ProfileGetInt("TOLKA", "nbexec", 0, kFile), 12);
  EXPECT_EQ(Win32ProfileGetInt("tolka", "CRASH", 0, kFile), 1);
  EXPECT_EQ(Get("tOLKA", "NBEXEC", ""), "12 (executions de l'application)");
  // Rewriting replaces the value rather than adding a second key.
  ASSERT_TRUE(Win32ProfileWriteString("tolka", "crash", "0 (Derniere execution complete)", kFile));
  // The default of 7 tells a stored 0 from a key that was not found.
  EXPECT_EQ(Win32ProfileGetInt("Tolka", "Crash", 7, kFile), 0);
}

TEST_F(ProfileTest, LongValuesAreCutToTheBuffer) {
  ASSERT_TRUE(Win32ProfileWriteString("Chemin", "ZUROR", "C:\\TOLKA\\SYSTEME", kFile));
  // Eight bytes leave room for seven characters and the terminator.
  EXPECT_EQ(Get("Chemin", "ZUROR", "", 8), "C:\\TOLK");
  EXPECT_EQ(Get("Chemin", "ZUROR", "", 256), "C:\\TOLKA\\SYSTEME");
}

TEST_F(ProfileTest, NullNamesNeverListOrDeleteWholeSections) {
  ASSERT_TRUE(Win32ProfileWriteString("Audio", "Volume", "1", kFile));
  // For the Windows call underneath, a null key means deleting the whole section, so it must be
  // refused beforehand.
  EXPECT_FALSE(Win32ProfileWriteString("Audio", nullptr, "x", kFile));
  EXPECT_FALSE(Win32ProfileWriteString(nullptr, "Volume", "x", kFile));
  // A null key would list the section's key names in Windows; here it gives an empty string, not
  // even the default.
  EXPECT_EQ(Get("Audio", nullptr, "d"), "");
  EXPECT_EQ(Get("Audio", "Volume", ""), "1");
}

}  // namespace
