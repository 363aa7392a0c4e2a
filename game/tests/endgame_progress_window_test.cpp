// The endgame tables' first build as the game runs it: the progress window as drawn (French and
// English, against golden images), the Grand Master's choice starting a build that is handed to the
// search when done and saved in the data folder, loaded at the next choice without a build, Cancel
// stopping it with no file left, and the other levels loading nothing.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/endgame_progress_window.h"
#include "game/endgame_tables.h"
#include "game/engine/levels.h"
#include "game/engine/options.h"
#include "game/game_endgame_table.h"
#include "game/game_flow.h"
#include "game/tests/board_test_support.h"
#include "graphics/drawing_bracket.h"
#include "graphics/region.h"
#include "toolbox_ui/windows/window_record.h"

namespace board_test {
namespace {

namespace fs = std::filesystem;

constexpr int kTinyStones = 4;

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

std::string TestFolder() { return Folder().string(); }
std::string NoFolder() { return {}; }
int folderAsks = 0;
std::string CountedFolder() {
  ++folderAsks;
  return TestFolder();
}

void SetStonesVariable(const char* value) {
#ifdef _WIN32
  _putenv_s("TOLKA_ENDGAME_STONES", value);
#else
  ::setenv("TOLKA_ENDGAME_STONES", value, 1);
#endif
}

class EndgameProgressTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Folder() = fs::temp_directory_path() /
               ("tolka-endgame-window-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(Folder());
    SetEndgameFolderSource(TestFolder);
    SetStonesVariable("4");
    english = 0;
    levelIndex = 2;
  }
  void TearDown() override {
    ResetEndgameTables();
    SetEndgameFolderSource(nullptr);
    SetStonesVariable("");
    levelIndex = 2;
    rules = 0;
    fs::remove_all(Folder());
    BoardTest::TearDown();
  }

  // Polls as the event loop does until the build has been handed over (a tiny table: moments).
  static void PollUntilBuilt() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (EndgameBuildRunning() && std::chrono::steady_clock::now() < deadline) {
      PollEndgameTable();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  static golden::Image ProgressWindowImage() {
    const Rect box = (*reinterpret_cast<WindowPeek>(endgameProgressWindow)->strucRgn)->rgnBBox;
    return golden::ImageOfLayerPixels(ScreenPixels() + box.top * ScreenStride() + box.left, box.right - box.left,
                                      box.bottom - box.top, ScreenStride());
  }
};

TEST_F(EndgameProgressTest, TheWindowShowsWhatIsPreparedTheBarAndCancelInBothLanguages) {
  REQUIRE_GAME_FILES();
  for (std::uint8_t language = 0; language < 2; ++language) {
    english = language;
    OpenEndgameProgress();
    ASSERT_NE(endgameProgressWindow, nullptr);
    SetEndgameProgress(0.428);
    UpdateEndgameProgress();
    if (TOLKA_BOARD_TESTS_HAVE_FREETYPE) {
      EXPECT_MATCHES_GOLDEN(ProgressWindowImage(), language ? "endgame_progress_english" : "endgame_progress_french");
    }
    CloseEndgameProgress();
    EXPECT_EQ(endgameProgressWindow, nullptr);
  }
}

TEST_F(EndgameProgressTest, TheBarRedrawsOnlyWhenThePercentageChanges) {
  REQUIRE_GAME_FILES();
  OpenEndgameProgress();
  UpdateEndgameProgress();
  const std::uint32_t before = completedDrawings;
  SetEndgameProgress(0.001);  // still 0 %
  EXPECT_EQ(completedDrawings, before);
  SetEndgameProgress(0.5);
  EXPECT_GT(completedDrawings, before);
  const std::uint32_t atHalf = completedDrawings;
  SetEndgameProgress(0.504);
  EXPECT_EQ(completedDrawings, atHalf);
}

TEST_F(EndgameProgressTest, TheOtherLevelsLoadAndBuildNothing) {
  // Nor do they ask for the data folder, which the host makes when asked.
  SetEndgameFolderSource(CountedFolder);
  folderAsks = 0;
  for (std::int16_t level = 0; level < kExpertLevel; ++level) {
    levelIndex = level;
    FollowEndgameSettings();
    EXPECT_FALSE(EndgameBuildRunning());
    EXPECT_EQ(endgameProgressWindow, nullptr);
    EXPECT_EQ(GameEndgameDatabase(), nullptr);
  }
  EXPECT_EQ(folderAsks, 0);
  EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(EndgameProgressTest, TheGrandMasterBuildsItsTableOnceAndLoadsItAfterwards) {
  REQUIRE_GAME_FILES();
  for (std::int16_t r = 0; r < 2; ++r) {
    rules = r;
    levelIndex = kExpertLevel;
    FollowEndgameSettings();
    EXPECT_TRUE(EndgameBuildRunning());
    EXPECT_NE(endgameProgressWindow, nullptr);
    EXPECT_EQ(GameEndgameDatabase(), nullptr);  // the search goes without it meanwhile
    PollUntilBuilt();
    EXPECT_EQ(endgameProgressWindow, nullptr);
    ASSERT_NE(GameEndgameDatabase(), nullptr);
    EXPECT_EQ(GameEndgameDatabase()->Rules(), r);
    EXPECT_EQ(GameEndgameDatabase()->Stones(), kTinyStones);
    EXPECT_TRUE(fs::exists(Folder() / EndgameTableFileName(r, kTinyStones)));
  }
  // Another session: the files are there, so the level loads them without a build.
  ResetEndgameTables();
  for (std::int16_t r = 0; r < 2; ++r) {
    rules = r;
    FollowEndgameSettings();
    EXPECT_FALSE(EndgameBuildRunning());
    EXPECT_EQ(endgameProgressWindow, nullptr);
    ASSERT_NE(GameEndgameDatabase(), nullptr);
    EXPECT_EQ(GameEndgameDatabase()->Rules(), r);
  }
  // Another level drops the table.
  levelIndex = 1;
  FollowEndgameSettings();
  EXPECT_EQ(GameEndgameDatabase(), nullptr);
}

TEST_F(EndgameProgressTest, ADamagedFileIsBuiltAgain) {
  REQUIRE_GAME_FILES();
  const fs::path file = Folder() / EndgameTableFileName(0, kTinyStones);
  { std::ofstream(file, std::ios::binary) << "TOLKAEGB but no table"; }
  levelIndex = kExpertLevel;
  FollowEndgameSettings();
  EXPECT_TRUE(EndgameBuildRunning());
  EXPECT_TRUE(fs::exists(file.string() + ".bad"));
  PollUntilBuilt();
  EXPECT_NE(GameEndgameDatabase(), nullptr);
  EXPECT_EQ(LoadEndgameTable(Folder().string(), 0, kTinyStones).state, EndgameLoadState::Loaded);
}

TEST_F(EndgameProgressTest, CancelStopsTheBuildAndLeavesNoFile) {
  REQUIRE_GAME_FILES();
  SetStonesVariable("10");  // long enough to be running when the cancel comes
  levelIndex = kExpertLevel;
  FollowEndgameSettings();
  ASSERT_TRUE(EndgameBuildRunning());
  CancelEndgameBuild();
  EXPECT_FALSE(EndgameBuildRunning());
  EXPECT_EQ(endgameProgressWindow, nullptr);
  EXPECT_EQ(GameEndgameDatabase(), nullptr);
  EXPECT_TRUE(fs::is_empty(Folder()));
  // Choosing the level again starts the build again.
  FollowEndgameSettings();
  EXPECT_TRUE(EndgameBuildRunning());
}

TEST_F(EndgameProgressTest, QuitDuringABuildStopsItAndLeavesNoFile) {
  REQUIRE_GAME_FILES();
  SetStonesVariable("10");
  gameRequested = 0;
  levelIndex = kExpertLevel;
  FollowEndgameSettings();
  ASSERT_TRUE(EndgameBuildRunning());
  EXPECT_TRUE(ConfirmQuit());
  EXPECT_FALSE(EndgameBuildRunning());
  EXPECT_EQ(endgameProgressWindow, nullptr);
  EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(EndgameProgressTest, WithoutADataFolderTheTableIsBuiltForTheSessionOnly) {
  REQUIRE_GAME_FILES();
  SetEndgameFolderSource(NoFolder);
  levelIndex = kExpertLevel;
  rules = 1;
  FollowEndgameSettings();
  PollUntilBuilt();
  ASSERT_NE(GameEndgameDatabase(), nullptr);
  // Kept while the other rules are played, since it could not be loaded again.
  rules = 0;
  FollowEndgameSettings();
  PollUntilBuilt();
  rules = 1;
  FollowEndgameSettings();
  EXPECT_FALSE(EndgameBuildRunning());
  EXPECT_NE(GameEndgameDatabase(), nullptr);
  EXPECT_TRUE(fs::is_empty(Folder()));
}

}  // namespace
}  // namespace board_test
