// Two players at one machine: the top row played by clicks, keys and the hint for player 2, the
// bottom row refused on player 2's turn, the texts naming the players, and the Game menu's choice.
#include <string>

#include "game/commands.h"
#include "game/engine/search.h"
#include "game/game_flow.h"
#include "game/keyboard_play.h"
#include "game/match.h"
#include "game/messages.h"
#include "game/tests/board_test_support.h"
#include "game/undo_commands.h"
#include "game/undo_history.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/menus/menu_manager.h"

namespace board_test {
namespace {

class TwoPlayersTest : public BoardTest {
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
    twoPlayers = twoPlayerGame = 1;
    sideToPlay = 1;
    awaitingHumanMove = 1;
    recorder.mouse = Point{5, 5};
  }
  void TearDown() override {
    ClearKeyboardFocus();
    ClearUndoHistory(gameHistory);
    twoPlayers = twoPlayerGame = 0;
    sideToPlay = 0;
    gameRequested = awaitingHumanMove = 0;
    BoardTest::TearDown();
  }
  static Point CentreOf(std::int16_t pit) {
    Rect r;
    PitRect(pit, &r);
    return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
  }
  static void Key(std::uint8_t character) {
    EventRecord event{};
    event.what = keyDown;
    event.message = character;
    HandleKey(event);
  }
};

TEST_F(TwoPlayersTest, PlayerTwoPlaysTheTopRow) {
  REQUIRE_GAME_FILES();
  // The bottom row is player 1's: refused, with the top row named.
  recorder.sounds.clear();
  HandleClick(CentreOf(3));
  EXPECT_EQ(recorder.sounds, (std::vector<int>{5}));
  EXPECT_EQ(awaitingHumanMove, 1);
  // Pit 9 (the top row's fourth from the right, its pit 3 in the side) reaches the bottom row.
  HandleClick(CentreOf(9));
  EXPECT_EQ(awaitingHumanMove, 0);
  EXPECT_EQ(liveBoard[9], 0);
  ASSERT_EQ(gameHistory.plies.size(), 1u);
  EXPECT_EQ(gameHistory.plies[0].side, 1);
  EXPECT_EQ(gameHistory.plies[0].pit, 3);
  EXPECT_FALSE(UndoAvailable()) << "two players take nothing back";
}

TEST_F(TwoPlayersTest, TheKeysAndTheHintPlayForPlayerTwo) {
  REQUIRE_GAME_FILES();
  // The leftmost column of the top row is pit 11.
  Key(kRightArrowCharacter);
  EXPECT_EQ(keyboardFocusPit, 0);
  // Tab goes round the columns whose pits may be played: pits 11 to 8 reach the bottom row, 7 and
  // 6 do not, so from column 3 (pit 8) it comes back to column 0.
  Key(kTabCharacter);
  EXPECT_EQ(keyboardFocusPit, 1);
  Key(kTabCharacter);
  Key(kTabCharacter);
  EXPECT_EQ(keyboardFocusPit, 3);
  Key(kTabCharacter);
  EXPECT_EQ(keyboardFocusPit, 0);
  Key(kRightArrowCharacter);
  Key(kReturnCharacter);
  EXPECT_EQ(awaitingHumanMove, 0);
  EXPECT_EQ(liveBoard[10], 0);
  // The hint, on player 2's next turn, plays the top row too.
  awaitingHumanMove = 1;
  const Board before = liveBoard;
  Key(' ');
  EXPECT_EQ(awaitingHumanMove, 0);
  ASSERT_EQ(gameHistory.plies.size(), 2u);
  EXPECT_EQ(gameHistory.plies[1].side, 1);
  EXPECT_NE(liveBoard, before);
}

TEST_F(TwoPlayersTest, TheTextsNameThePlayers) {
  REQUIRE_GAME_FILES();
  char text[1024];
  BuildHoverText(8, text, sizeof text);
  EXPECT_EQ(std::string(text), "Case du joueur 2, pierres : 4");
  BuildHoverText(2, text, sizeof text);
  EXPECT_EQ(std::string(text), "Case du joueur 1, pierres : 4");
  UpdateTitle();
  char title[256];
  GetWTitle(mainWindow, title);
  EXPECT_EQ(std::string(title), "Tolka \xD0 deux joueurs");
  english = 1;
  EXPECT_EQ(std::string(GetGameString(kMsgPlayer2Won)), "Player 2 wins");
  english = 0;
}

TEST_F(TwoPlayersTest, TheGameMenuChoiceIsNotForMatches) {
  REQUIRE_GAME_FILES();
  Handle bar = GetNewMBar(kMenuBar);
  ASSERT_NE(bar, nullptr);
  SetMenuBar(bar);
  DisposHandle(bar);
  gameRequested = 0;
  twoPlayers = 0;
  DoMenuCommand((std::int32_t(kGameMenu) << 16) | kItemTwoPlayers);
  EXPECT_EQ(twoPlayers, 1);
  SInt16 mark = 0;
  GetItemMark(GetMHandle(kGameMenu), kItemTwoPlayers, &mark);
  EXPECT_EQ(mark, checkMark);
  matchMode = 1;
  UpdateMenus();
  EXPECT_FALSE(orva_item_actif(GetMHandle(kGameMenu), kItemTwoPlayers));
  DoMenuCommand((std::int32_t(kGameMenu) << 16) | kItemTwoPlayers);
  EXPECT_EQ(twoPlayers, 1) << "unchanged during a match";
  matchMode = 0;
  DoMenuCommand((std::int32_t(kGameMenu) << 16) | kItemTwoPlayers);
  EXPECT_EQ(twoPlayers, 0);
}

}  // namespace
}  // namespace board_test
