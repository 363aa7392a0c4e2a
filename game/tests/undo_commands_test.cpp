// Undo move and Redo move on the live board: the board, the stores, the stone records and the
// drawn pits come back exactly as they were; single games only, while the human is to move.
#include <cstring>

#include "game/commands.h"
#include "game/engine/move_legality.h"
#include "game/engine/search.h"
#include "game/game_flow.h"
#include "game/match.h"
#include "game/messages.h"
#include "game/tests/board_test_support.h"
#include "game/undo_commands.h"
#include "game/undo_history.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/menus/menu_manager.h"

namespace board_test {
namespace {

// The board above the message box: pits, stores and stones.
constexpr Rect kBoardArea{0, 0, 318, kBoardWidth};

class UndoCommandsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    english = 0;
    gameRequested = 1;
    matchMode = abortGame = 0;
    searchDepth = 1;
    ResetMatch();
    ClearUndoHistory(gameHistory);
    SetUpNewGame();
    RedrawBoard();
    awaitingHumanMove = 1;
  }
  void TearDown() override {
    ClearUndoHistory(gameHistory);
    gameRequested = awaitingHumanMove = 0;
    BoardTest::TearDown();
  }
  static Point CentreOf(std::int16_t pit) {
    Rect r;
    PitRect(pit, &r);
    return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
  }
  // The first of the human's pits the rules allow.
  static std::int16_t FirstLegalPit() {
    for (std::int16_t pit = 0; pit < 6; ++pit)
      if (liveBoard[std::size_t(pit)] > 0 && IsStandardMoveLegal(liveBoard, pit)) return pit;
    return -1;
  }
  // The human clicks `pit`, then the computer replies; the human is to move again.
  static void PlayRound(std::int16_t pit) {
    HandleClick(CentreOf(pit));
    ASSERT_EQ(awaitingHumanMove, 0) << "pit " << pit << " was played";
    ComputerTurn();
    awaitingHumanMove = 1;
  }
  struct Position {
    Board board;
    StoneSnapshot stones;
    std::uint64_t pixels;
  };
  // The position on the board, drawn whole: an undo redraws the board at once, where the sowing
  // drew it stone by stone (the shadows then overlap the other way).
  static Position Now() {
    RedrawBoard();
    return Position{liveBoard, CurrentStones(), HashPixels(kBoardArea)};
  }
  static void ExpectAt(const Position& p, const char* what) {
    EXPECT_EQ(liveBoard, p.board) << what;
    EXPECT_EQ(std::memcmp(CurrentStones().data(), p.stones.data(), sizeof(StoneSnapshot)), 0) << what;
    EXPECT_EQ(HashPixels(kBoardArea), p.pixels) << what << ": the stones where they were";
  }
};

TEST_F(UndoCommandsTest, TwoUndosAndOneRedoShowThePositionsPlayed) {
  REQUIRE_GAME_FILES();
  EXPECT_FALSE(UndoAvailable()) << "nothing played yet";
  const Position start = Now();
  PlayRound(3);
  const Position first = Now();
  PlayRound(4);
  const Position second = Now();
  ASSERT_NE(first.board, second.board);

  ASSERT_TRUE(UndoAvailable());
  DoMenuCommand((std::int32_t(kGameMenu) << 16) | kItemUndoMove);
  ExpectAt(first, "one undo");
  UndoHumanMove();
  ExpectAt(start, "two undos");
  EXPECT_FALSE(UndoAvailable());
  EXPECT_EQ(awaitingHumanMove, 1) << "the human is to move after an undo";

  ASSERT_TRUE(RedoAvailable());
  recorder.sounds.clear();
  DoMenuCommand((std::int32_t(kGameMenu) << 16) | kItemRedoMove);
  ExpectAt(first, "redo");
  EXPECT_FALSE(recorder.sounds.empty()) << "the redo is played with its sounds";
  EXPECT_TRUE(RedoAvailable());
  EXPECT_TRUE(UndoAvailable());

  // A new move instead of the second redo: the undone second round is gone.
  PlayRound(FirstLegalPit());
  EXPECT_FALSE(RedoAvailable());
}

TEST_F(UndoCommandsTest, TheMenuItemsFollowWhetherThereIsAnythingToTakeBack) {
  REQUIRE_GAME_FILES();
  Handle bar = GetNewMBar(kMenuBar);
  ASSERT_NE(bar, nullptr);
  SetMenuBar(bar);
  DisposHandle(bar);
  UpdateMenus();
  auto enabled = [](std::int16_t item) { return orva_item_actif(GetMHandle(kGameMenu), item); };
  EXPECT_FALSE(enabled(kItemUndoMove));
  EXPECT_FALSE(enabled(kItemRedoMove));
  PlayRound(2);
  UpdateMenus();
  EXPECT_TRUE(enabled(kItemUndoMove));
  EXPECT_FALSE(enabled(kItemRedoMove));
  UndoHumanMove();
  UpdateMenus();
  EXPECT_FALSE(enabled(kItemUndoMove));
  EXPECT_TRUE(enabled(kItemRedoMove));
}

TEST_F(UndoCommandsTest, NotDuringAMatchNorWhileTheComputerPlays) {
  REQUIRE_GAME_FILES();
  PlayRound(3);
  const Position played = Now();
  struct Case {
    std::uint8_t match, awaiting;
  } cases[] = {{1, 1}, {0, 0}, {1, 0}};
  for (const Case& c : cases) {
    matchMode = c.match;
    awaitingHumanMove = c.awaiting;
    EXPECT_FALSE(UndoAvailable()) << int(c.match) << int(c.awaiting);
    UndoHumanMove();
    ExpectAt(played, "undo refused");
  }
}

}  // namespace
}  // namespace board_test
