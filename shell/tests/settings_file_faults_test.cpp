// The layer's settings file against damaged, unreadable, huge and misplaced files and a full disk.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "memory_resources/file_writing/tests/temporary_folder.h"
#include "memory_resources/system_error.h"
#include "shell/layer_settings.h"
#include "shell/profile_file.h"
#include "shell/tests/fake_host.h"

namespace fs = std::filesystem;

namespace {

class SettingsFileFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    fake::S().configDir = dir_.path();
    ForgetCachedProfiles();
    ClearRecordedSystemErrors();
    previousDirectory_ = fs::current_path();
    fs::create_directory(dir_ / "work");
    fs::current_path(dir_ / "work");
  }
  void TearDown() override {
    fs::current_path(previousDirectory_);
    InstallHost(nullptr);
    ForgetCachedProfiles();
    ClearRecordedSystemErrors();
  }
  std::string Settings() const { return (dir_ / "zuror.ini").string(); }
  std::string Volume() {
    char out[16];
    orva_profil_lit_texte("Audio", "Volume", "default", out, sizeof out);
    return out;
  }
  TemporaryFolder dir_;
  fs::path previousDirectory_;
};

// Files that are there but not settings of ours: read as defaults, never written, the user told once.
TEST_F(SettingsFileFaults, AFileThatIsNotOursIsKeptAndReportedOnce) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"larger than a settings file can be", "[Audio]\nVolume=0\n" + std::string(kLargestProfileFile, ';')},
      {"binary", "[Audio]\nVolume=0\n\0\x01\x02"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetCachedProfiles();
    ClearRecordedSystemErrors();
    WriteText(Settings(), c.text);
    EXPECT_EQ(Volume(), "default");
    EXPECT_EQ(Volume(), "default");
    EXPECT_FALSE(orva_profil_ecrit("Audio", "Volume", "1"));
    EXPECT_EQ(ReadAll(Settings()), c.text);
    EXPECT_FALSE(fs::exists(Settings() + ".tmp"));
    ASSERT_EQ(RecordedSystemErrors().size(), 1u);
    EXPECT_NE(RecordedSystemErrors()[0].find("zuror.ini"), std::string::npos) << RecordedSystemErrors()[0];
  }
}

#ifndef _WIN32
// A settings file of mode 000 holds the user's settings and statistics: the start-up copy does not
// replace it, the statistics are not written over it.
TEST_F(SettingsFileFaults, AFileThatCannotBeReadIsNeverReplaced) {
  const std::string mine = "[Audio]\nVolume=0\n[Tolka]\nNbExec=812 (executions de l'application)\n";
  WriteText(Settings(), mine);
  WriteText(dir_ / "work" / "zuror.ini", "[Audio]\nVolume=1\n");
  std::string skipReason;
  const std::string path = Settings();
  std::optional<bool> kept = WithUnreadableFile(
      dir_.path(), path,
      [&] {
        ClearRecordedSystemErrors();
        const bool prepared = orva_prepare_fichier_reglages();
        const bool told = RecordedSystemErrors().size() == 1;
        return prepared && told && Volume() == "default" && !orva_profil_ecrit("Tolka", "NbExec", "1") &&
               RecordedSystemErrors().size() == 1;
      },
      &skipReason);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  if (!kept) GTEST_SKIP() << "no unreadable file can be made here: " << skipReason;
  EXPECT_TRUE(*kept);
  EXPECT_EQ(ReadAll(path), mine);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Before, the copy went byte by byte with no check: a nearly full disk left a file cut mid-line that
// was never repaired. Now it leaves no file, so every read gives its default and the next start
// copies again. A 64 KiB memory file system (root only).
TEST_F(SettingsFileFaults, FirstRunCopyOnAFullDiskLeavesNoCutFile) {
  const fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  if (::mount("tolka-test", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs (" << std::strerror(errno) << "): needs root";
  }
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  fake::S().configDir = disk;
  // The shipped file is larger than the room left on the disk.
  std::string shipped = "[Audio]\nVolume=0\n";
  while (shipped.size() < 96 * 1024) shipped += "[Fontes]\nArial=E100\n";
  WriteText(dir_ / "work" / "zuror.ini", shipped);
  EXPECT_TRUE(orva_prepare_fichier_reglages());
  EXPECT_FALSE(fs::exists(disk / "zuror.ini"));
  EXPECT_FALSE(fs::exists(disk / "zuror.ini.tmp"));
  EXPECT_EQ(Volume(), "default");
  // With room again, the next start makes the whole file.
  ::umount2(disk.c_str(), MNT_DETACH);
  ASSERT_EQ(::mount("tolka-test", disk.c_str(), "tmpfs", 0, "size=256k"), 0);
  EXPECT_TRUE(orva_prepare_fichier_reglages());
  EXPECT_EQ(ReadAll(disk / "zuror.ini"), shipped);
}

// Before, opening a pipe at zuror.ini waited for a writer: the game hung at start, or at Quit when
// the settings were written. A guard ends the test instead of letting a regression hang it.
struct HangGuard {
  HangGuard() { ::alarm(60); }
  ~HangGuard() { ::alarm(0); }
};

TEST(SettingsFileRead, WhatIsAtThePathDecidesAndNothingWaits) {
  HangGuard guard;
  TemporaryFolder dir;
  WriteText(dir / "file", "[Audio]\nVolume=0\n");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  fs::create_symlink("pipe", dir / "link-to-pipe");
  fs::create_symlink("nowhere", dir / "dangling-link");
  struct Case {
    fs::path path;
    SettingsFileRead read;
    bool place;
  } cases[] = {
      {dir / "file", SettingsFileRead::Read, true},
      {dir / "missing", SettingsFileRead::Missing, true},
      {dir / "dangling-link", SettingsFileRead::Missing, true},
      {dir / "pipe", SettingsFileRead::NotAFile, false},
      {dir / "link-to-pipe", SettingsFileRead::NotAFile, false},
      {dir / "folder", SettingsFileRead::NotAFile, false},
      {"/dev/null", SettingsFileRead::NotAFile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string text = "left over";
    EXPECT_EQ(ReadSettingsFile(c.path.string(), 64, &text), c.read);
    EXPECT_EQ(text, c.read == SettingsFileRead::Read ? "[Audio]\nVolume=0\n" : "");
    EXPECT_EQ(IsPlaceForSettingsFile(c.path.string()), c.place);
  }
  // At most one byte beyond the limit is read: enough to see a file too large.
  std::string text;
  EXPECT_EQ(ReadSettingsFile((dir / "file").string(), 4, &text), SettingsFileRead::Read);
  EXPECT_GT(text.size(), 4u);
  EXPECT_LT(text.size(), 18u);
}

// A pipe, or a link to a pipe or a device, at zuror.ini: never opened to wait on, read as defaults,
// never written into, the user told once; it is still there afterwards.
TEST_F(SettingsFileFaults, SomethingOtherThanAFileIsKeptAndNeverWaitedOn) {
  HangGuard guard;
  struct Case {
    const char* name;
    void (*make)(const fs::path& at);
  } cases[] = {
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"a link to a pipe",
       [](const fs::path& at) {
         ASSERT_EQ(::mkfifo((at.string() + ".pipe").c_str(), 0600), 0);
         fs::create_symlink(at.filename().string() + ".pipe", at);
       }},
      {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetCachedProfiles();
    ClearRecordedSystemErrors();
    std::error_code ec;
    fs::remove(Settings(), ec);
    fs::remove(Settings() + ".pipe", ec);
    c.make(Settings());
    const fs::file_type before = fs::status(Settings()).type();
    EXPECT_TRUE(orva_prepare_fichier_reglages());
    EXPECT_EQ(Volume(), "default");
    EXPECT_FALSE(orva_profil_ecrit("Audio", "Volume", "1"));
    orva_ecrit_volume(0);
    EXPECT_EQ(fs::status(Settings()).type(), before);
    EXPECT_FALSE(fs::exists(Settings() + ".tmp"));
    ASSERT_EQ(RecordedSystemErrors().size(), 1u);
    EXPECT_NE(RecordedSystemErrors()[0].find("zuror.ini n'est pas un fichier ordinaire"), std::string::npos)
        << RecordedSystemErrors()[0];
    EXPECT_NE(RecordedSystemErrors()[0].find("ne seront pas enregistr"), std::string::npos);
  }
  fs::remove(Settings());
  fs::remove(Settings() + ".pipe");
}

// A pipe put at zuror.ini while the program runs is not written into either (before, the save at
// Quit waited on it).
TEST_F(SettingsFileFaults, APipePutThereDuringTheSessionIsNotWrittenInto) {
  HangGuard guard;
  WriteText(Settings(), "[Audio]\nVolume=0\n");
  EXPECT_EQ(Volume(), "0");
  fs::remove(Settings());
  ASSERT_EQ(::mkfifo(Settings().c_str(), 0600), 0);
  EXPECT_FALSE(orva_profil_ecrit("Audio", "Volume", "1"));
  EXPECT_TRUE(fs::is_fifo(Settings()));
  EXPECT_FALSE(fs::exists(Settings() + ".tmp"));
  EXPECT_EQ(Volume(), "default");
  EXPECT_EQ(RecordedSystemErrors().size(), 1u);
}

namespace {

// Files in a folder, the probe of the write check included if it was left behind.
std::vector<std::string> FolderListing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Before, a read-only settings folder lost every save at Quit without a word. Now the user is told
// at start, once, while it can still be mended; the files there are read and left as they are. Root
// writes into a folder of mode 555, so as root the folder is a small memory file system mounted
// read-only; otherwise the folder's mode.
TEST_F(SettingsFileFaults, AReadOnlySettingsFolderIsReportedOnceAndItsFilesKept) {
  const fs::path folder = dir_ / "settings";
  fs::create_directory(folder);
  const bool mounted = ::geteuid() == 0 && ::mount("tolka-test", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
  struct Unmount {
    fs::path at;
    bool mounted;
    ~Unmount() {
      if (mounted) ::umount2(at.c_str(), MNT_DETACH);
      ::chmod(at.c_str(), 0700);
    }
  } unmount{folder, mounted};
  const std::string mine = "[Audio]\nVolume=0\n";
  WriteText(folder / "zuror.ini", mine);
  if (mounted) {
    ASSERT_EQ(::mount("tolka-test", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0)
        << std::strerror(errno);
  } else {
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "this user writes into a folder of mode 555";
  }
  fake::S().configDir = folder;
  EXPECT_FALSE(FolderTakesNewFiles(folder.string()));
  EXPECT_TRUE(orva_prepare_fichier_reglages());
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_NE(RecordedSystemErrors()[0].find("lecture seule"), std::string::npos) << RecordedSystemErrors()[0];
  EXPECT_NE(RecordedSystemErrors()[0].find(folder.string()), std::string::npos) << RecordedSystemErrors()[0];
  EXPECT_NE(RecordedSystemErrors()[0].find("ne seront pas enregistr"), std::string::npos);
  EXPECT_EQ(Volume(), "0");
  EXPECT_FALSE(orva_profil_ecrit("Audio", "Volume", "1"));
  EXPECT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(ReadAll(folder / "zuror.ini"), mine);
  EXPECT_EQ(FolderListing(folder), std::vector<std::string>{"zuror.ini"});

  // Writable again: nothing is said, and the check leaves nothing behind.
  if (mounted) {
    ASSERT_EQ(::mount("tolka-test", folder.c_str(), "tmpfs", MS_REMOUNT, "size=64k"), 0) << std::strerror(errno);
  } else {
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  }
  ClearRecordedSystemErrors();
  EXPECT_TRUE(FolderTakesNewFiles(folder.string()));
  EXPECT_TRUE(orva_prepare_fichier_reglages());
  EXPECT_EQ(RecordedSystemErrors().size(), 0u);
  EXPECT_EQ(FolderListing(folder), std::vector<std::string>{"zuror.ini"});
}

#endif  // _WIN32

TEST_F(SettingsFileFaults, AnInterruptedSaveLeavesATemporaryFileThatTheNextStartRemoves) {
  WriteText(Settings(), "[Audio]\nVolume=0\n");
  WriteText(Settings() + ".tmp", "[Audio]\nVol");
  EXPECT_TRUE(orva_prepare_fichier_reglages());
  EXPECT_FALSE(fs::exists(Settings() + ".tmp"));
  EXPECT_EQ(Volume(), "0");
}

#ifndef _WIN32
// A settings file kept elsewhere through a link stays linked, and the target takes every write.
TEST_F(SettingsFileFaults, ALinkedSettingsFileKeepsItsLink) {
  fs::create_directory(dir_ / "dotfiles");
  WriteText(dir_ / "dotfiles" / "zuror.ini", "[Audio]\nVolume=1\n");
  fs::create_symlink("dotfiles/zuror.ini", Settings());
  EXPECT_TRUE(orva_prepare_fichier_reglages());
  orva_ecrit_volume(0);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Settings())));
  EXPECT_EQ(ReadAll(dir_ / "dotfiles" / "zuror.ini"), "[Audio]\nVolume=0\n");
}

#endif  // _WIN32

// Without a settings directory nothing is written anywhere (the current directory included); the
// user is told once.
TEST_F(SettingsFileFaults, NoSettingsDirectoryWritesNothingAndSaysSo) {
  fake::S().configDir.clear();
  WriteText(dir_ / "work" / "zuror.ini", "[Audio]\nVolume=0\n");
  EXPECT_FALSE(orva_prepare_fichier_reglages());
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_NE(RecordedSystemErrors()[0].find("ne seront pas enregistr"), std::string::npos);
  EXPECT_FALSE(ProfileWriteString("", "Audio", "Volume", "1"));
  char out[8];
  EXPECT_EQ(ProfileGetString("", "Audio", "Volume", "d", out, sizeof out), 1u);
  EXPECT_EQ(ReadAll(dir_ / "work" / "zuror.ini"), "[Audio]\nVolume=0\n");
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir_ / "work")) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

// The file is parsed once; a change made by someone else (another copy of the program, an editor)
// is still seen: a new file renamed into place, and an edit in place of the same size.
TEST_F(SettingsFileFaults, ChangesMadeOutsideAreSeen) {
  WriteText(Settings(), "[Audio]\nVolume=1\n");
  EXPECT_EQ(Volume(), "1");
  WriteText(Settings() + ".other", "[Audio]\nVolume=0 (off)\n");
  fs::rename(Settings() + ".other", Settings());
  EXPECT_EQ(Volume(), "0 (off)");
  const auto written = fs::last_write_time(Settings());
  WriteText(Settings(), "[Audio]\nVolume=7 (off)\n");
  fs::last_write_time(Settings(), written + std::chrono::seconds(5));
  EXPECT_EQ(Volume(), "7 (off)");
  // Our own write is what the next read gives, and the file holds it.
  EXPECT_TRUE(orva_profil_ecrit("Audio", "Volume", "3"));
  EXPECT_EQ(Volume(), "3");
  EXPECT_EQ(ReadAll(Settings()), "[Audio]\nVolume=3\n");
  // A file removed behind our back gives the defaults again.
  fs::remove(Settings());
  EXPECT_EQ(Volume(), "default");
}

}  // namespace

namespace {

// The run statistics are written by an exit routine, after the program's static objects may have
// been destroyed: the parsed file must still be there then (before, the cache was such an object,
// and the game's exit read freed memory).
std::string gExitPath;

void ReadAndWriteAtExit() {
  char out[16];
  ProfileGetString(gExitPath, "Tolka", "NbExec", "0", out, sizeof out);
  const bool written = ProfileWriteString(gExitPath, "Tolka", "Crash", "0 (Derniere execution complete)");
  std::error_code ec;
  fs::remove_all(fs::path(gExitPath).parent_path(), ec);
  if (!written || std::strcmp(out, "3") != 0) std::_Exit(1);
}

TEST(SettingsAtExit, TheExitRoutinesStillReadAndWriteTheSettings) {
  const fs::path dir = fs::temp_directory_path() / ("tolka-settings-at-exit-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  gExitPath = (dir / "zuror.ini").string();
  // Registered before the first use of the profile functions, so that it runs after any object
  // they make at that use would have been destroyed.
  ASSERT_EQ(std::atexit(ReadAndWriteAtExit), 0);
  ForgetCachedProfiles();
  ASSERT_TRUE(ProfileWriteString(gExitPath, "Tolka", "NbExec", "3"));
  char out[16];
  ProfileGetString(gExitPath, "Tolka", "NbExec", "0", out, sizeof out);
  EXPECT_STREQ(out, "3");
}

}  // namespace
