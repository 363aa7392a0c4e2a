// Match scoring: game rows, set and match points, the score sheet's items and its result line.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "game/match.h"
#include "game/messages.h"

namespace {

void ExpectRow(const MatchRow& row, int win, int bonus, int points) {
  EXPECT_EQ(row.winPoints, win);
  EXPECT_EQ(row.bonus, bonus);
  EXPECT_EQ(row.gamePoints, points);
}

TEST(MatchScoring, WinLossAndDrawRows) {
  MatchRecord m{};
  EXPECT_FALSE(ScoreMatchGame(m, 18, 30));  // the computer wins 30 to 18
  ExpectRow(m.players[1].sets[0].games[0], 12, 6, 18);
  ExpectRow(m.players[0].sets[0].games[0], 0, 0, 0);
  EXPECT_FALSE(ScoreMatchGame(m, 24, 24));
  ExpectRow(m.players[0].sets[0].games[1], 6, 0, 6);
  ExpectRow(m.players[1].sets[0].games[1], 6, 0, 6);
  EXPECT_FALSE(ScoreMatchGame(m, 30, 18));  // the human wins
  ExpectRow(m.players[0].sets[0].games[2], 12, 6, 18);
  ExpectRow(m.players[0].sets[0].sums, 18, 6, 24);
  ExpectRow(m.players[1].sets[0].sums, 18, 6, 24);
  EXPECT_EQ(m.currentSet, 1);
  EXPECT_EQ(m.gameInSet, 0);
}

TEST(MatchScoring, SetPointsCountAgainstTheOpponentsFirstGame) {
  MatchRecord m{};
  ScoreMatchGame(m, 26, 22);  // human wins game 0: 12 + 2
  ScoreMatchGame(m, 18, 30);  // human loses game 1: computer 12 + 6
  EXPECT_EQ(m.players[0].sets[0].sums.gamePoints, 14);
  EXPECT_EQ(m.players[1].sets[0].sums.gamePoints, 18);
  EXPECT_EQ(m.players[0].sets[0].setPoints, 14);  // 14 - 0
  EXPECT_EQ(m.players[1].sets[0].setPoints, 4);   // 18 - 14
  EXPECT_EQ(m.players[0].matchPoints, 14);
  EXPECT_EQ(m.players[1].matchPoints, 4);
}

TEST(MatchScoring, ASetPointDifferenceOfZeroOrLessKeepsTheOldValue) {
  MatchRecord m{};
  ScoreMatchGame(m, 30, 18);  // human 18 in game 0; computer 0
  EXPECT_EQ(m.players[0].sets[0].setPoints, 18);
  ScoreMatchGame(m, 12, 36);  // computer 24; its sums 24 - human's game 0 (18) = 6
  EXPECT_EQ(m.players[1].sets[0].setPoints, 6);
  // The human's 18 - 0 still stands.
  EXPECT_EQ(m.players[0].sets[0].setPoints, 18);
  ScoreMatchGame(m, 24, 24);
  EXPECT_EQ(m.players[0].sets[0].setPoints, 24);  // 24 - 0
  EXPECT_EQ(m.players[1].sets[0].setPoints, 12);  // 30 - 18
}

TEST(MatchScoring, NinthGameEndsTheMatchAndALaterOneChangesNothing) {
  MatchRecord m{};
  for (int g = 0; g < 8; ++g) EXPECT_FALSE(ScoreMatchGame(m, 25, 23)) << g;
  EXPECT_EQ(m.currentSet, 2);
  EXPECT_EQ(m.gameInSet, 2);
  EXPECT_TRUE(ScoreMatchGame(m, 25, 23));
  EXPECT_EQ(m.currentSet, 3);
  const MatchRecord before = m;
  EXPECT_TRUE(ScoreMatchGame(m, 40, 8));
  EXPECT_EQ(std::memcmp(&before, &m, sizeof m), 0);
  // Each set: 3 wins of 13, sums 39, set points 39 - 0.
  EXPECT_EQ(m.players[0].matchPoints, 3 * 39);
  EXPECT_EQ(m.players[1].matchPoints, 0);
}

TEST(MatchScoring, ResetMatchClearsTheRecord) {
  ScoreMatchGame(matchRecord, 30, 18);
  ResetMatch();
  const MatchRecord zero{};
  EXPECT_EQ(std::memcmp(&zero, &matchRecord, sizeof zero), 0);
}

TEST(ScoreSheet, ItemsFollowTheRecordAndSkipUnplayedGames) {
  MatchRecord m{};
  auto items = [&] {
    std::map<int, int> out;
    for (const auto& [item, value] : ScoreSheetNumbers(m)) out[item] = value;
    return out;
  };
  // Before any game: every set's sums row, set 0's set points and the match points.
  std::map<int, int> shown = items();
  for (int b : {3, 44}) {
    for (int s = 0; s < 3; ++s)
      for (int f = 0; f < 3; ++f) EXPECT_EQ(shown.count(b + 13 * s + 9 + f), 1u) << b << " " << s;
    EXPECT_EQ(shown.count(b + 12), 1u);
    EXPECT_EQ(shown.count(b + 13 + 12), 0u);
    EXPECT_EQ(shown.count(b + 39), 1u);
    EXPECT_EQ(shown.count(b + 40), 0u);
    EXPECT_EQ(shown.count(b), 0u);
  }
  ScoreMatchGame(m, 30, 18);
  ScoreMatchGame(m, 20, 28);
  shown = items();
  EXPECT_EQ(shown.at(3), 12);  // human, set 0, game 0
  EXPECT_EQ(shown.at(4), 6);
  EXPECT_EQ(shown.at(5), 18);
  EXPECT_EQ(shown.at(6), 0);        // game 1 lost
  EXPECT_EQ(shown.count(9), 0u);    // game 2 not played
  EXPECT_EQ(shown.at(44 + 3), 12);  // computer, game 1
  EXPECT_EQ(shown.at(44 + 4), 4);
  EXPECT_EQ(shown.at(42), m.players[0].matchPoints);
  EXPECT_EQ(shown.at(83), m.players[1].matchPoints);
  for (const auto& [item, value] : shown) {
    EXPECT_GE(item, 3);
    EXPECT_LE(item, 83);
    EXPECT_NE(item, 43);
  }
}

TEST(ScoreSheet, ResultLine) {
  MatchRecord m{};
  EXPECT_EQ(ScoreSheetResultMessage(m), 0);
  ScoreMatchGame(m, 30, 18);
  EXPECT_EQ(ScoreSheetResultMessage(m), kMsgHumanWon);
  ScoreMatchGame(m, 0, 48);  // computer: 36 - 18 = 18 set points, as many as the human's
  EXPECT_EQ(ScoreSheetResultMessage(m), kMsgDraw);
  ScoreMatchGame(m, 0, 48);
  EXPECT_EQ(ScoreSheetResultMessage(m), kMsgComputerWon);
  // A first game drawn 24 to 24 gives each 6 - 6 = 0 set points: the template's text stays.
  MatchRecord even{};
  ScoreMatchGame(even, 24, 24);
  EXPECT_EQ(ScoreSheetResultMessage(even), 0);
}

}  // namespace
