// Animated moves: the sounds and pauses of a move with and without the hand and with sound off,
// the records following the counts, the hand's buffers, its band, the machine measurement.
#include "game/engine/game_over.h"
#include "game/engine/moves.h"
#include "game/engine/random_range.h"
#include "game/messages.h"
#include "game/tests/board_test_support.h"

namespace board_test {
namespace {

class AnimationTest : public BoardTest {
 protected:
  // liveBoard holds counts; every pit's records are placed as the count says.
  void SetPosition(std::initializer_list<std::pair<int, int>> pits) {
    ClearBoard(liveBoard);
    std::int16_t next = 0;
    for (auto [pit, count] : pits)
      for (int k = 0; k < count; ++k) {
        liveBoard[pit] = std::uint8_t(liveBoard[pit] + 1);
        SetStoneLocation(liveBoard, std::int16_t(pit), next++);
      }
  }

  // Every pit and store holds as many records as its count.
  void ExpectRecordsMatchCounts() {
    for (int cell = 0; cell < 14; ++cell) {
      const std::int16_t location = cell < 12 ? std::int16_t(cell) : cell == 12 ? kStoneInStore0 : kStoneInStore1;
      int records = 0;
      for (const StoneRecord& s : stones) records += s.location == location;
      EXPECT_EQ(records, liveBoard[cell]) << "cell " << cell;
    }
  }
};

bool InRange(int id, int lo, int hi) { return id >= lo && id < hi; }

TEST_F(AnimationTest, WithoutTheHandAMoveIsSoundsInPlaceAndNoBuffer) {
  REQUIRE_GAME_FILES();
  static bool sawBuffer;
  sawBuffer = false;
  TheGameDisplayServices().sndPlay = [](SndChannelPtr, Handle sound, bool) -> OSErr {
    short id = 0;
    ResType type = 0;
    char name[256];
    GetResInfo(sound, &id, &type, name);
    TheRecorder()->sounds.push_back(id);
    sawBuffer = sawBuffer || cleanBuffer || composeBuffer;
    return 0;
  };
  SetPosition({{0, 4}, {8, 1}});
  RedrawBoard();
  ASSERT_TRUE(PlayMove(0, liveBoard, 0, true));
  EXPECT_EQ(recorder.sounds, (std::vector<int>{2, 10, 10, 10, 10}));
  EXPECT_TRUE(recorder.pauses.empty());
  EXPECT_FALSE(sawBuffer);
  EXPECT_EQ(recorder.millisecondCalls, 0u);  // no glide
  ExpectRecordsMatchCounts();

  recorder.sounds.clear();
  SetPosition({{3, 1}, {8, 1}});
  ASSERT_TRUE(PlayMove(0, liveBoard, 3, true));
  EXPECT_EQ(recorder.sounds, (std::vector<int>{4, 10}));
}

TEST_F(AnimationTest, WithSoundOffEverySoundIsATenTickPause) {
  REQUIRE_GAME_FILES();
  soundOn = 0;
  SetPosition({{0, 4}, {8, 1}});
  ASSERT_TRUE(PlayMove(0, liveBoard, 0, true));
  EXPECT_TRUE(recorder.sounds.empty());
  EXPECT_EQ(recorder.events, (std::vector<std::string>(5, "pause 10")));
}

TEST_F(AnimationTest, DropsOntoStonesAndCapturesHaveTheirSounds) {
  REQUIRE_GAME_FILES();
  // Pit 5's three stones reach 6 (empty), 7 and 8 (one each): 8 and then 7 hold 2 and are taken.
  SetPosition({{5, 3}, {7, 1}, {8, 1}, {10, 2}});
  RedrawBoard();
  ASSERT_TRUE(PlayMove(0, liveBoard, 5, true));
  ASSERT_EQ(recorder.sounds.size(), 8u);
  EXPECT_EQ(recorder.sounds[0], 2);
  EXPECT_EQ(recorder.sounds[1], 10);
  EXPECT_TRUE(InRange(recorder.sounds[2], 20, 23));
  EXPECT_TRUE(InRange(recorder.sounds[3], 20, 23));
  EXPECT_EQ(std::vector<int>(recorder.sounds.begin() + 4, recorder.sounds.end()), (std::vector<int>{2, 3, 2, 3}));
  EXPECT_EQ(liveBoard[kStoreOfSide0], 4);
  ExpectRecordsMatchCounts();
  // The store's stones sit in a row from its left.
  int row = 0;
  for (const StoneRecord& s : stones)
    if (s.location == kStoneInStore0) {
      ++row;
      EXPECT_EQ(s.h, 24 * row);
      EXPECT_EQ(s.v, 278);
    }
}

TEST_F(AnimationTest, CapturesShowTheirMessageAndMissingStonesAreReported) {
  REQUIRE_GAME_FILES();
  messagesOn = 1;
  static std::vector<int> asked;
  asked.clear();
  TheGameDisplayServices().gameString = [](std::int16_t k) -> const char* {
    if (k == kMsgCreditLine) return nullptr;  // asked by every redraw of the board
    asked.push_back(k);
    return "Vous prenez %d pierres.";
  };
  SetPosition({{5, 3}, {7, 1}, {8, 1}, {10, 2}});
  RedrawBoard();
  const std::uint64_t box = HashPixels(kMessageBoxRect);
  ASSERT_TRUE(PlayMove(0, liveBoard, 5, true));
  EXPECT_EQ(asked, (std::vector<int>{4, 4}));  // the human's two captures
  EXPECT_NE(HashPixels(kMessageBoxRect), box);
  CurrentAnimationHooks().ReportMissingStone(5);
  EXPECT_EQ(recorder.alerts, (std::vector<std::string>{"Impossible de trouver une pierre de la case 5"}));
}

TEST_F(AnimationTest, WithTheHandDropsAreRandomAndTheHandIsFreedAfterTheMove) {
  REQUIRE_GAME_FILES();
  handOn = 1;
  minHandStep = 0;
  SetPosition({{0, 4}, {8, 1}});
  RedrawBoard();
  const int buffersBefore = ThePortablePixelBuffers().LiveBuffers();
  ASSERT_TRUE(PlayMove(0, liveBoard, 0, true));
  ASSERT_EQ(recorder.sounds.size(), 5u);
  EXPECT_EQ(recorder.sounds[0], 2);
  for (int k = 1; k < 5; ++k) EXPECT_TRUE(InRange(recorder.sounds[k], 10, 13)) << recorder.sounds[k];
  EXPECT_GT(recorder.millisecondCalls, 10u);  // the hand glided
  // About 120 full-window copies in the fake two seconds: 184 div 119 is 1, raised to 4.
  EXPECT_EQ(minHandStep, 4);
  EXPECT_FALSE(HandActive());
  EXPECT_EQ(cleanBuffer, nullptr);
  EXPECT_EQ(composeBuffer, nullptr);
  EXPECT_EQ(ThePortablePixelBuffers().LiveBuffers(), buffersBefore);
  ExpectRecordsMatchCounts();
}

TEST_F(AnimationTest, TheHandNeverLeavesTheBandBetweenTitleAndMessageBox) {
  REQUIRE_GAME_FILES();
  handOn = 1;
  SetPosition({{2, 5}, {9, 1}});
  RedrawBoard();
  static std::vector<UInt8> top, bottom;
  static int checks, failures;
  top = Pixels(Rect{0, 0, 32, kBoardWidth});
  bottom = Pixels(Rect{318, 0, kBoardHeight, kBoardWidth});
  checks = failures = 0;
  recorder.onClockRead = [] {
    ++checks;
    if (Pixels(Rect{0, 0, 32, kBoardWidth}) != top || Pixels(Rect{318, 0, kBoardHeight, kBoardWidth}) != bottom)
      ++failures;
  };
  ASSERT_TRUE(PlayMove(0, liveBoard, 2, true));
  recorder.onClockRead = nullptr;
  EXPECT_GT(checks, 20);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Pixels(Rect{0, 0, 32, kBoardWidth}), top);
  EXPECT_EQ(Pixels(Rect{318, 0, kBoardHeight, kBoardWidth}), bottom);
}

TEST_F(AnimationTest, AWaitingHandSurvivesARedrawAndParkingGivesTheBoardBack) {
  REQUIRE_GAME_FILES();
  handOn = 1;
  SetUpNewGame();
  RedrawBoard();
  const std::uint64_t board = HashPixels(Rect{0, 0, kBoardHeight, kBoardWidth});
  BringHand(0);
  ASSERT_TRUE(HandActive());
  const std::uint64_t withHand = HashPixels(Rect{0, 0, kBoardHeight, kBoardWidth});
  EXPECT_NE(withHand, board);  // the human's hand shows at the bottom
  // An update while the hand waits redraws the window with the hand.
  RedrawBoard();
  EXPECT_EQ(HashPixels(Rect{0, 0, kBoardHeight, kBoardWidth}), withHand);
  ParkHand();
  EXPECT_FALSE(HandActive());
  EXPECT_EQ(HashPixels(Rect{0, 0, kBoardHeight, kBoardWidth}), board);
}

TEST_F(AnimationTest, HandOptionOffOrMissingWindowLeavesTheHandInactive) {
  REQUIRE_GAME_FILES();
  handOn = 0;
  BringHand(1);
  EXPECT_FALSE(HandActive());
  handOn = 1;
  const WindowPtr window = mainWindow;
  mainWindow = nullptr;
  BringHand(1);
  EXPECT_FALSE(HandActive());
  mainWindow = window;
}

TEST_F(AnimationTest, NoMemoryForTheHandsBuffersPlaysTheMoveWithoutIt) {
  REQUIRE_GAME_FILES();
  handOn = 1;
  SetPosition({{0, 4}, {8, 1}});
  RedrawBoard();
  ThePortablePixelBuffers().FailNextCreations(1);
  ASSERT_TRUE(PlayMove(0, liveBoard, 0, true));
  ThePortablePixelBuffers().FailNextCreations(0);
  EXPECT_EQ(recorder.alerts, (std::vector<std::string>{"Pas assez de place memoire"}));
  EXPECT_EQ(recorder.sounds, (std::vector<int>{2, 10, 10, 10, 10}));
  EXPECT_EQ(recorder.millisecondCalls, 0u);
}

// Whole games under both rule sets, every move animated with the hand and sounds: the records stay
// with the counts, every hand is freed, and no buffer is left behind.
TEST_F(AnimationTest, WholeGamesWithTheHandKeepRecordsAndCountsTogether) {
  REQUIRE_GAME_FILES();
  handOn = 1;
  ASSERT_TRUE(EnsureBackgroundBuffer());
  const int buffersBefore = ThePortablePixelBuffers().LiveBuffers();
  for (std::int16_t ruleSet = 0; ruleSet <= 1; ++ruleSet) {
    rules = ruleSet;
    randSeed = 99 + ruleSet;
    SetUpNewGame();
    RedrawBoard();
    std::int16_t side = 1;
    int moves = 0;
    std::uint8_t winner = 0;
    std::int16_t rest0 = 0, rest1 = 0;
    for (; moves < 40; ++moves) {
      Board probe = liveBoard;
      if (CheckGameOver(probe, winner, rest0, rest1)) break;
      BringHand(std::uint8_t(side));
      const std::int16_t first = RandomRange(0, 6);
      for (std::int16_t k = 0; k < 6; ++k)
        if (PlayMove(side, liveBoard, std::int16_t((first + k) % 6), true)) break;
      ParkHand();  // a side without a legal move passes with its hand withdrawn
      ASSERT_FALSE(HandActive());
      ExpectRecordsMatchCounts();
      side = std::int16_t(1 - side);
    }
    EXPECT_GT(moves, 5);
  }
  EXPECT_EQ(ThePortablePixelBuffers().LiveBuffers(), buffersBefore);
  EXPECT_TRUE(recorder.alerts.empty());
}

TEST(HandStep, MeasuredCopiesGiveTheSmallestStep) {
  EXPECT_EQ(HandStepForCopyCount(100), 4);
  EXPECT_EQ(HandStepForCopyCount(46), 4);
  EXPECT_EQ(HandStepForCopyCount(23), 8);
  EXPECT_EQ(HandStepForCopyCount(5), 32);
  EXPECT_EQ(HandStepForCopyCount(0), 32);
}

}  // namespace
}  // namespace board_test
