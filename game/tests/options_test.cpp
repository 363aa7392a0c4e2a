#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "game/options_file.h"
#include "memory_resources/file_writing/tests/temporary_folder.h"

namespace {

class EngineOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tolka_options_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    optionsPath = (dir_ / "Tolka.cfg").string();
    optionsFileState = OptionsFileState::Missing;
    ResetOptionsToDefaults();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    optionsPath = "Tolka.cfg";
    optionsFileState = OptionsFileState::Missing;
    ResetOptionsToDefaults();
  }
  void WriteFile(const std::string& text) { std::ofstream(optionsPath, std::ios::binary) << text; }
  std::string ReadFile() {
    std::ifstream in(optionsPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_;
};

struct Settings {
  int counts, landing, sound, hand, messages, level, rulesValue;
  bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << s.counts << ' ' << s.landing << ' ' << s.sound << ' ' << s.hand << ' ' << s.messages << ' ' << s.level
             << ' ' << s.rulesValue;
}

Settings Current() { return {showCounts, showLanding, soundOn, handOn, messagesOn, levelIndex, rules}; }

}  // namespace

TEST_F(EngineOptions, DefaultsWriteTheDocumentedFile) {
  ASSERT_TRUE(WriteOptions());
  EXPECT_EQ(ReadFile(), "TOLKA_1_0\n_\n_\n 1 1 1 1 1 0 0\n");
  EXPECT_FALSE(std::filesystem::exists(optionsPath + ".new"));
}

TEST_F(EngineOptions, RoundTripAndFlagsWrittenAsZeroOrOne) {
  levelIndex = 2;
  messagesOn = 0;
  soundOn = 2;
  rules = 1;
  ASSERT_TRUE(WriteOptions());
  EXPECT_EQ(ReadFile(), "TOLKA_1_0\n_\n_\n 1 1 1 1 0 2 1\n");
  ResetOptionsToDefaults();
  ReadOptions();
  EXPECT_EQ(Current(), (Settings{1, 1, 1, 1, 0, 2, 1}));
}

TEST_F(EngineOptions, ReadingCases) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
    Settings expected;
  } cases[] = {
      {"a flag of 2 takes the built-in value (on)", "TOLKA_1_0\n_\n_\n 2 0 1 0 0 3 1\n", {1, 0, 1, 0, 0, 3, 1}},
      {"level 99 and rules 2 take the built-in values", "TOLKA_1_0\n_\n_\n 0 0 0 0 0 99 2\n", {0, 0, 0, 0, 0, 0, 0}},
      {"the last level is kept",
       "TOLKA_1_0 _ _ 1 1 1 1 1 " + std::to_string(kLevelCount - 1) + " 1",
       {1, 1, 1, 1, 1, kLevelCount - 1, 1}},
      {"one past the last level",
       "TOLKA_1_0 _ _ 1 1 1 1 1 " + std::to_string(kLevelCount) + " 1",
       {1, 1, 1, 1, 1, 0, 1}},
      {"one character off in the header: ignored", "TOLKA_1_1\n_\n_\n 0 0 0 0 0 3 1\n", {1, 1, 1, 1, 1, 0, 0}},
      {"header longer than expected: ignored", "TOLKA_1_00\n_\n_\n 0 0 0 0 0 3 1\n", {1, 1, 1, 1, 1, 0, 0}},
      {"header as a prefix: ignored", "TOLKA_1_\n_\n_\n 0 0 0 0 0 3 1\n", {1, 1, 1, 1, 1, 0, 0}},
      {"empty file", "", {1, 1, 1, 1, 1, 0, 0}},
      {"short file keeps the rest", "TOLKA_1_0\n_\n_\n 0 0\n", {0, 0, 1, 1, 1, 0, 0}},
      {"level without rules", "TOLKA_1_0 a b 0 0 0 0 0 2", {0, 0, 0, 0, 0, 2, 0}},
      {"reserved words may be anything", "TOLKA_1_0\nxyz\n12\n 1 0 1 0 1 1 0\n", {1, 0, 1, 0, 1, 1, 0}},
      {"reading stops at a non-number", "TOLKA_1_0 _ _ 0 x 0 0 0 3 1", {0, 1, 1, 1, 1, 0, 0}},
      {"signs, and a sign right after a number", "TOLKA_1_0 _ _ +0 0 0 0 0 +2-1", {0, 0, 0, 0, 0, 2, 0}},
      {"negative values take the built-in values", "TOLKA_1_0 _ _ -1 0 0 0 0 -1 -1", {1, 0, 0, 0, 0, 0, 0}},
      {"a flag whose low byte is 1 is still out of range", "TOLKA_1_0 _ _ 257 256 0 0 0 0 0", {1, 1, 0, 0, 0, 0, 0}},
      {"numbers beyond 16 bits do not wrap into range",
       "TOLKA_1_0 _ _ 0 0 0 0 0 65539 99999999999999999999 ",
       {0, 0, 0, 0, 0, 0, 0}},
      {"reading goes on after a huge number", "TOLKA_1_0 _ _ 0 0 0 0 0 99999999999999999999 1", {0, 0, 0, 0, 0, 0, 1}},
      {"white space of every kind", "  \t\r\nTOLKA_1_0\t_\v_\f0\t0\t0\t0\t0\t1\t1", {0, 0, 0, 0, 0, 1, 1}},
      {"a NUL byte is part of a word", "TOLKA_1_0\0 _ _ 0 0 0 0 0 1 1"s, {1, 1, 1, 1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetOptionsToDefaults();
    ReadOptionsFromText(c.text);
    EXPECT_EQ(Current(), c.expected);
    // The file reader reads the same way.
    WriteFile(c.text);
    ResetOptionsToDefaults();
    ReadOptions();
    EXPECT_EQ(Current(), c.expected);
  }
}

TEST_F(EngineOptions, MissingFileKeepsTheSettings) {
  levelIndex = 3;
  ReadOptions();
  EXPECT_EQ(Current(), (Settings{1, 1, 1, 1, 1, 3, 0}));
}

// A failed write never damages the file already there and leaves no temporary file behind.
TEST_F(EngineOptions, FailedWriteKeepsTheOldFile) {
  WriteFile("TOLKA_1_0\n_\n_\n 0 0 0 0 0 1 1\n");
  // The temporary file cannot be made: a directory of that name is in the way.
  std::filesystem::create_directory(optionsPath + ".new");
  EXPECT_FALSE(WriteOptions());
  EXPECT_EQ(ReadFile(), "TOLKA_1_0\n_\n_\n 0 0 0 0 0 1 1\n");
  std::filesystem::remove(optionsPath + ".new");

  // The target cannot be replaced: it is a directory.
  const std::string saved = optionsPath;
  optionsPath = (dir_ / "sub").string();
  std::filesystem::create_directories(dir_ / "sub" / "x");
  EXPECT_FALSE(WriteOptions());
  EXPECT_FALSE(std::filesystem::exists(optionsPath + ".new"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "sub" / "x"));

  // A directory that does not exist.
  optionsPath = (dir_ / "missing" / "Tolka.cfg").string();
  EXPECT_FALSE(WriteOptions());
  optionsPath = saved;
}

TEST_F(EngineOptions, WriteReplacesAnExistingFile) {
  WriteFile("something much longer than the options file, which must not survive at its end\n");
  levelIndex = 1;
  ASSERT_TRUE(WriteOptions());
  EXPECT_EQ(ReadFile(), "TOLKA_1_0\n_\n_\n 1 1 1 1 1 1 0\n");
}

// "rules 2" was written back as read; now what is written back is always a value the game knows.
TEST_F(EngineOptions, OutOfRangeValuesAreWrittenBackAsTheBuiltInValues) {
  WriteFile("TOLKA_1_0\n_\n_\n 7 1 1 1 1 99 2\n");
  ASSERT_EQ(ReadOptions(), OptionsFileState::Read);
  ASSERT_TRUE(WriteOptions());
  EXPECT_EQ(ReadFile(), "TOLKA_1_0\n_\n_\n 1 1 1 1 1 0 0\n");
}

// What is found at the path decides whether the exit may write: a file that is not ours is kept.
TEST_F(EngineOptions, WhatIsFoundDecidesWhetherItIsReplaced) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
    OptionsFileState state;
    bool replaced;
  } cases[] = {
      {"ours", "TOLKA_1_0\n_\n_\n 0 0 0 0 0 1 1\n", OptionsFileState::Read, true},
      {"ours, cut short", "TOLKA_1_0\n_\n", OptionsFileState::Read, true},
      {"ours, damaged values", "TOLKA_1_0 _ _ x", OptionsFileState::Read, true},
      {"empty", "", OptionsFileState::Missing, true},
      {"only white space", " \n\n", OptionsFileState::Missing, true},
      {"another program's text", "colour=blue\n", OptionsFileState::Foreign, false},
      {"another version's header", "TOLKA_2_0\n_\n_\n 0 0 0 0 0 1 1\n", OptionsFileState::Foreign, false},
      {"binary", "\x89PNG\r\n\x1a\n\0\0"s, OptionsFileState::Foreign, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.text);
    ResetOptionsToDefaults();
    EXPECT_EQ(ReadOptions(), c.state);
    EXPECT_EQ(WriteOptions(), c.replaced);
    EXPECT_EQ(ReadFile() == OptionsText(), c.replaced);
    if (!c.replaced) {
      EXPECT_EQ(ReadFile(), c.text);
    }
  }
}

TEST_F(EngineOptions, AFolderInTheWayIsUnreadableAndKept) {
  std::filesystem::create_directories(dir_ / "Tolka.cfg" / "inside");
  EXPECT_EQ(ReadOptions(), OptionsFileState::Unreadable);
  EXPECT_FALSE(WriteOptions());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Tolka.cfg" / "inside"));
}

#ifndef _WIN32
// A file of mode 000 is the user's options all the same: neither read nor replaced by defaults.
TEST_F(EngineOptions, AFileThatCannotBeReadIsNeverReplaced) {
  const std::string text = "TOLKA_1_0\n_\n_\n 0 0 0 0 0 2 1\n";
  WriteFile(text);
  std::string skipReason;
  std::optional<bool> kept = WithUnreadableFile(
      dir_, optionsPath, [] { return ReadOptions() == OptionsFileState::Unreadable && !WriteOptions(); }, &skipReason);
  std::filesystem::permissions(optionsPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  if (!kept) GTEST_SKIP() << "no unreadable file can be made here: " << skipReason;
  EXPECT_TRUE(*kept);
  EXPECT_EQ(ReadFile(), text);
  EXPECT_FALSE(std::filesystem::exists(optionsPath + ".new"));
}

// Before, a pipe at Tolka.cfg stopped the game: opening it waited for a writer at start, and the
// save waited for a reader at Quit. A guard ends the test instead of letting a regression hang it.
TEST_F(EngineOptions, APipeIsNeverWaitedOnNorWrittenInto) {
  ::alarm(60);
  levelIndex = 2;
  ASSERT_EQ(::mkfifo(optionsPath.c_str(), 0600), 0);
  EXPECT_EQ(ReadOptions(), OptionsFileState::Unreadable);
  EXPECT_EQ(levelIndex, 2);
  EXPECT_FALSE(WriteOptions());
  EXPECT_TRUE(std::filesystem::is_fifo(optionsPath));
  // One put there during the session (after a start that found no file) is not written into either.
  std::filesystem::remove(optionsPath);
  EXPECT_EQ(ReadOptions(), OptionsFileState::Missing);
  ASSERT_EQ(::mkfifo(optionsPath.c_str(), 0600), 0);
  EXPECT_FALSE(WriteOptions());
  EXPECT_TRUE(std::filesystem::is_fifo(optionsPath));
  EXPECT_FALSE(std::filesystem::exists(optionsPath + ".new"));
  // A link to a device is no options file either.
  std::filesystem::remove(optionsPath);
  std::filesystem::create_symlink("/dev/null", optionsPath);
  EXPECT_EQ(ReadOptions(), OptionsFileState::Unreadable);
  EXPECT_FALSE(WriteOptions());
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(optionsPath)));
  ::alarm(0);
}

#endif  // _WIN32

TEST_F(EngineOptions, NowhereToKeepTheOptionsReadsAndWritesNothing) {
  optionsPath.clear();
  levelIndex = 2;
  EXPECT_EQ(ReadOptions(), OptionsFileState::NoPlace);
  EXPECT_EQ(levelIndex, 2);
  EXPECT_FALSE(WriteOptions());
  EXPECT_FALSE(std::filesystem::exists("Tolka.cfg.new"));
}

#ifndef _WIN32
// The link stays and its target takes the options (before, the link was replaced by a plain file and
// the target kept the old options).
TEST_F(EngineOptions, ASymbolicLinkKeepsPointingAtTheSavedOptions) {
  std::filesystem::create_directory(dir_ / "dotfiles");
  std::ofstream(dir_ / "dotfiles" / "tolka.cfg") << "TOLKA_1_0\n_\n_\n 1 1 1 1 1 0 0\n";
  std::filesystem::create_symlink("dotfiles/tolka.cfg", optionsPath);
  ASSERT_EQ(ReadOptions(), OptionsFileState::Read);
  levelIndex = 3;
  ASSERT_TRUE(WriteOptions());
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(optionsPath)));
  EXPECT_EQ(ReadFile(), "TOLKA_1_0\n_\n_\n 1 1 1 1 1 3 0\n");
}

#endif  // _WIN32

// A save killed between writing the temporary file and renaming it leaves that file; the next start
// removes it and reads the whole file that is still there.
TEST_F(EngineOptions, NextStartRemovesALeftoverTemporaryFile) {
  WriteFile("TOLKA_1_0\n_\n_\n 0 1 1 1 1 1 0\n");
  std::ofstream(optionsPath + ".new") << "TOLKA_1_0\n_\n_\n 0 1";
  ASSERT_EQ(ReadOptions(), OptionsFileState::Read);
  EXPECT_FALSE(std::filesystem::exists(optionsPath + ".new"));
  EXPECT_EQ(Current(), (Settings{0, 1, 1, 1, 1, 1, 0}));
}
