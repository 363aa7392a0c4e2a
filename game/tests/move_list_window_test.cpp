// The move list: its rows' texts in both languages (moves, captures, passes, the players' names),
// the rows following the game with the current move selected, and a finished game's positions
// shown on the board from its rows until the board is clicked.
#include <string>

#include "game/commands.h"
#include "game/engine/moves.h"
#include "game/engine/search.h"
#include "game/game_flow.h"
#include "game/match.h"
#include "game/messages.h"
#include "game/move_list_window.h"
#include "game/tests/board_test_support.h"
#include "game/undo_commands.h"
#include "game/undo_history.h"
#include "toolbox_ui/lists/list_manager.h"

namespace board_test {
namespace {

class MoveListTest : public BoardTest {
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
    CloseMoveList();
    ClearUndoHistory(gameHistory);
    gameRequested = awaitingHumanMove = 0;
    SetMoveListGameOver(false);
    BoardTest::TearDown();
  }
  static void Record(std::int16_t side, std::int16_t pit, Board& board) {
    Ply ply{side, pit, board, board, {}, {}};
    if (pit >= 0) PlayMove(side, board, pit, false);
    ply.after = board;
    RecordPly(gameHistory, ply);
  }
};

TEST_F(MoveListTest, RowTextsInBothLanguages) {
  REQUIRE_GAME_FILES();
  rules = 0;
  UndoHistory history;
  Board board = {0, 0, 3, 2, 0, 1, 1, 3, 2, 2, 1, 1, 14, 18};
  auto record = [&](std::int16_t side, std::int16_t pit) {
    Ply ply{side, pit, board, board, {}, {}};
    if (pit >= 0) {
      ASSERT_TRUE(PlayMove(side, board, pit, false));
    }
    ply.after = board;
    RecordPly(history, ply);
  };
  record(0, 5);   // one stone into the computer's pit 6, making 2: captured
  record(1, 5);   // the computer's one stone from its pit 6 (pit 11)
  record(0, -1);  // a pass (recorded as the flow records it)
  const struct {
    std::uint8_t english;
    bool twoPlayers;
    std::size_t row;
    const char* text;
  } cases[] = {
      {1, false, 0, "1. You: pit 6 (1 stone), captures 2"},
      {1, false, 1, "2. Computer: pit 6 (1 stone)"},
      {1, false, 2, "3. You: passes"},
      {0, false, 0, "1. Vous : case 6 (1 pierre), prend 2"},
      {0, false, 1, "2. Ordinateur : case 6 (1 pierre)"},
      {0, false, 2, "3. Vous : passe"},
      {1, true, 1, "2. Player 2: pit 6 (1 stone)"},
      {0, true, 0, "1. Joueur 1 : case 6 (1 pierre), prend 2"},
  };
  for (const auto& c : cases) {
    english = c.english;
    EXPECT_EQ(MoveListText(history, c.row, c.twoPlayers), c.text);
  }
  english = 1;
  Board full = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0};
  UndoHistory opening;
  Ply ply{0, 4, full, full, {}, {}};
  PlayMove(0, full, 4, false);
  ply.after = full;
  RecordPly(opening, ply);
  EXPECT_EQ(MoveListText(opening, 0, false), "1. You: pit 5 (4 stones)");
  EXPECT_EQ(MoveListText(opening, 1, false), "") << "past the end";
  english = 0;
}

TEST_F(MoveListTest, TheRowsFollowTheGameAndTheCurrentMoveIsSelected) {
  REQUIRE_GAME_FILES();
  OpenMoveList();
  ASSERT_NE(moveListWindow, nullptr);
  ListHandle l = MoveListHandle();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ((*l)->dataBounds.bottom, 0);
  Board board = liveBoard;
  Record(0, 3, board);
  Record(1, 2, board);
  Record(0, 4, board);
  liveBoard = board;
  RefreshMoveList();
  ASSERT_EQ((*l)->dataBounds.bottom, 3);
  char text[256];
  SInt16 length = sizeof text;
  LGetCell(text, &length, Cell{2, 0}, l);
  EXPECT_EQ(std::string(text, std::size_t(length)), MoveListText(gameHistory, 2, false));
  Cell selected{0, 0};
  ASSERT_TRUE(LGetSelect(true, &selected, l));
  EXPECT_EQ(selected.v, 2);
  // After an undo the selection is the last move still on the board; the undone rows stay listed.
  gameHistory.cursor = 1;
  RefreshMoveList();
  selected = Cell{0, 0};
  ASSERT_TRUE(LGetSelect(true, &selected, l));
  EXPECT_EQ(selected.v, 0);
  EXPECT_EQ((*l)->dataBounds.bottom, 3);
  // Many moves: the current one is scrolled into view.
  for (int k = 0; k < 40; ++k) RecordPly(gameHistory, gameHistory.plies[0]);
  RefreshMoveList();
  EXPECT_GT((*l)->visible.top, 0);
  EXPECT_LE((*l)->visible.top, SInt16(gameHistory.cursor - 1));
  EXPECT_GT((*l)->visible.bottom, SInt16(gameHistory.cursor - 1));
  ToggleMoveList();
  EXPECT_EQ(moveListWindow, nullptr);
  EXPECT_EQ(MoveListHandle(), nullptr);
}

TEST_F(MoveListTest, AFinishedGamesRowShowsItsPositionUntilTheBoardIsClicked) {
  REQUIRE_GAME_FILES();
  Board board = liveBoard;
  Record(0, 3, board);
  gameHistory.plies[0].stonesAfter = CurrentStones();
  Record(1, 2, board);
  gameHistory.plies[1].stonesAfter = CurrentStones();
  OpenMoveList();
  ListHandle l = MoveListHandle();
  ASSERT_NE(l, nullptr);
  auto clickRow = [&](SInt16 row) {
    Rect r;
    LRect(&r, Cell{row, 0}, l);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(moveListWindow);
    Point where{SInt16(r.top + 2), SInt16(r.left + 4)};
    LocalToGlobal(&where);
    SetPort(saved);
    EventRecord event{};
    event.what = mouseDown;
    event.where = where;
    ClickMoveList(event);
  };
  // During a game a click only selects the row.
  const Board playing = liveBoard;
  clickRow(0);
  EXPECT_EQ(liveBoard, playing);
  EXPECT_FALSE(ShowingPastPosition());
  // Once the game is over and the board empty, a row shows its position.
  gameRequested = 0;
  awaitingHumanMove = 0;
  SetMoveListGameOver(true);
  ClearBoard(liveBoard);
  clickRow(0);
  EXPECT_TRUE(ShowingPastPosition());
  EXPECT_EQ(liveBoard, gameHistory.plies[0].after);
  clickRow(1);
  EXPECT_EQ(liveBoard, gameHistory.plies[1].after);
  // A click on the board puts the empty board back.
  HandleClick(Point{300, 300});
  EXPECT_FALSE(ShowingPastPosition());
  EXPECT_EQ(liveBoard, Board{});
  // So does closing the window.
  OpenMoveList();
  clickRow(0);
  EXPECT_TRUE(ShowingPastPosition());
  CloseMoveList();
  EXPECT_EQ(liveBoard, Board{});
}

}  // namespace
}  // namespace board_test
