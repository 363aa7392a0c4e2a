// The game flow on the real board display: clicks on pits, the computer's turn and its chime, the
// relay pass, the hint, the hover help texts and the window title.
#include <algorithm>
#include <numeric>
#include <string>

#include "game/commands.h"
#include "game/engine/search.h"
#include "game/game_flow.h"
#include "game/match.h"
#include "game/message_box.h"
#include "game/messages.h"
#include "game/tests/board_test_support.h"
#include "toolbox_ui/windows/window_manager.h"

namespace board_test {
namespace {

std::uint32_t fakeTicks = 0;
std::uint32_t fakeTickStep = 0;
std::uint32_t FakeTicks() { return fakeTicks += fakeTickStep; }

class GameFlowTest : public BoardTest {
 protected:
  TickSource savedTicks = nullptr;
  void SetUp() override {
    BoardTest::SetUp();
    english = 0;
    gameRequested = 1;
    matchMode = abortGame = 0;
    awaitingHumanMove = 1;
    searchDepth = 1;
    savedTicks = searchTickSource;
    fakeTicks = 0;
    fakeTickStep = 0;
    searchTickSource = FakeTicks;
    ResetMatch();
  }
  void TearDown() override {
    searchTickSource = savedTicks;
    BoardTest::TearDown();
  }
  // A board of the given counts whose stone records follow it.
  static void SetBoard(std::initializer_list<int> counts) {
    ClearBoard(liveBoard);
    std::int16_t stone = 0;
    std::int16_t pit = 0;
    for (int n : counts) {
      for (int k = 0; k < n; ++k) MoveStoneRecord(liveBoard, pit, stone++);
      ++pit;
    }
  }
  static Point CentreOf(std::int16_t pit) {
    Rect r;
    PitRect(pit, &r);
    return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
  }
  static std::string Hover(std::int16_t pit) {
    char text[1024];
    BuildHoverText(pit, text, sizeof text);
    return text;
  }
  static std::string Title() {
    char title[256];
    GetWTitle(mainWindow, title);
    return title;
  }
};

TEST_F(GameFlowTest, ClicksOnPits) {
  REQUIRE_GAME_FILES();
  SetUpNewGame();
  // Pit 0's four stones stay on the human's side while other pits reach: refused.
  HandleClick(CentreOf(0));
  EXPECT_EQ(recorder.sounds, (std::vector<int>{5}));
  EXPECT_EQ(awaitingHumanMove, 1);
  // A computer's pit, and a point on no pit.
  HandleClick(CentreOf(8));
  HandleClick(Point{2, 2});
  EXPECT_EQ(recorder.sounds, (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(liveBoard[0], 4);
  // Pit 3 reaches: played.
  recorder.sounds.clear();
  HandleClick(CentreOf(3));
  EXPECT_EQ(awaitingHumanMove, 0);
  EXPECT_EQ(liveBoard[3], 0);
  EXPECT_EQ(std::count(recorder.sounds.begin(), recorder.sounds.end(), 5), 0);
  // Not awaiting a move: the click does nothing.
  recorder.sounds.clear();
  HandleClick(CentreOf(0));
  EXPECT_TRUE(recorder.sounds.empty());
  // The pit just emptied is refused.
  awaitingHumanMove = 1;
  HandleClick(CentreOf(3));
  EXPECT_EQ(recorder.sounds, (std::vector<int>{5}));
  EXPECT_EQ(awaitingHumanMove, 1);
}

TEST_F(GameFlowTest, ARefusedPitSaysWhichRuleRefusedIt) {
  REQUIRE_GAME_FILES();
  messagesOn = 1;
  struct Case {
    std::int16_t rules;
    std::uint8_t english;
    std::initializer_list<int> board;
    std::int16_t pit;
    std::int16_t message;
  };
  // Standard: pit 0 stays on the human's side while pit 5 reaches. Relay: pit 2 holds one stone.
  const Case cases[] = {
      {0, 0, {2, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}, 0, kMsgIllegalPit},
      {0, 1, {2, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}, 0, kMsgIllegalPit},
      {1, 0, {0, 0, 1, 0, 2, 0, 1, 1, 1, 1, 1, 1}, 2, kMsgRelayRefused},
      {1, 1, {0, 0, 1, 0, 2, 0, 1, 1, 1, 1, 1, 1}, 2, kMsgRelayRefused},
  };
  for (const Case& c : cases) {
    rules = c.rules;
    english = c.english;
    SetBoard(c.board);
    RedrawBoard();
    awaitingHumanMove = 1;
    recorder.sounds.clear();
    HandleClick(CentreOf(c.pit));
    EXPECT_EQ(recorder.sounds, (std::vector<int>{5}));
    EXPECT_EQ(awaitingHumanMove, 1);
    const std::uint64_t shown = HashPixels(kMessageBoxRect);
    const std::string text = GetGameString(c.message);
    // The reason is given, not only the refusal.
    EXPECT_GT(text.size(), 40u) << c.rules << " " << int(c.english);
    ShowMessage("%s", text.c_str());
    EXPECT_EQ(HashPixels(kMessageBoxRect), shown) << c.rules << " " << int(c.english) << ": " << text;
  }
}

TEST_F(GameFlowTest, ComputerTurnChimesOnlyAfterALongSearch) {
  REQUIRE_GAME_FILES();
  for (std::uint32_t step : {0u, 1000u}) {
    SetUpNewGame();
    recorder.sounds.clear();
    fakeTickStep = step;
    lastHoverPit = 2;
    ComputerTurn();
    const bool chimed = std::find(recorder.sounds.begin(), recorder.sounds.end(), 6) != recorder.sounds.end();
    EXPECT_EQ(chimed, step > 0) << step;
    EXPECT_EQ(std::accumulate(liveBoard.begin() + 6, liveBoard.begin() + 12, 0) +
                  std::accumulate(liveBoard.begin(), liveBoard.begin() + 6, 0) + liveBoard[12] + liveBoard[13],
              48);
    EXPECT_LT(std::accumulate(liveBoard.begin() + 6, liveBoard.begin() + 12, 0) + liveBoard[13], 24 + 1);
    EXPECT_EQ(lastHoverPit, kForceHover);
  }
}

TEST_F(GameFlowTest, UnderTheRelayRulesASideWithoutAMovePasses) {
  REQUIRE_GAME_FILES();
  rules = 1;
  SetBoard({2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1});
  const Board before = liveBoard;
  ComputerTurn();
  EXPECT_EQ(liveBoard, before);
  // The human, with pits of 0 or 1 only, is skipped without waiting for a click.
  SetBoard({1, 0, 1, 0, 1, 0, 2, 2, 2, 2, 2, 2});
  HumanTurn();
  EXPECT_EQ(awaitingHumanMove, 0);
}

TEST_F(GameFlowTest, TheHintPlaysForTheHumanAtDepthEight) {
  REQUIRE_GAME_FILES();
  SetBoard({0, 0, 0, 0, 2, 1, 1, 0, 1, 0, 0, 0});
  const Board before = liveBoard;
  EventRecord key{};
  key.what = keyDown;
  key.message = ' ';
  HandleKey(key);
  EXPECT_EQ(awaitingHumanMove, 0);
  EXPECT_EQ(searchDepth, 1) << "the level's depth comes back";
  EXPECT_NE(liveBoard, before);
  // Without a move to make, the space bar does nothing.
  const Board after = liveBoard;
  HandleKey(key);
  EXPECT_EQ(liveBoard, after);
}

TEST_F(GameFlowTest, HoverTexts) {
  REQUIRE_GAME_FILES();
  SetUpNewGame();
  EXPECT_EQ(Hover(3), "Votre case : la derni\x8Fre pierre tombe chez l'ordinateur.");
  EXPECT_EQ(Hover(0), std::string("Votre case : ") + GetGameString(kMsgHoverShort));
  EXPECT_EQ(Hover(7), "Case de l'ordinateur, pierres : 4");
  EXPECT_EQ(Hover(-1), GetGameString(kMsgHoverOffPits));
  SetBoard({13, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(Hover(0), std::string("Votre case : ") + GetGameString(kMsgHoverReachesLap));
  SetBoard({1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(Hover(0), std::string("Votre case : ") + GetGameString(kMsgHoverNoPitReaches));
  // An empty pit is said to be empty, not to fall short, whether other pits reach or not.
  EXPECT_EQ(Hover(3), "Votre case : elle est vide.");
  SetBoard({0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(Hover(2), "Votre case : elle est vide.");
  english = 1;
  EXPECT_EQ(Hover(2), "Your pit: it is empty.");
  english = 0;
  english = 1;
  EXPECT_EQ(Hover(8), "Computer's pit, stones: 1");
  gameRequested = 0;
  EXPECT_EQ(Hover(8), "Choose New Game or New Match from the Game menu.");
}

TEST_F(GameFlowTest, HoverHelpChangesOnlyOnAnotherPit) {
  REQUIRE_GAME_FILES();
  SetUpNewGame();
  messagesOn = 1;
  recorder.mouse = CentreOf(4);
  lastHoverPit = kForceHover;
  ShowHoverHelp();
  EXPECT_EQ(lastHoverPit, 4);
  messagesOn = 0;
  recorder.mouse = CentreOf(5);
  ShowHoverHelp();
  EXPECT_EQ(lastHoverPit, 4) << "with the messages off nothing is described";
}

TEST_F(GameFlowTest, WindowTitles) {
  REQUIRE_GAME_FILES();
  gameRequested = 0;
  UpdateTitle();
  EXPECT_EQ(Title(), "Tolka");
  gameRequested = 1;
  UpdateTitle();
  // A game requested: the one being played, or the next single game the who-starts dialog is about
  // to begin, so the title names the mode, not a game in progress.
  EXPECT_EQ(Title(), "Tolka \xD0 partie simple");
  matchMode = 1;
  UpdateTitle();
  EXPECT_EQ(Title(), "Tolka \xD0 match : partie 1 de la manche 1");
  for (int g = 0; g < 8; ++g) ScoreMatchGame(matchRecord, 30, 18);
  english = 1;
  UpdateTitle();
  EXPECT_EQ(Title(), "Tolka \xD0 match: game 3 of set 3");
}

}  // namespace
}  // namespace board_test
