// The endgame tables' store: file names, the stone count's test seam, a table built, saved and
// loaded back, files that fail to load set aside (never used) and built again, a build without a
// folder kept in memory only, and a cancelled build that leaves no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/endgame_tables.h"
#include "game/engine/endgame_builder.h"

namespace {

namespace fs = std::filesystem;

// A null value unsets the variable. On Windows an empty value given to _putenv_s removes it too,
// so there the unset and empty cases of the stone count test end in the same state.
void SetStonesVariable(const char* value) {
#ifdef _WIN32
  _putenv_s("TOLKA_ENDGAME_STONES", value != nullptr ? value : "");
#else
  if (value == nullptr)
    ::unsetenv("TOLKA_ENDGAME_STONES");
  else
    ::setenv("TOLKA_ENDGAME_STONES", value, 1);
#endif
}

class EndgameTablesTest : public ::testing::Test {
 protected:
  fs::path folder;
  void SetUp() override {
    // The clock count and the test's name keep runs and tests out of each other's folders. Several
    // tests compare the folder's whole listing, so it has to start empty.
    folder = fs::temp_directory_path() /
             ("tolka-endgame-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path TableFile(std::int16_t rules, int stones) const { return folder / EndgameTableFileName(rules, stones); }

  // Builds and saves a table as the game does, and waits for it.
  std::unique_ptr<EndgameDatabase> BuildAndWait(std::int16_t rules, int stones, const std::string& where) {
    EndgameTableBuild build;
    // Start returns while the build goes on, so Done is polled before Finish hands over the table
    // and the save's error text.
    build.Start(rules, stones, 2, where);
    while (!build.Done()) std::this_thread::yield();
    std::string saveError;
    std::unique_ptr<EndgameDatabase> table = build.Finish(saveError);
    // This also holds when no folder is given: not saving by choice counts as no error. A test
    // that expects a failed save therefore can't use this helper.
    EXPECT_EQ(saveError, "");
    return table;
  }

  // The order of a directory iterator is unspecified, so the names are sorted before tests compare
  // them with fixed lists. Listing everything also catches leftover files under unexpected names.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(EndgameTablesTest, FileNamesSayTheRulesAndTheStones) {
  EXPECT_EQ(EndgameTableFileName(0, 12), "endgame-standard-12.egb");
  EXPECT_EQ(EndgameTableFileName(1, 11), "endgame-relay-11.egb");
  EXPECT_EQ(EndgameTableFileName(0, 3), "endgame-standard-3.egb");
}

TEST_F(EndgameTablesTest, TheStoneCountTakesOnlyAWholeNumberInRangeFromTheEnvironment) {
  // The accepted range is 0 to 20 with both ends included, so "21" and "-1" fall back to the
  // default. "0" is a real setting, not the same as unset, and "4x" is refused whole rather than
  // read as 4.
  const struct {
    const char* value;  // null: unset
    int stones;
  } cases[] = {
      {nullptr, kGameEndgameStones},
      {"", kGameEndgameStones},
      {"4", 4},
      {"0", 0},
      {"20", 20},
      {"21", kGameEndgameStones},
      {"-1", kGameEndgameStones},
      {"4x", kGameEndgameStones},
      {"x", kGameEndgameStones},
  };
  for (const auto& c : cases) {
    SetStonesVariable(c.value);
    EXPECT_EQ(GameEndgameStones(), c.stones) << (c.value ? c.value : "(unset)");
  }
  // The environment belongs to the process, so the last case's "x" would otherwise stay set for
  // the tests that run after this one.
  SetStonesVariable(nullptr);
}

TEST_F(EndgameTablesTest, BuilderThreadsLeaveACoreToTheGame) {
  // This may be 0 when the count is unknown. Then, and with one or two cores, only the minimum of
  // one thread is checked; with 8 cores exactly 7 are expected.
  const unsigned cores = std::thread::hardware_concurrency();
  EXPECT_GE(EndgameBuilderThreads(), 1);
  if (cores > 2) {
    EXPECT_EQ(EndgameBuilderThreads(), int(cores) - 1);
  }
}

TEST_F(EndgameTablesTest, AMissingTableIsMissing) {
  const EndgameLoadResult result = LoadEndgameTable(folder.string(), 0, 4);
  EXPECT_EQ(result.state, EndgameLoadState::Missing);
  EXPECT_EQ(result.database, nullptr);
  EXPECT_TRUE(FolderNames().empty());
}

TEST_F(EndgameTablesTest, ABuiltTableIsSavedUnderItsNameAndLoadsBackTheSame) {
  // Both rule sets save into the same folder with the same stone count, so only the rules part of
  // the name keeps the second table from replacing the first.
  for (std::int16_t rules = 0; rules < 2; ++rules) {
    const std::unique_ptr<EndgameDatabase> built = BuildAndWait(rules, 5, folder.string());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Rules(), rules);
    EXPECT_EQ(built->Stones(), 5);
    ASSERT_TRUE(fs::exists(TableFile(rules, 5)));
    const EndgameLoadResult loaded = LoadEndgameTable(folder.string(), rules, 5);
    // Has to stop the test on failure, because the next line reads through the loaded database.
    ASSERT_EQ(loaded.state, EndgameLoadState::Loaded) << loaded.error;
    EXPECT_EQ(loaded.database->Values(), built->Values());
  }
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"endgame-relay-5.egb", "endgame-standard-5.egb"}));
}

TEST_F(EndgameTablesTest, AFileThatFailsToLoadIsSetAsideAndBuiltAgain) {
  ASSERT_NE(BuildAndWait(0, 4, folder.string()), nullptr);
  std::string good;
  {
    std::ifstream in(TableFile(0, 4), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Makes sure that the file's last byte, changed below, lies past the header and so among the
  // values.
  ASSERT_GT(good.size(), kEndgameHeaderSize);
  // A table of 3 stones under the name of 4 is as wrong as a damaged one.
  ASSERT_NE(BuildAndWait(0, 3, folder.string()), nullptr);
  std::string otherStones;
  {
    std::ifstream in(TableFile(0, 3), std::ios::binary);
    otherStones.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The loop below expects the set-aside file to be alone in the folder.
  fs::remove(TableFile(0, 3));
  std::string flipped = good;
  // Flipping one bit always changes the byte and leaves the length alone, so a check of the file's
  // size can't find this damage.
  flipped[good.size() - 1] = char(flipped[good.size() - 1] ^ 1);
  std::string otherVersion = good;
  otherVersion[8] = 2;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"short", good.substr(0, good.size() - 1)},
      {"long", good + "x"},
      {"a value changed", flipped},
      {"another version", otherVersion},
      {"another stone count", otherStones},
      {"not a table", std::string(good.size(), 'T')},
  };
  // The ".bad" file of one case is still there when the next one runs, so from the second case on
  // this also shows that setting aside replaces an older ".bad" file instead of failing or picking
  // another name.
  for (const auto& c : cases) {
    {
      std::ofstream out(TableFile(0, 4), std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    const EndgameLoadResult result = LoadEndgameTable(folder.string(), 0, 4);
    EXPECT_EQ(result.state, EndgameLoadState::SetAside) << c.what;
    EXPECT_EQ(result.database, nullptr) << c.what;
    EXPECT_NE(result.error, "") << c.what;
    EXPECT_EQ(result.setAsidePath, TableFile(0, 4).string() + ".bad") << c.what;
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"endgame-standard-4.egb.bad"})) << c.what;
    // What was set aside is the file as it was.
    std::ifstream in(result.setAsidePath, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << c.what;
  }
  // Built again, the table loads; the set-aside file stays out of its way.
  ASSERT_NE(BuildAndWait(0, 4, folder.string()), nullptr);
  const EndgameLoadResult again = LoadEndgameTable(folder.string(), 0, 4);
  EXPECT_EQ(again.state, EndgameLoadState::Loaded) << again.error;
}

TEST_F(EndgameTablesTest, WithoutAFolderTheTableIsOnlyInMemory) {
  const fs::path before = fs::current_path();
  // With the test folder as the current one, a table wrongly written under a relative path would
  // show up in the listing.
  fs::current_path(folder);
  const std::unique_ptr<EndgameDatabase> built = BuildAndWait(1, 4, "");
  // Put back before the assertions, since a failed ASSERT leaves the test at once and TearDown
  // then removes the folder. Windows refuses to remove a process's current directory.
  fs::current_path(before);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->Stones(), 4);
  EXPECT_TRUE(FolderNames().empty());
}

TEST_F(EndgameTablesTest, ACancelledBuildLeavesNoFileAndNoTable) {
  // Large enough to be still running when the cancel comes.
  EndgameTableBuild build;
  build.Start(0, 10, 2, folder.string());
  EXPECT_TRUE(build.Running());
  // The build must have stopped by the time Cancel returns: Running is checked right after it, and
  // Finish is called without polling Done.
  build.Cancel();
  EXPECT_FALSE(build.Running());
  std::string saveError;
  EXPECT_EQ(build.Finish(saveError), nullptr);
  EXPECT_TRUE(FolderNames().empty());
}

TEST_F(EndgameTablesTest, AFailedSaveIsSaidAndTheTableKept) {
  // This subfolder is never created, so the table can be built but has nowhere to be saved.
  const fs::path missing = folder / "gone";
  EndgameTableBuild build;
  build.Start(0, 3, 1, missing.string());
  while (!build.Done()) std::this_thread::yield();
  std::string saveError;
  const std::unique_ptr<EndgameDatabase> table = build.Finish(saveError);
  EXPECT_NE(table, nullptr);
  EXPECT_NE(saveError, "");
}

}  // namespace
