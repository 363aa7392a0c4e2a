// The SYSTEM.INI edit on small files in a scratch folder: where the line goes, what counts as already
// there, the backup, and the files that cannot be edited.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "installer/core/ini_line.h"

namespace {

namespace fs = std::filesystem;

class IniLine : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / (std::string("tolka_ini_") + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ini_ = (dir_ / "SYSTEM.INI").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& text) { std::ofstream(ini_) << text; }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Ensure() { return EnsureIniLine(ini_.c_str(), "386Enh", "device", "dva.386"); }

  fs::path dir_;
  std::string ini_;
};

TEST_F(IniLine, GoesAtTheEndOfTheSectionBeforeTheNextHeaderAndKeepsTheOldFile) {
  const std::string before =
      "[boot]\nshell=progman.exe\n[386Enh]\ndevice=*vpicd\nEMMExclude=A000-EFFF\n"
      "[NonWindowsApp]\nlocalTSRs=dosedit\n";
  Write(before);
  EXPECT_TRUE(Ensure());
  EXPECT_EQ(Read(ini_),
            "[boot]\nshell=progman.exe\n[386Enh]\ndevice=*vpicd\nEMMExclude=A000-EFFF\n"
            "device=dva.386\n[NonWindowsApp]\nlocalTSRs=dosedit\n");
  EXPECT_EQ(Read(dir_ / "SYSTEM.bak"), before);
  EXPECT_FALSE(fs::exists(dir_ / "SYSTEM.TMP"));
}

TEST_F(IniLine, ALineAlreadyThereLeavesTheFileUntouched) {
  const char* cases[] = {
      "[386Enh]\ndevice=dva.386\n[NonWindowsApp]\n", "[386Enh]\nDEVICE=DVA.386\n[NonWindowsApp]\n",
      "[386enh]\nDevice=Dva.386\n[NonWindowsApp]\n", "[386Enh]\ndevice=C:\\WINDOWS\\SYSTEM\\dva.386\n[NonWindowsApp]\n",
      "[386Enh]\ndevice=*vpicd\ndevice=dva.386",  // last line without a line end
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    Write(text);
    EXPECT_FALSE(Ensure());
    EXPECT_EQ(Read(ini_), text);
    EXPECT_FALSE(fs::exists(dir_ / "SYSTEM.bak"));
    EXPECT_FALSE(fs::exists(dir_ / "SYSTEM.TMP"));
  }
}

TEST_F(IniLine, TheLineCountsOnlyInItsSectionAndUnderItsKey) {
  // The same line in another section, or the value under another key, is not the line.
  Write("[boot]\ndevice=dva.386\n[386Enh]\nother=dva.386\nxdva.386\n[NonWindowsApp]\n");
  EXPECT_TRUE(Ensure());
  EXPECT_EQ(Read(ini_),
            "[boot]\ndevice=dva.386\n[386Enh]\nother=dva.386\nxdva.386\ndevice=dva.386\n"
            "[NonWindowsApp]\n");
  // A value shorter than the name never matches.
  Write("[386Enh]\ndevice=386\n[x]\n");
  EXPECT_TRUE(Ensure());
  EXPECT_EQ(Read(ini_), "[386Enh]\ndevice=386\ndevice=dva.386\n[x]\n");
}

TEST_F(IniLine, ALastSectionGetsTheLineAtTheEndOfTheFile) {
  Write("[boot]\nshell=progman.exe\n[386Enh]\ndevice=*vpicd\n");
  EXPECT_TRUE(Ensure());
  EXPECT_EQ(Read(ini_), "[boot]\nshell=progman.exe\n[386Enh]\ndevice=*vpicd\ndevice=dva.386\n");
  Write("[386Enh]\ndevice=*vpicd");
  EXPECT_TRUE(Ensure());
  EXPECT_EQ(Read(ini_), "[386Enh]\ndevice=*vpicd\ndevice=dva.386\n");
}

TEST_F(IniLine, NoSectionNoChange) {
  const std::string text = "[boot]\nshell=progman.exe\n";
  Write(text);
  EXPECT_FALSE(Ensure());
  EXPECT_EQ(Read(ini_), text);
  EXPECT_FALSE(fs::exists(dir_ / "SYSTEM.bak"));
  EXPECT_FALSE(fs::exists(dir_ / "SYSTEM.TMP"));
}

TEST_F(IniLine, AMissingFileIsNotMade) {
  EXPECT_FALSE(Ensure());
  EXPECT_FALSE(fs::exists(ini_));
  EXPECT_FALSE(fs::exists(dir_ / "SYSTEM.TMP"));
}

TEST_F(IniLine, AnOldBackupIsReplaced) {
  std::ofstream(dir_ / "SYSTEM.bak") << "old backup\n";
  Write("[386Enh]\n[x]\n");
  EXPECT_TRUE(Ensure());
  EXPECT_EQ(Read(dir_ / "SYSTEM.bak"), "[386Enh]\n[x]\n");
}

TEST_F(IniLine, TokensLongerThan251CharactersAreCopiedThroughInPieces) {
  // A 600-character line in the section is kept as it was; the scan's pieces do not lose or add a byte.
  const std::string longLine = "; " + std::string(600, 'x');
  Write("[386Enh]\n" + longLine + "\n[x]\n");
  EXPECT_TRUE(Ensure());
  EXPECT_EQ(Read(ini_), "[386Enh]\n" + longLine + "\ndevice=dva.386\n[x]\n");

  // The value is compared with the last piece of a long line: a long directory before the name counts.
  const std::string longPath = "device=C:\\" + std::string(400, 'D') + "\\dva.386";
  Write("[386Enh]\n" + longPath + "\n[x]\n");
  EXPECT_FALSE(Ensure());

  // A token of exactly 251 characters ends at the character after it, which is copied as its end.
  const std::string at251 = "[" + std::string(250, 'z') + "y]";
  Write(at251 + "\n[386Enh]\n[x]\n");
  EXPECT_TRUE(Ensure());
  EXPECT_EQ(Read(ini_), at251 + "\n[386Enh]\ndevice=dva.386\n[x]\n");
}

TEST_F(IniLine, AnUnwritableFolderLeavesTheFileAsItWas) {
  // The temporary file is made beside the INI file; a path whose folder is missing cannot be edited.
  const std::string missing = (dir_ / "nowhere" / "SYSTEM.INI").string();
  EXPECT_FALSE(EnsureIniLine(missing.c_str(), "386Enh", "device", "dva.386"));
}

TEST(ReplaceExtension, OnlyTheFileNamesExtensionChanges) {
  struct Case {
    const char* path;
    const char* extension;
    const char* expected;
  } cases[] = {
      {"C:\\WINDOWS\\SYSTEM.INI", "TMP", "C:\\WINDOWS\\SYSTEM.TMP"},
      {"C:\\WINDOWS\\SYSTEM.INI", "bak", "C:\\WINDOWS\\SYSTEM.bak"},
      {"C:\\WIN.31\\SYSTEM.INI", "TMP", "C:\\WIN.31\\SYSTEM.TMP"},
      {"/tmp/a.b/system.ini", "bak", "/tmp/a.b/system.bak"},
      {"C:\\WINDOWS\\SYSTEM", "TMP", "C:\\WINDOWS\\SYSTEM.TMP"},
      {"SYSTEM.OLD.INI", "TMP", "SYSTEM.TMP"},
  };
  for (const Case& c : cases) {
    char out[64];
    ReplaceExtension(c.path, c.extension, out, sizeof out);
    EXPECT_STREQ(out, c.expected) << c.path;
  }
}

}  // namespace
