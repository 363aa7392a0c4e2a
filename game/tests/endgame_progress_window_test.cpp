// The endgame tables' first build as the game runs it: the progress window as drawn (French and
// English, against golden images), the Grand Master's choice starting a build that is handed to the
// search when done and saved in the data folder, loaded at the next choice without a build, Cancel
// stopping it with no file left, and the other levels loading nothing.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "game/endgame_progress_window.h"
#include "game/endgame_tables.h"
#include "game/engine/levels.h"
#include "game/engine/options.h"
#include "game/game_endgame_table.h"
#include "game/game_flow.h"
#include "game/tests/board_test_support.h"
#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "toolbox_ui/event_record.h"
#include "toolbox_ui/windows/window_manager.h"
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

Rect FrameOf(WindowPtr window) { return (*reinterpret_cast<WindowPeek>(window)->strucRgn)->rgnBBox; }

bool Meets(const Rect& a, const Rect& b) {
  Rect common;
  return SectRect(&a, &b, &common);
}

bool Inside(const Rect& r, const Rect& area) {
  return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

// The frame a window of `proc` gets around `content`, measured on a hidden window.
Rect FrameAround(const Rect& content, SInt16 proc) {
  WindowPtr window =
      NewWindow(nullptr, &content, "Tolka", false, proc, reinterpret_cast<WindowPtr>(-1), proc != dBoxProc, 0);
  const Rect frame = FrameOf(window);
  DisposeWindow(window);
  return frame;
}

Rect Offset(Rect r, int h, int v) {
  OffsetRect(&r, SInt16(h), SInt16(v));
  return r;
}

Point GlobalIn(WindowPtr window, SInt16 h, SInt16 v) {
  PortScope port(window);
  Point p{v, h};
  LocalToGlobal(&p);
  return p;
}

std::vector<UInt8> ScreenArea(const Rect& r) {
  std::vector<UInt8> out;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) out.push_back(Pixel(x, y));
  return out;
}

TEST_F(EndgameProgressTest, TheWindowKeepsClearOfTheMessageBoxOnEveryScreenSize) {
  REQUIRE_GAME_FILES();
  OpenEndgameProgress();
  ASSERT_NE(endgameProgressWindow, nullptr);
  const Rect progress = FrameOf(endgameProgressWindow);
  const SInt16 width = SInt16(progress.right - progress.left), height = SInt16(progress.bottom - progress.top);
  // Here the game window fills the screen, as on the smallest one: the window goes to a corner over
  // the board, clear of the message box.
  const Point boxTopLeft = GlobalIn(mainWindow, kMessageBoxRect.left, kMessageBoxRect.top);
  const Rect messageBox =
      Offset(kMessageBoxRect, boxTopLeft.h - kMessageBoxRect.left, boxTopLeft.v - kMessageBoxRect.top);
  EXPECT_TRUE(Inside(progress, screenBits.bounds));
  EXPECT_FALSE(Meets(progress, messageBox));

  // The game window as it opens (its template), on the standard screen, the smallest one and larger
  // ones, and moved up until its message box reaches the top right corner.
  const Rect gameContent{42, 4, 442, 644};
  const Rect gameFrame = FrameAround(gameContent, documentProc);
  const Rect gameBox = Offset(kMessageBoxRect, gameContent.left, gameContent.top);
  enum Where { overTheBoard, below, beside };
  struct Case {
    const char* name;
    SInt16 width, height;
    int up;  // how far the game window was moved up
    Where where;
  };
  const Case cases[] = {
      {"standard 648 x 450", 648, 450, 0, overTheBoard},
      {"smallest 640 x 450", 640, 450, 0, overTheBoard},
      {"1024 x 768", 1024, 768, 0, below},
      {"1100 x 450", 1100, 450, 0, beside},
      {"game window moved up", 648, 450, 300, overTheBoard},
  };
  for (const Case& c : cases) {
    const Rect screen{0, 0, c.height, c.width};
    const Rect frame = Offset(gameFrame, 0, -c.up), box = Offset(gameBox, 0, -c.up);
    const Rect place = PlaceEndgameProgress(screen, 20, frame, box, width, height);
    EXPECT_EQ(place.right - place.left, width) << c.name;
    EXPECT_EQ(place.bottom - place.top, height) << c.name;
    EXPECT_TRUE(Inside(place, Rect{20, 0, c.height, c.width})) << c.name;
    EXPECT_FALSE(Meets(place, box)) << c.name;
    if (c.where == below) {
      EXPECT_GE(place.top, frame.bottom) << c.name;
    }
    if (c.where == beside) {
      EXPECT_GE(place.left, frame.right) << c.name;
    }
  }
  // Without a game window: the top right corner under the menu bar.
  const Rect alone = PlaceEndgameProgress(Rect{0, 0, 450, 648}, 20, Rect{}, Rect{}, width, height);
  EXPECT_EQ(alone.right, 644);
  EXPECT_EQ(alone.top, 24);
}

// What ModalDialog, Alert and MenuSelect call between their events: the bar follows the build
// behind and beside the dialog, a finished build's table is taken into use there, and its window
// stays (at 100 %) until the game's own loop closes it, since the dialog's loop does not expect the
// window list to change under it.
TEST_F(EndgameProgressTest, UnderAModalLoopTheBarMovesAndTheTableIsTakenOverThere) {
  REQUIRE_GAME_FILES();
  levelIndex = kExpertLevel;
  FollowEndgameSettings();
  ASSERT_TRUE(EndgameBuildRunning());
  ASSERT_NE(endgameProgressWindow, nullptr);
  UpdateEndgameProgress();
  WindowPtr progress = endgameProgressWindow;
  // The bar's right end and the percentage, which the dialog leaves in sight.
  const Point barEnd = GlobalIn(progress, 265, 67);
  const Point percent = GlobalIn(progress, 320, 67);
  const Rect percentArea{SInt16(percent.v - 8), SInt16(percent.h - 40), SInt16(percent.v + 8), SInt16(percent.h + 8)};
  const UInt8 barEndBefore = Pixel(barEnd.h, barEnd.v);
  const std::vector<UInt8> percentBefore = ScreenArea(percentArea);
  // A dialog in front, over the window's left part.
  const Rect frame = FrameOf(progress);
  const Rect dialogContent{SInt16(frame.top + 10), SInt16(frame.left + 10), SInt16(frame.bottom + 40),
                           SInt16(frame.left + 150)};
  WindowPtr dialog = NewWindow(nullptr, &dialogContent, "", true, dBoxProc, reinterpret_cast<WindowPtr>(-1), false, 0);
  {
    PortScope port(dialog);
    EraseRect(&dialog->portRect);
  }
  const Rect dialogFrame = FrameOf(dialog);
  const std::vector<UInt8> dialogBefore = ScreenArea(dialogFrame);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (GameEndgameDatabase() == nullptr && std::chrono::steady_clock::now() < deadline) {
    SystemTask();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(GameEndgameDatabase(), nullptr) << "the finished build is taken over under the dialog";
  EXPECT_FALSE(EndgameBuildRunning());
  // The window list is as the dialog left it; the bar is full and the percentage moved.
  EXPECT_EQ(endgameProgressWindow, progress);
  EXPECT_EQ(FrontWindow(), dialog);
  EXPECT_NE(Pixel(barEnd.h, barEnd.v), barEndBefore);
  EXPECT_NE(ScreenArea(percentArea), percentBefore);
  EXPECT_EQ(ScreenArea(dialogFrame), dialogBefore) << "nothing drawn over the dialog";
  // More passes of the modal loop change nothing; the game's loop then closes the window.
  SystemTask();
  EXPECT_EQ(endgameProgressWindow, progress);
  DisposeWindow(dialog);
  PollEndgameTable();
  EXPECT_EQ(endgameProgressWindow, nullptr);
  EXPECT_NE(GameEndgameDatabase(), nullptr);
  EXPECT_TRUE(fs::exists(Folder() / EndgameTableFileName(0, kTinyStones)));
}

TEST_F(EndgameProgressTest, ACancelAfterTheTakeOverLeavesNoWindowForTheNextBuildToLose) {
  // A build handed over under a dialog whose window the player then closes (its close box while
  // the dialog is gone): the next build's window is not taken for the old one's.
  REQUIRE_GAME_FILES();
  levelIndex = kExpertLevel;
  FollowEndgameSettings();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (EndgameBuildRunning() && std::chrono::steady_clock::now() < deadline) {
    SystemTask();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(endgameProgressWindow, nullptr);
  CancelEndgameBuild();
  EXPECT_EQ(endgameProgressWindow, nullptr);
  rules = 1;  // a build for the other rules
  FollowEndgameSettings();
  ASSERT_TRUE(EndgameBuildRunning());
  PollEndgameTable();
  EXPECT_NE(endgameProgressWindow, nullptr) << "the new build's window stays while it runs";
}

}  // namespace
}  // namespace board_test
