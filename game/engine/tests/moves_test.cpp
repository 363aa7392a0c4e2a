/*
 * Checks PlayMove against hand-worked boards, against the expected order of hook calls, and
 * against PlainPlayMove on looping, overfull and random positions. An unanimated move works on the
 * board alone; an animated one goes through the installed AnimationHooks, and RecordingHooks then
 * adds the stones to the board itself and moves the matching records. The tests share the global
 * rules, the installed hooks and testStoneLocations, so each sets the rules it needs, and records
 * are placed before the moves they are compared after.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/engine/game_over.h"
#include "game/engine/move_legality.h"
#include "game/engine/moves.h"
#include "game/engine/options.h"
#include "game/engine/tests/engine_test_support.h"
#include "game/engine/tests/plain_search.h"

namespace {

// One move and its expected outcome. pitInSide counts from 0 within the side, so side 1 with 4
// means pit 10; for a refused move, after equals before.
struct MoveCase {
  const char* name;
  std::int16_t rulesValue;
  std::int16_t side;
  std::int16_t pitInSide;
  Board before;
  bool legal;
  Board after;
};

// Plays the move unanimated and animated (through hooks that move the records as the display does)
// and checks both against the expected board.
void CheckMove(const MoveCase& c) {
  SCOPED_TRACE(c.name);
  rules = c.rulesValue;
  Board fast = c.before;
  EXPECT_EQ(PlayMove(c.side, fast, c.pitInSide, false), c.legal);
  EXPECT_EQ(fast, c.after);

  RecordingHooks hooks;
  ScopedHooks installed(&hooks);
  Board animated = c.before;
  // The records must agree with the counts before the move, since the hooks only relocate existing
  // records and RecordsMatch compares the numbers per pit afterwards.
  PlaceRecordsFor(animated);
  EXPECT_EQ(PlayMove(c.side, animated, c.pitInSide, true), c.legal);
  EXPECT_EQ(animated, c.after);
  EXPECT_TRUE(RecordsMatch(animated));
  if (!c.legal) {
    EXPECT_TRUE(hooks.calls.empty());
  }
  rules = 0;
}

}  // namespace

TEST(EngineMoves, EdgeCases) {
  // In the second case 5 stones from pit 3 leave 2, 2, 2, 2 and 3 in pits 4 to 8. Capture runs
  // backwards from the last pit, takes 3 + 2 + 2 and lifts the store from 20 to 27; it stops at
  // pit 5, which also holds 2 but belongs to side 0 itself. Relay sows differently: of 2 stones
  // from pit 3, one goes back into pit 3 and the last reaches only pit 4.
  const MoveCase cases[] = {
      {"standard: 12 stones from pit 0 skip it, last in pit 1, no capture", 0, 0, 0,
       MakeBoard({12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 15}), true,
       MakeBoard({0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 20, 15})},
      {"standard: pits 8, 7, 6 taken (3 + 2 + 2), chain stops at pit 5", 0, 0, 3,
       MakeBoard({0, 0, 0, 5, 1, 1, 1, 1, 2, 4, 0, 0, 20, 13}), true,
       MakeBoard({0, 0, 0, 0, 2, 2, 0, 0, 0, 4, 0, 0, 27, 13})},
      {"standard: side 1 ends in pit 0 making 2, pit 11 never taken", 0, 1, 4,
       MakeBoard({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 20, 24}), true,
       MakeBoard({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 20, 26})},
      {"standard: a last stone making 4 captures nothing", 0, 0, 5,
       MakeBoard({0, 0, 0, 0, 0, 1, 3, 2, 0, 0, 0, 0, 20, 22}), true,
       MakeBoard({0, 0, 0, 0, 0, 0, 4, 2, 0, 0, 0, 0, 20, 22})},
      {"standard: a last stone making 1 captures nothing", 0, 0, 5,
       MakeBoard({0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 20, 25}), true,
       MakeBoard({0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 20, 25})},
      {"standard: pit 2 may not stay home while pit 5 can reach", 0, 0, 2,
       MakeBoard({0, 0, 2, 0, 0, 1, 4, 4, 4, 4, 4, 4, 10, 11}), false,
       MakeBoard({0, 0, 2, 0, 0, 1, 4, 4, 4, 4, 4, 4, 10, 11})},
      {"standard: pit 5 reaching is legal", 0, 0, 5, MakeBoard({0, 0, 2, 0, 0, 1, 4, 4, 4, 4, 4, 4, 10, 11}), true,
       MakeBoard({0, 0, 2, 0, 0, 0, 5, 4, 4, 4, 4, 4, 10, 11})},
      {"standard: with no pit reaching, pit 2 becomes legal", 0, 0, 2,
       MakeBoard({0, 0, 2, 0, 0, 0, 4, 4, 4, 4, 4, 4, 10, 12}), true,
       MakeBoard({0, 0, 0, 1, 1, 0, 4, 4, 4, 4, 4, 4, 10, 12})},
      {"standard: empty pit is illegal", 0, 1, 0, MakeBoard({4, 4, 4, 4, 4, 4, 0, 4, 4, 4, 4, 4, 0, 4}), false,
       MakeBoard({4, 4, 4, 4, 4, 4, 0, 4, 4, 4, 4, 4, 0, 4})},
      {"relay: 2 from pit 3 onto 1 in pit 4 captures pit 4, stops at pit 3", 1, 0, 3,
       MakeBoard({4, 4, 4, 2, 1, 4, 4, 4, 4, 4, 4, 4, 5, 0}), true,
       MakeBoard({4, 4, 4, 1, 0, 4, 4, 4, 4, 4, 4, 4, 7, 0})},
      {"relay: pit 4 reaching 3 is sown again from itself", 1, 0, 3,
       MakeBoard({4, 4, 4, 2, 2, 1, 1, 4, 4, 4, 4, 4, 10, 0}), true,
       // Lap 2 from pit 4: 1 back into 4, pit 5 -> 2, pit 6 -> 2 (last): pit 6 and pit 5 are taken,
       // pit 4 holds 1, the chain stops.
       MakeBoard({4, 4, 4, 1, 1, 0, 0, 4, 4, 4, 4, 4, 14, 0})},
      {"relay: exactly 12 stones put one back and end without capture", 1, 1, 0,
       MakeBoard({1, 1, 1, 1, 1, 1, 12, 1, 1, 1, 1, 1, 10, 15}), true,
       MakeBoard({2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 10, 15})},
      {"relay: a pit of 1 is never playable", 1, 0, 0, MakeBoard({1, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 12, 11}), false,
       MakeBoard({1, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 12, 11})},
      {"relay: any non-zero rules value plays relay", 2, 0, 3, MakeBoard({4, 4, 4, 2, 1, 4, 4, 4, 4, 4, 4, 4, 5, 0}),
       true, MakeBoard({4, 4, 4, 1, 0, 4, 4, 4, 4, 4, 4, 4, 7, 0})},
      {"out of range pit is refused", 0, 0, 6, MakeBoard({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0}), false,
       MakeBoard({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0})},
  };
  for (const MoveCase& c : cases) {
    CheckMove(c);
  }
}

TEST(EngineMoves, ReachUsesRelayAdjustmentOnlyForRulesOne) {
  // One stone in each side's last pit brings out the difference: sown onwards it lands on the
  // other side, but under relay it goes back into its own pit.
  const Board board = MakeBoard({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 23, 23});
  rules = 0;
  EXPECT_TRUE(ReachesOpponent(board, 5));
  EXPECT_TRUE(ReachesOpponent(board, 11));
  rules = 1;
  EXPECT_FALSE(ReachesOpponent(board, 5));
  EXPECT_FALSE(ReachesOpponent(board, 11));
  EXPECT_TRUE(SideCannotReachOpponent(board, 0));
  // With 2 the moves play relay, yet reach is counted as under the standard rules: the adjustment
  // belongs to the value 1 alone.
  rules = 2;
  EXPECT_TRUE(ReachesOpponent(board, 5));
  rules = 0;
  EXPECT_FALSE(ReachesOpponent(board, 0));  // empty pit
}

TEST(EngineMoves, AnimatedStandardCaptureCallsHooksInOrder) {
  rules = 0;
  Board board = MakeBoard({0, 0, 0, 3, 0, 0, 2, 1, 0, 0, 0, 0, 20, 22});
  PlaceRecordsFor(board);
  RecordingHooks hooks;
  ScopedHooks installed(&hooks);
  ASSERT_TRUE(PlayMove(0, board, 3, true));
  // A capture is announced with its count before any stone goes to the store, "done" follows once
  // all have gone, and the hand is parked once at the end of the move. Pit 7 holds only 1, so the
  // chain ends after pit 6.
  const std::vector<std::string> expected = {"lift 0 3 n3", "sow 4",    "sow 5",    "sow 6",  // pit 6 reaches 3
                                             "message 4 3", "store -2", "store -2", "store -2", "done 0 6 3", "park"};
  EXPECT_EQ(hooks.calls, expected);
  EXPECT_EQ(board, MakeBoard({0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 23, 22}));
  EXPECT_TRUE(RecordsMatch(board));
}

TEST(EngineMoves, AnimatedRelaySowsFromTheBottomOfThePileAndCapturesBothSides) {
  rules = 1;
  // Side 1 plays pit 11 (3 stones): 1 back into 11, then pits 0 and 1; pit 1 makes 2 and is taken,
  // then pit 0 (2) too, then pit 11 holds 1: the chain stops and so does the move.
  Board board = MakeBoard({1, 1, 5, 5, 5, 5, 5, 5, 1, 1, 1, 3, 5, 5});
  PlaceRecordsFor(board);
  // Read before the move, because sowing renumbers the records: pits 0 to 10 hold 35 stones, so
  // this is record 35, the lowest of the three in pit 11.
  const std::int16_t firstAtOrigin = TestFirstStoneAt(11);
  RecordingHooks hooks;
  ScopedHooks installed(&hooks);
  ASSERT_TRUE(PlayMove(1, board, 5, true));
  const std::vector<std::string> expected = {"lift 1 11 n3", "sow 11",     "sow 0",      "sow 1",       "message 3 2",
                                             "store -1",     "store -1",   "done 1 1 2", "message 3 2", "store -1",
                                             "store -1",     "done 1 0 2", "park"};
  EXPECT_EQ(hooks.calls, expected);
  // The first stone sown goes straight back into pit 11; its record moves to the end of the list,
  // so the next search of pit 11 finds a different stone.
  EXPECT_EQ(hooks.lastStones.front(), firstAtOrigin);
  EXPECT_EQ(board, MakeBoard({0, 0, 5, 5, 5, 5, 5, 5, 1, 1, 1, 1, 5, 9}));
  EXPECT_TRUE(RecordsMatch(board));
  rules = 0;
}

TEST(EngineMoves, MissingRecordIsReportedAndTheCountStillMoves) {
  rules = 0;
  Board board = MakeBoard({0, 0, 0, 0, 0, 2, 4, 4, 4, 4, 4, 4, 10, 12});
  // With no record anywhere, each search for a stone in pit 5 gives -1, so there is nothing to
  // hand to SowHook.
  ClearRecords();
  RecordingHooks hooks;
  ScopedHooks installed(&hooks);
  ASSERT_TRUE(PlayMove(0, board, 5, true));
  const std::vector<std::string> expected = {"lift 0 5 n2", "missing 5", "missing 5", "park"};
  EXPECT_EQ(hooks.calls, expected);
  // SowHook is what adds a stone to the board in these tests, and it was not called: the move must
  // then have counted both stones itself.
  EXPECT_EQ(board, MakeBoard({0, 0, 0, 0, 0, 0, 5, 5, 4, 4, 4, 4, 10, 12}));
}

// Without a display the null hooks stand in: an animated move keeps the same counts. The records are
// the display's; hooks that move them as it does (the recording ones) keep them in step.
TEST(EngineMoves, NullHooksKeepCountsAndRecords) {
  RecordingHooks recording;
  for (AnimationHooks* hooks : {static_cast<AnimationHooks*>(nullptr), static_cast<AnimationHooks*>(&recording)}) {
    SetAnimationHooks(hooks);
    for (std::int16_t rulesValue : {std::int16_t{0}, std::int16_t{1}}) {
      rules = rulesValue;
      Board animated = MakeBoard({4, 4, 4, 2, 1, 4, 0, 2, 3, 1, 4, 4, 10, 5});
      Board plain = animated;
      PlaceRecordsFor(animated);
      for (std::int16_t pit : {std::int16_t{3}, std::int16_t{2}, std::int16_t{0}}) {
        EXPECT_EQ(PlayMove(0, animated, pit, true), PlayMove(0, plain, pit, false));
        EXPECT_EQ(animated, plain);
        // Null hooks move no records, so only the recording pass can compare them.
        if (hooks) {
          EXPECT_TRUE(RecordsMatch(animated));
        }
      }
    }
  }
  // The recording object ends with this test, so the installed pointer must not outlast it.
  SetAnimationHooks(nullptr);
  rules = 0;
}

// Boards of more than 48 stones never occur in a game; the moves still play them, stone by stone.
TEST(EngineMoves, OverfullBoardsArePlayedStoneByStone) {
  for (std::int16_t rulesValue : {std::int16_t{0}, std::int16_t{1}}) {
    rules = rulesValue;
    // Cells are bytes, so 255 in pit 8 and 250 in store 0 lie at or near the upper limit. No
    // totals are checked here; agreement with the plain version is the whole test.
    const Board start = MakeBoard({60, 3, 200, 2, 1, 49, 2, 2, 255, 1, 4, 9, 250, 3});
    for (std::int16_t side : {std::int16_t{0}, std::int16_t{1}}) {
      for (std::int16_t pit = 0; pit < 6; ++pit) {
        Board fast = start;
        Board plain = start;
        EXPECT_EQ(PlayMove(side, fast, pit, false), PlainPlayMove(side, plain, pit));
        EXPECT_EQ(fast, plain);
      }
    }
  }
  rules = 0;
}

// Relay laps can come back to a position already sown from; the move then ends instead of looping.
TEST(EngineMoves, RelayMoveThatWouldLoopForEverEnds) {
  rules = 1;
  // Each board is set up so that the laps run in a circle. In the first, the 3 stones of pit 0
  // leave 1, 4 and 3 in pits 0 to 2; the 3 in pit 2 are then sown on, leaving 1, 2 and 3 in pits 2
  // to 4, and so on round the board.
  struct Loop {
    std::int16_t side, pitInSide;
    Board board;
  } loops[] = {
      {0, 0, MakeBoard({3, 3, 2, 1, 2, 1, 5, 4, 3, 2, 1, 2, 6, 13})},  // the start position comes back
      {0, 1, MakeBoard({0, 6, 4, 3, 2, 1, 2, 1, 2, 3, 4, 1, 9, 10})},  // a later position comes back
      {1, 1, MakeBoard({1, 0, 1, 5, 4, 3, 2, 5, 1, 2, 3, 4, 6, 11})},
  };
  for (const Loop& loop : loops) {
    Board fast = loop.board;
    ASSERT_TRUE(PlayMove(loop.side, fast, loop.pitInSide, false));
    Board plain = loop.board;
    ASSERT_TRUE(PlainPlayMove(loop.side, plain, loop.pitInSide));
    EXPECT_EQ(fast, plain);
    EXPECT_EQ(StoneTotal(fast), 48);
    RecordingHooks hooks;
    ScopedHooks installed(&hooks);
    Board animated = loop.board;
    PlaceRecordsFor(animated);
    ASSERT_TRUE(PlayMove(loop.side, animated, loop.pitInSide, true));
    EXPECT_EQ(animated, fast);
    EXPECT_TRUE(RecordsMatch(animated));
  }
  Board pure = loops[0].board;
  PlayMove(0, pure, 0, false);
  EXPECT_EQ(pure, loops[0].board);  // every lap came back round: nothing changed
  rules = 0;
}

// Random play from the opening and from random positions: the unanimated path, the animated path and
// the plain transcription agree, 48 stones stay on the board and the records follow the counts.
TEST(EngineMoves, PathsAgreeAndStonesAreConserved) {
  std::mt19937 rng(2024);
  RecordingHooks hooks;
  ScopedHooks installed(&hooks);
  for (std::int16_t rulesValue : {std::int16_t{0}, std::int16_t{1}}) {
    rules = rulesValue;
    for (int game = 0; game < 300; ++game) {
      Board board{};
      if (game % 2 == 0) {
        board.fill(4);
        board[12] = board[13] = 0;
      } else {
        // At most 19 in each store, so neither side starts with a won game and at least 10 of the
        // 48 stones are left for the pits.
        board[12] = static_cast<std::uint8_t>(rng() % 20);
        board[13] = static_cast<std::uint8_t>(rng() % 20);
        for (int k = 0; k < 48 - board[12] - board[13]; ++k) {
          ++board[rng() % 12];
        }
      }
      // Follows board through the whole game with its records placed only once, so a record that
      // goes astray also shows on later plies.
      Board animated = board;
      PlaceRecordsFor(animated);
      int side = static_cast<int>(rng() % 2);
      for (int ply = 0; ply < 200; ++ply) {
        // CheckGameOver empties the pits into the stores when the game is over, so it is given a
        // copy and board stays as played.
        Board ended = board;
        std::uint8_t winner;
        std::int16_t rest0, rest1;
        if (CheckGameOver(ended, winner, rest0, rest1)) {
          ASSERT_EQ(StoneTotal(ended), 48);
          break;
        }
        bool moved = false;
        for (int attempt = 0; attempt < 6 && !moved; ++attempt) {
          // The pit is drawn afresh each time, so six attempts may repeat one. If none is legal,
          // the turn still goes to the other side with the board unchanged.
          const std::int16_t pit = static_cast<std::int16_t>((rng() % 6 + static_cast<unsigned>(attempt)) % 6);
          Board plain = board;
          const bool plainLegal = PlainPlayMove(side, plain, pit);
          const Board before = board;
          const bool legal = PlayMove(static_cast<std::int16_t>(side), board, pit, false);
          ASSERT_EQ(legal, plainLegal);
          ASSERT_EQ(board, plain);
          ASSERT_EQ(PlayMove(static_cast<std::int16_t>(side), animated, pit, true), legal);
          ASSERT_EQ(animated, board);
          ASSERT_EQ(StoneTotal(board), 48);
          if (!legal) {
            ASSERT_EQ(board, before);
          }
          moved = legal;
        }
        ASSERT_TRUE(RecordsMatch(animated));
        side = 1 - side;
      }
    }
  }
  rules = 0;
}
