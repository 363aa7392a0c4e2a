// Save game… and Open game… on the live board, with the file dialogs answered by a fake: a game
// saved, changed and opened again comes back with its board, stones laid out and its undo history;
// a refused file says why and leaves the game in progress alone; Save… in the abandon alert.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/commands.h"
#include "game/engine/move_legality.h"
#include "game/engine/search.h"
#include "game/game_flow.h"
#include "game/match.h"
#include "game/messages.h"
#include "game/saved_game_commands.h"
#include "game/tests/board_test_support.h"
#include "game/undo_commands.h"
#include "game/undo_history.h"
#include "platform/host.h"
#include "toolbox_ui/standard_file/standard_file.h"

namespace board_test {
namespace {

// Shared between the tests and the fakes set up in SetUp, whose lambdas capture nothing. SetUp
// resets all three before each test.
std::string dialogPath;  // what the fake dialogs answer; empty: cancelled
std::vector<std::string> alertTexts;
// The item number the fake alert returns, whatever alert id it is given.
std::int16_t abandonAnswer = 1;

class SavedGameCommandsTest : public BoardTest {
 protected:
  std::filesystem::path folder;
  void SetUp() override {
    BoardTest::SetUp();
    // The folder carries the running test's name, so the tests here do not meet each other's
    // files; one left by an interrupted run is removed first.
    folder = std::filesystem::temp_directory_path() /
             ("tolka-saved-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    english = 0;
    gameRequested = 1;
    matchMode = abortGame = 0;
    searchDepth = 1;
    levelIndex = 0;
    ResetMatch();
    ClearUndoHistory(gameHistory);
    SetUpNewGame();
    RedrawBoard();
    awaitingHumanMove = 1;
    gameHumanFirst = true;
    dialogPath.clear();
    alertTexts.clear();
    abandonAnswer = 1;
    // An empty dialogPath makes the fake return false, which stands for Cancel; otherwise the path
    // is handed over and accepted without a check that it exists.
    TheStandardFileHostDialogs().open = [](const std::string&, const std::string&, std::string* path) {
      *path = dialogPath;
      return !dialogPath.empty();
    };
    // Both dialogs answer from the same dialogPath, so a test can save and then open the same file
    // without setting it again.
    TheStandardFileHostDialogs().save = TheStandardFileHostDialogs().open;
    TheGameUiServices().alertText = [](const char* text) { alertTexts.push_back(text); };
    TheGameUiServices().alert = [](std::int16_t) { return abandonAnswer; };
  }
  void TearDown() override {
    TheStandardFileHostDialogs() = StandardFileHostDialogs{};
    ResetGameUiServices();
    // A test may leave an opened game that nobody resumed. Taking it here keeps the request from
    // reaching the next test.
    SavedGame dropped;
    TakeRequestedSavedGame(&dropped);
    ClearUndoHistory(gameHistory);
    gameRequested = awaitingHumanMove = abortGame = 0;
    std::filesystem::remove_all(folder);
    BoardTest::TearDown();
  }
  // Plays one human move and the computer's reply, which adds two plies to the history. It needs
  // awaitingHumanMove to be 1 on entry. The move is the first legal, non-empty pit from 0 to 5,
  // played by a click at the middle of its rectangle.
  static void PlayRound() {
    for (std::int16_t pit = 0; pit < 6; ++pit) {
      if (liveBoard[std::size_t(pit)] > 0 && IsStandardMoveLegal(liveBoard, pit)) {
        Rect r;
        PitRect(pit, &r);
        HandleClick(Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)});
        break;
      }
    }
    // Fails if no pit was legal or the click was not taken. The assertion leaves only this helper,
    // so the calling test goes on.
    ASSERT_EQ(awaitingHumanMove, 0);
    ComputerTurn();
    // The computer's turn is called directly here, so the helper itself hands the turn back for
    // the next round.
    awaitingHumanMove = 1;
  }
  // The menu id goes in the high 16 bits and the item in the low 16: menu 2, item 5 would be
  // 0x00020005. A negative item would overwrite the menu's bits.
  static void Command(std::int16_t item) { DoMenuCommand((std::int32_t(kGameMenu) << 16) | item); }
  // What the main loop does with an opened game.
  static bool Resume() {
    SavedGame game;
    if (!TakeRequestedSavedGame(&game)) return false;
    // Opening has set abortGame to 1 to end the old game; it must be 0 again before the opened one
    // goes on.
    abortGame = 0;
    ResumeSavedGame(game);
    return true;
  }
};

TEST_F(SavedGameCommandsTest, SavedThenChangedThenOpenedComesBack) {
  REQUIRE_GAME_FILES();
  PlayRound();
  PlayRound();
  const Board saved = liveBoard;
  dialogPath = (folder / "partie.tlk").string();
  Command(kItemSaveGame);
  ASSERT_TRUE(std::filesystem::exists(dialogPath));
  EXPECT_TRUE(alertTexts.empty());
  // A third round makes the live board differ from the saved one, so finding the saved board later
  // proves that opening restored it.
  PlayRound();
  ASSERT_NE(liveBoard, saved);

  Command(kItemOpenGame);
  EXPECT_EQ(abortGame, 1) << "the game in progress ends for the opened one";
  ASSERT_TRUE(Resume());
  EXPECT_EQ(liveBoard, saved);
  // The stone records follow the counts.
  for (std::int16_t location = 0; location < kPitCount; ++location) {
    int n = 0;
    for (const StoneRecord& s : stones) n += s.location == location ? 1 : 0;
    EXPECT_EQ(n, liveBoard[std::size_t(location)]) << location;
  }
  // Two rounds of two plies were saved; the two plies of the third round are gone.
  EXPECT_EQ(gameHistory.plies.size(), 4u);
  EXPECT_TRUE(UndoAvailable()) << "the opened game's moves can be taken back";
  UndoHumanMove();
  // One undo takes back the human's move together with the computer's reply: 4 - 2 = 2.
  EXPECT_EQ(gameHistory.cursor, 2u);
}

TEST_F(SavedGameCommandsTest, ARefusedFileSaysWhyAndLeavesTheGameAlone) {
  REQUIRE_GAME_FILES();
  PlayRound();
  const Board before = liveBoard;
  // Each file gets further than the one before: absent, wrong first line, unknown version, cut off
  // after the rules, and complete but illegal. The last board still holds 48 stones (4 * 5 + 7 *
  // 4), so a right total alone does not get a file accepted.
  const struct Case {
    const char* contents;  // null: no file at all
    std::int16_t message;
  } cases[] = {
      {nullptr, kMsgOpenUnreadable},
      {"TOLKA_1_0\n", kMsgOpenNotSaved},
      {"Tolka saved game\nversion 7\n", kMsgOpenWrongVersion},
      {"Tolka saved game\nversion 1\nrules standard\n", kMsgOpenDamaged},
      {"Tolka saved game\nversion 1\nrules standard\nlevel 0\nfirst human\nmatch none\nmoves 1\n1\n"
       "board 0 5 5 5 5 4 4 4 4 4 4 4 0 0\nend\n",
       kMsgOpenIllegal},
  };
  for (const Case& c : cases) {
    dialogPath = (folder / "bad.tlk").string();
    // Keeps the case without a file independent of its place in the table.
    std::filesystem::remove(dialogPath);
    if (c.contents) std::ofstream(dialogPath, std::ios::binary) << c.contents;
    alertTexts.clear();
    Command(kItemOpenGame);
    ASSERT_EQ(alertTexts.size(), 1u) << c.message;
    EXPECT_EQ(alertTexts[0], GetGameString(c.message));
    EXPECT_EQ(abortGame, 0);
    EXPECT_FALSE(Resume());
    EXPECT_EQ(liveBoard, before);
  }
  // Cancelled: nothing at all.
  dialogPath.clear();
  alertTexts.clear();
  Command(kItemOpenGame);
  EXPECT_TRUE(alertTexts.empty());
  EXPECT_FALSE(Resume());
}

TEST_F(SavedGameCommandsTest, TheAbandonAlertsSaveButtonSavesFirst) {
  REQUIRE_GAME_FILES();
  PlayRound();
  abandonAnswer = kAbandonSaveItem;
  dialogPath = (folder / "avant.tlk").string();
  EXPECT_TRUE(MayAbandonGame());
  EXPECT_TRUE(std::filesystem::exists(dialogPath));
  // A cancelled save keeps the game going.
  dialogPath.clear();
  EXPECT_FALSE(MayAbandonGame());
  // Answer 2 refuses to abandon the game.
  abandonAnswer = 2;
  EXPECT_FALSE(MayAbandonGame());
}

TEST_F(SavedGameCommandsTest, AFailedSaveSaysWhy) {
  REQUIRE_GAME_FILES();
  PlayRound();
  // A folder where the file should go: it cannot be replaced by a file.
  std::filesystem::create_directories(folder / "partie.tlk");
  dialogPath = (folder / "partie.tlk").string();
  Command(kItemSaveGame);
  ASSERT_EQ(alertTexts.size(), 1u);
  // A search limited to position 0 tests for a prefix: the alert must begin with the message, and
  // more text may follow.
  EXPECT_EQ(alertTexts[0].rfind(GetGameString(kMsgSaveFailed), 0), 0u) << alertTexts[0];
}

// The dialogs start in the host's documents folder of the game; without one (no host entry, or
// the host has none) they start where the game is, and saving still works.
std::filesystem::path dialogFolder;  // the current folder when the fake dialog opened
std::string proposedName;            // what the save dialog was handed
const char* hostFolder = nullptr;    // what the fake host's userFolder answers; null: none
// Starts as Data so that the final check for Documents can only pass if the fake was asked for
// that folder.
HostUserFolder askedFor = HostUserFolder::Data;

std::size_t FakeUserFolder(HostUserFolder kind, char* out, std::size_t size) {
  askedFor = kind;
  // The + 1 counts the terminating NUL: a folder of 6 characters needs a size of 7. No folder and
  // one that does not fit both give 0.
  if (hostFolder == nullptr || std::strlen(hostFolder) + 1 > size) return 0;
  std::strcpy(out, hostFolder);
  return std::strlen(hostFolder);
}

TEST_F(SavedGameCommandsTest, TheDialogsStartInTheHostsDocumentsFolder) {
  REQUIRE_GAME_FILES();
  PlayRound();
  TheStandardFileHostDialogs().save = [](const std::string&, const std::string&, std::string* path) {
    dialogFolder = std::filesystem::current_path();
    // The proposed name has to be read before the answer overwrites *path.
    proposedName = *path;
    *path = dialogPath;
    return true;
  };
  const std::filesystem::path here = std::filesystem::current_path();
  const std::filesystem::path games = folder / "games";
  std::filesystem::create_directories(games);
  // The table keeps only a pointer to this text, so the string must outlive the loop.
  const std::string gamesText = games.string();
  HostInterface host{};
  struct Case {
    const char* what;
    bool entry;
    const char* answer;
    std::filesystem::path expected;
  } cases[] = {
      {"the host's folder", true, gamesText.c_str(), games},
      {"the host has no folder", true, nullptr, here},
      {"no host entry", false, nullptr, here},
  };
  for (const Case& c : cases) {
    host.userFolder = c.entry ? FakeUserFolder : nullptr;
    hostFolder = c.answer;
    const HostInterface* previous = InstallHost(&host);
    EXPECT_EQ(SavedGamesFolder(), c.answer != nullptr ? std::string(c.answer) : std::string()) << c.what;
    dialogPath = (folder / "partie.tlk").string();
    // With the previous case's file gone, the existence check below shows that this case saved.
    std::filesystem::remove(dialogPath);
    dialogFolder.clear();
    Command(kItemSaveGame);
    // The host is a local variable, so it must not stay installed after the test.
    InstallHost(previous);
    EXPECT_EQ(dialogFolder, c.expected) << c.what;
    EXPECT_EQ(proposedName, "partie.tlk") << c.what;
    EXPECT_TRUE(std::filesystem::exists(dialogPath)) << c.what;
    EXPECT_EQ(std::filesystem::current_path(), here) << c.what << ": the folder is given back after the dialog";
    EXPECT_TRUE(alertTexts.empty()) << c.what;
  }
  EXPECT_EQ(askedFor, HostUserFolder::Documents);
}

TEST_F(SavedGameCommandsTest, InAMatchTheScoresOfTheGamesPlayedAreKept) {
  REQUIRE_GAME_FILES();
  matchMode = 1;
  // Three games fill set 0, so the record compared later holds a finished set.
  ScoreMatchGame(matchRecord, 30, 18);
  ScoreMatchGame(matchRecord, 20, 28);
  ScoreMatchGame(matchRecord, 24, 24);
  const MatchRecord record = matchRecord;
  PlayRound();
  const SavedGame game = CurrentSavedGame();
  ASSERT_TRUE(game.inMatch);
  // The saved game holds each game's two stone counts, human first, and not the points made from
  // them.
  EXPECT_EQ(game.matchGames, (std::vector<std::pair<std::int16_t, std::int16_t>>{{30, 18}, {20, 28}, {24, 24}}));
  ResetMatch();
  matchMode = 0;
  ResumeSavedGame(game);
  EXPECT_EQ(matchMode, 1);
  // The record was cleared before resuming, so equal bytes mean that rows, sums, set points and
  // position were all rebuilt from those counts.
  EXPECT_EQ(std::memcmp(&matchRecord, &record, sizeof record), 0);
  // TearDown does not reset matchMode.
  matchMode = 0;
}

}  // namespace
}  // namespace board_test
