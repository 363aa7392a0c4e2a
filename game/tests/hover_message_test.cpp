// The count box, the landing mark and the message box, drawn straight into the window.
#include "game/board_geometry.h"
#include "game/message_box.h"
#include "game/tests/board_test_support.h"
#include "graphics/rect_math.h"

namespace board_test {
namespace {

class HoverMessageTest : public BoardTest {};

bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(HoverMessageTest, MarksFollowTheMouseAndLeaveNoTrace) {
  REQUIRE_GAME_FILES();
  showCounts = 1;
  showLanding = 1;
  ClearBoard(liveBoard);
  for (int k = 0; k < 12; ++k) MoveStoneRecord(liveBoard, 0, std::int16_t(k));
  RedrawBoard();
  const std::uint64_t clean = HashPixels(Rect{0, 0, kBoardHeight, kBoardWidth});
  recorder.mouse = Point{240, 60};  // v, h: on pit 0
  UpdateHoverMarks();
  EXPECT_TRUE(Same(countBox, Rect{254, 60, 270, 92}));
  Rect landing;
  PitRect(1, &landing);
  InsetRect(&landing, 40, 40);
  EXPECT_TRUE(Same(landingMark, landing));
  const std::uint64_t marked = HashPixels(Rect{0, 0, kBoardHeight, kBoardWidth});
  EXPECT_NE(marked, clean);
  // The mouse did not move: nothing is drawn again.
  UpdateHoverMarks();
  EXPECT_EQ(HashPixels(Rect{0, 0, kBoardHeight, kBoardWidth}), marked);
  // Onto an empty pit: the marks go and nothing new is shown.
  recorder.mouse = Point{200, 400};
  UpdateHoverMarks();
  EXPECT_TRUE(EmptyRect(&countBox));
  EXPECT_TRUE(EmptyRect(&landingMark));
  EXPECT_EQ(HashPixels(Rect{0, 0, kBoardHeight, kBoardWidth}), clean);
}

TEST_F(HoverMessageTest, TwentyThreeStonesLandBackInTheirOwnPit) {
  REQUIRE_GAME_FILES();
  showCounts = 0;
  showLanding = 1;
  ClearBoard(liveBoard);
  for (int k = 0; k < 23; ++k) MoveStoneRecord(liveBoard, 0, std::int16_t(k));
  RedrawBoard();
  recorder.mouse = Point{200, 60};
  UpdateHoverMarks();
  EXPECT_TRUE(EmptyRect(&countBox));
  Rect landing;
  PitRect(0, &landing);
  InsetRect(&landing, 40, 40);
  EXPECT_TRUE(Same(landingMark, landing));
  EraseHoverMarks();
}

TEST_F(HoverMessageTest, StoresShowTheirCountButNoLandingMark) {
  REQUIRE_GAME_FILES();
  showCounts = 1;
  showLanding = 1;
  ClearBoard(liveBoard);
  for (int k = 0; k < 3; ++k) MoveStoneRecord(liveBoard, kStoneInStore1, std::int16_t(k));
  RedrawBoard();
  recorder.mouse = Point{60, 20};
  UpdateHoverMarks();
  EXPECT_TRUE(Same(countBox, Rect{80, 20, 96, 52}));
  EXPECT_TRUE(EmptyRect(&landingMark));
  EraseHoverMarks();
}

TEST_F(HoverMessageTest, MessageBoxOnlyWithMessagesOn) {
  REQUIRE_GAME_FILES();
  SetUpNewGame();
  RedrawBoard();
  const std::uint64_t clean = HashPixels(Rect{0, 0, kBoardHeight, kBoardWidth});
  messagesOn = 0;
  ShowMessage("%d", 3);
  EXPECT_EQ(HashPixels(Rect{0, 0, kBoardHeight, kBoardWidth}), clean);
  const std::vector<UInt8> above = Pixels(Rect{0, 0, 326, kBoardWidth});
  const std::vector<UInt8> below = Pixels(Rect{390, 0, kBoardHeight, kBoardWidth});
  messagesOn = 1;
  ShowMessage("Vous prenez %d pierres : \x88 l'ordinateur de jouer.", 3);
  // Only the box (with its shadow) changed.
  EXPECT_NE(HashPixels(Rect{0, 0, kBoardHeight, kBoardWidth}), clean);
  EXPECT_EQ(Pixels(Rect{0, 0, 326, kBoardWidth}), above);
  EXPECT_EQ(Pixels(Rect{390, 0, kBoardHeight, kBoardWidth}), below);
  EXPECT_GOLDEN("message");
}

TEST_F(HoverMessageTest, ANewMessageReachesTheWindowInOneCopy) {
  REQUIRE_GAME_FILES();
  SetUpNewGame();
  RedrawBoard();
  messagesOn = 1;
  ShowMessage("%s", "L'ordinateur capture 3 pierres.");
  const std::vector<UInt8> first = ThePortablePixelBuffers().WindowPixels();
  ThePortablePixelBuffers().ClearCopies();
  ShowMessage("%s", "Vous commencez.");
  // Erasing the box and writing the text were one copy to the window: no copy ever showed the
  // box without text. The copy covers the box and its shadow.
  const std::vector<WindowCopy>& copies = ThePortablePixelBuffers().Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_LE(copies[0].dstX, kMessageBoxRect.left);
  EXPECT_LE(copies[0].dstY, kMessageBoxRect.top);
  EXPECT_GE(copies[0].dstX + copies[0].width, kMessageBoxRect.right - 1);
  EXPECT_GE(copies[0].dstY + copies[0].height, kMessageBoxRect.bottom - 1);
  EXPECT_NE(ThePortablePixelBuffers().WindowPixels(), first);
}

}  // namespace
}  // namespace board_test
