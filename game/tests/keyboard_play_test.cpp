// Keyboard play: where the arrows and Tab take the focus, Return playing the focused pit through
// the same rules as a click, the mark drawn and taken off, and the mouse taking the hover back.
#include "game/keyboard_play.h"
#include "game/engine/search.h"
#include "game/game_flow.h"
#include "game/match.h"
#include "game/messages.h"
#include "game/tests/board_test_support.h"
#include "game/undo_history.h"
#include "graphics/rect_math.h"

namespace board_test {
namespace {

// A focus of -1 means none: the right arrow then enters at pit 0 and the left one at pit 5. Arrows
// stop at the ends, while Tab wraps round: with pits 1 and 4 playable, Tab from 4 gives 1 and
// backwards from 1 gives 4. With nothing playable Tab leaves the focus as it was, even at -1.
TEST(NextFocusPitTest, ArrowsStepAndStopTabGoesRoundThePlayablePits) {
  const bool all[6] = {true, true, true, true, true, true};
  const bool some[6] = {false, true, false, false, true, false};
  const bool none[6] = {};
  struct Case {
    std::int16_t from;
    std::uint8_t key;
    bool backwards;
    const bool* playable;
    std::int16_t expected;
  } cases[] = {
      {-1, kRightArrowCharacter, false, all, 0},
      {-1, kLeftArrowCharacter, false, all, 5},
      {2, kRightArrowCharacter, false, all, 3},
      {2, kLeftArrowCharacter, false, all, 1},
      {5, kRightArrowCharacter, false, all, 5},
      {0, kLeftArrowCharacter, false, all, 0},
      {3, kRightArrowCharacter, false, none, 4},  // arrows reach empty pits too: their count shows
      {-1, kTabCharacter, false, some, 1},
      {1, kTabCharacter, false, some, 4},
      {4, kTabCharacter, false, some, 1},
      {-1, kTabCharacter, true, some, 4},
      {1, kTabCharacter, true, some, 4},
      {4, kTabCharacter, true, some, 1},
      {2, kTabCharacter, false, none, 2},
      {-1, kTabCharacter, false, none, -1},
      {3, 'a', false, all, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextFocusPit(c.from, c.key, c.backwards, c.playable), c.expected)
        << c.from << " key " << int(c.key) << (c.backwards ? " backwards" : "");
}

class KeyboardPlayTest : public BoardTest {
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
    ResumeKeyboardFocus();
    // A known place for the mouse, so that a test can tell a hover point taken from the focus from
    // one taken from the mouse.
    recorder.mouse = Point{5, 5};
  }
  // The focus, the history and the turn flags are globals that outlive the fixture, so they are
  // reset here for the next test.
  void TearDown() override {
    ClearKeyboardFocus();
    ClearUndoHistory(gameHistory);
    gameRequested = awaitingHumanMove = 0;
    BoardTest::TearDown();
  }
  // Goes in through HandleKey, so the tests cover the way from a key event to the move and not
  // only the focus functions.
  static void Key(std::uint8_t character, std::int16_t modifiers = 0) {
    EventRecord event{};
    event.what = keyDown;
    event.message = character;
    event.modifiers = modifiers;
    HandleKey(event);
  }
  // Equal hashes before and after mean that the mark left nothing behind within the pit's
  // rectangle.
  static std::uint64_t PitPixels(std::int16_t pit) {
    Rect r;
    PitRect(pit, &r);
    return HashPixels(r);
  }
};

TEST_F(KeyboardPlayTest, TheFocusMarkMovesAndReturnPlaysTheFocusedPit) {
  REQUIRE_GAME_FILES();
  const std::uint64_t pit0 = PitPixels(0), pit1 = PitPixels(1);
  Key(kReturnCharacter);
  EXPECT_EQ(awaitingHumanMove, 1) << "Return without a focus plays nothing";
  Key(kRightArrowCharacter);
  EXPECT_EQ(keyboardFocusPit, 0);
  EXPECT_NE(PitPixels(0), pit0) << "the mark is drawn";
  Key(kRightArrowCharacter);
  EXPECT_EQ(keyboardFocusPit, 1);
  EXPECT_EQ(PitPixels(0), pit0) << "the old mark is gone";
  EXPECT_NE(PitPixels(1), pit1);
  // Pit 1's four stones do not reach the computer while pit 3's do: refused as a click would be.
  recorder.sounds.clear();
  Key(kReturnCharacter);
  EXPECT_EQ(recorder.sounds, (std::vector<int>{5}));
  EXPECT_EQ(awaitingHumanMove, 1);
  // Tab goes to the next pit that may be played.
  Key(kTabCharacter);
  // With four stones in each pit, pits 2 to 5 reach the computer's side, as pit 2's last stone
  // falls in pit 6. Tab therefore goes from 1 to 2, and Shift-Tab from 2 skips 1 and 0 and wraps
  // to 5.
  EXPECT_EQ(keyboardFocusPit, 2);
  Key(kTabCharacter, shiftKey);
  EXPECT_EQ(keyboardFocusPit, 5);
  Key(kLeftArrowCharacter);
  Key(kLeftArrowCharacter);
  EXPECT_EQ(keyboardFocusPit, 3);
  Key(kEnterCharacter);
  EXPECT_EQ(awaitingHumanMove, 0);
  EXPECT_EQ(liveBoard[3], 0);
  // A single ply also shows that the refused Return on pit 1 was not recorded as a move.
  ASSERT_EQ(gameHistory.plies.size(), 1u);
  EXPECT_EQ(gameHistory.plies[0].pit, 3);
  // While the computer plays the keys do nothing and the mark is off the board.
  const std::uint64_t pit3 = PitPixels(3);
  Key(kRightArrowCharacter);
  // The focus keeps its pit during the computer's turn though its mark is not drawn. Clearing it
  // below must then change no pixels, which proves that the mark was already off.
  EXPECT_EQ(keyboardFocusPit, 3);
  ClearKeyboardFocus();
  EXPECT_EQ(PitPixels(3), pit3);
}

TEST_F(KeyboardPlayTest, TheHoverFollowsTheFocusUntilTheMouseMoves) {
  REQUIRE_GAME_FILES();
  Key(kRightArrowCharacter);
  Key(kRightArrowCharacter);
  Key(kRightArrowCharacter);
  ASSERT_EQ(keyboardFocusPit, 2);
  Rect r;
  PitRect(2, &r);
  // The expected hover point is the middle of the focused pit, although the mouse itself is still
  // where SetUp put it.
  const Point centre{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
  Point seen = HoverPoint(recorder.mouse);
  EXPECT_EQ(seen.h, centre.h);
  EXPECT_EQ(seen.v, centre.v);
  showCounts = 1;
  UpdateHoverMarks();
  EXPECT_FALSE(EmptyRect(&countBox)) << "the count box shows the focused pit's stones";
  EraseHoverMarks();
  recorder.mouse = Point{7, 9};
  // Asking for the hover point is also what notices that the mouse has moved and drops the focus.
  // Point lists v before h, so the 9 is the horizontal part.
  seen = HoverPoint(recorder.mouse);
  EXPECT_EQ(seen.h, 9);
  EXPECT_EQ(keyboardFocusPit, -1) << "the mouse took the hover back";
}

TEST_F(KeyboardPlayTest, TheKeysAreNotTakenWithoutAGameOrOutsideTheHumansTurn) {
  REQUIRE_GAME_FILES();
  // Each pair switches off just one of the two conditions, to show that either one alone is enough
  // to refuse the key.
  for (auto [requested, awaiting] : {std::pair{0, 1}, std::pair{1, 0}}) {
    gameRequested = std::uint8_t(requested);
    awaitingHumanMove = std::uint8_t(awaiting);
    EventRecord event{};
    event.what = keyDown;
    event.message = kRightArrowCharacter;
    // Called directly because its answer matters here: false says that the key was not taken.
    EXPECT_FALSE(HandlePlayKey(event));
    EXPECT_EQ(keyboardFocusPit, -1);
  }
}

}  // namespace
}  // namespace board_test
