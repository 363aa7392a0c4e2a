// The board as drawn with TOLKA.RSR and a fixed random seed: an empty board, a new game, a
// position after captures, and the computer's hand over a pit. Each window image is compared with
// its golden image (golden/board_<name>.png).
#include "game/engine/move_legality.h"
#include "game/engine/moves.h"
#include "game/game_flow.h"
#include "game/messages.h"
#include "game/tests/board_test_support.h"

namespace board_test {
namespace {

class BoardGoldenTest : public BoardTest {};

// Plays from a new game, each side taking its highest legal pit, until some stones are captured.
void PlayUntilACapture() {
  std::int16_t side = 0;
  for (int move = 0; move < 60 && liveBoard[kStoreOfSide0] + liveBoard[kStoreOfSide1] == 0; ++move) {
    for (std::int16_t p = 5; p >= 0; --p)
      if (PlayMove(side, liveBoard, p, true)) break;
    side = std::int16_t(1 - side);
  }
}

TEST_F(BoardGoldenTest, EmptyBoardAndNewGame) {
  REQUIRE_GAME_FILES();
  ClearBoard(liveBoard);
  RedrawBoard();
  EXPECT_GOLDEN("empty");
  SetUpNewGame();
  RedrawBoard();
  EXPECT_GOLDEN("new_game");
}

TEST_F(BoardGoldenTest, PositionAfterACapture) {
  REQUIRE_GAME_FILES();
  soundOn = 0;
  SetUpNewGame();
  RedrawBoard();
  PlayUntilACapture();
  ASSERT_GT(liveBoard[kStoreOfSide0] + liveBoard[kStoreOfSide1], 0);
  // The moves drew themselves piece by piece. A full redraw gives the same picture outside the
  // pits; inside, a stone dropped in place has its shadow over its neighbours, which a redraw
  // draws under all the stones.
  const std::vector<UInt8> aboveAnimated = Pixels(Rect{0, 0, 80, kBoardWidth});
  const std::vector<UInt8> belowAnimated = Pixels(Rect{270, 0, kBoardHeight, kBoardWidth});
  RedrawBoard();
  EXPECT_GOLDEN("after_capture");
  EXPECT_EQ(Pixels(Rect{0, 0, 80, kBoardWidth}), aboveAnimated);
  EXPECT_EQ(Pixels(Rect{270, 0, kBoardHeight, kBoardWidth}), belowAnimated);
}

TEST_F(BoardGoldenTest, ComputerHandOverAPit) {
  REQUIRE_GAME_FILES();
  handOn = 1;
  SetUpNewGame();
  RedrawBoard();
  BringHand(1);
  MoveHandToPit(8);
  EXPECT_GOLDEN("computer_hand");  // the hand holds no stones
  ParkHand();
}

TEST_F(BoardGoldenTest, LiftedStonesAreNotDrawnByARedraw) {
  REQUIRE_GAME_FILES();
  ClearBoard(liveBoard);
  RedrawBoard();
  const std::vector<UInt8> emptyPit = Pixels(Rect{175, 35, 270, 130});
  SetUpNewGame();
  // During a move the origin's count is 0 while its records still name it.
  liveBoard[0] = 0;
  RedrawBoard();
  EXPECT_EQ(Pixels(Rect{175, 35, 270, 130}), emptyPit);
}

TEST_F(BoardGoldenTest, TheCreditLineIsInTheChosenLanguage) {
  REQUIRE_GAME_FILES();
  InstallGameMessages();
  ClearBoard(liveBoard);
  // The line is part of the background, composed once per run after the language is chosen.
  auto drawIn = [](std::uint8_t language) {
    english = language;
    DisposeBackgroundBuffer();
    RedrawBoard();
  };
  const Rect credit{376, 0, kBoardHeight, kBoardWidth};
  const Rect above{0, 0, 376, kBoardWidth};
  drawIn(0);
  const std::vector<UInt8> french = Pixels(credit), frenchAbove = Pixels(above);
  drawIn(1);
  // Only where FreeType draws the text does this test see it (as for the golden images).
  if (TOLKA_BOARD_TESTS_HAVE_FREETYPE) {
    EXPECT_NE(Pixels(credit), french);
  }
  EXPECT_EQ(Pixels(above), frenchAbove);
  EXPECT_GOLDEN("english_credit");
  // Other tests draw the French board.
  drawIn(0);
}

}  // namespace
}  // namespace board_test
