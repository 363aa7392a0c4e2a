/*
 * Runs one table of boards through both CheckGameOver and PlainCheckGameOver, so that the two are
 * held to the same answers. Each gets a fresh copy of the board and fills in the winner and the
 * two pit totals by reference. In a finished game the pits must end empty, with each side's stones
 * in its own store.
 */
#include <gtest/gtest.h>

#include "game/engine/game_over.h"
#include "game/engine/tests/engine_test_support.h"
#include "game/engine/tests/plain_search.h"

TEST(EngineGameOver, Cases) {
  struct Case {
    const char* name;
    Board before;
    bool over;
    // Stones in each side's pits before any collection: in the second draw, 1 and 2 bring stores
    // of 23 and 22 to 24 each.
    int rest0, rest1;
    std::uint8_t winner;
    Board after;
  } cases[] = {
      {"store of 25 ends the game", MakeBoard({2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 25}), true, 12, 4, 1,
       MakeBoard({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 29})},
      {"store 0 of 25 too", MakeBoard({2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 25, 0}), true, 12, 4, 0,
       MakeBoard({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 37, 4})},
      {"24 against 24 is a draw", MakeBoard({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 24}), true, 0, 0, kNoWinner,
       MakeBoard({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 24})},
      {"draw after the collection", MakeBoard({1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 23, 22}), true, 1, 2, kNoWinner,
       MakeBoard({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 24})},
      {"only 0 and 1 in the pits: over, each keeps its own", MakeBoard({1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 20, 20}),
       true, 5, 3, 0, MakeBoard({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 23})},
      {"empty side 0", MakeBoard({0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 10, 14}), true, 0, 24, 1,
       MakeBoard({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 38})},
      {"store of 24 goes on", MakeBoard({2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 8, 24}), false, 12, 4, 77,
       MakeBoard({2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 8, 24})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int plain = 0; plain < 2; ++plain) {
      Board board = c.before;
      // A marker no case expects from a finished game: where the game goes on it must still be
      // there, although the rests are filled in (12 and 4).
      std::uint8_t winner = 77;
      std::int16_t rest0 = -1, rest1 = -1;
      const bool over =
          plain ? PlainCheckGameOver(board, winner, rest0, rest1) : CheckGameOver(board, winner, rest0, rest1);
      EXPECT_EQ(over, c.over);
      EXPECT_EQ(rest0, c.rest0);
      EXPECT_EQ(rest1, c.rest1);
      EXPECT_EQ(winner, c.winner);
      EXPECT_EQ(board, c.after);
    }
  }
}
