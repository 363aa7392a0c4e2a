// The saved-game format: a round trip of real games under both rule sets, in and out of a match,
// and the table of files it refuses, each with its reason and nothing changed.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/engine/moves.h"
#include "game/saved_game.h"

namespace {

// A game of random legal plies from the opening, stopped before its end.
SavedGame RandomGame(std::int16_t rules, unsigned seed, Board* reached) {
  // Grows a game ply by ply, and lets ReplayPlies and ReadSavedGame decide what is playable, so no
  // rules are repeated here. The seed fixes the level (0 to 4), the first player and the random
  // picks, so a failing seed can be run again.
  SavedGame game;
  game.rules = rules;
  game.level = std::int16_t(seed % 5);
  game.humanFirst = seed % 2 == 0;
  std::mt19937 random(seed);
  Board board{};
  ReplayPlies(rules, game.humanFirst, {}, &board);
  for (int k = 0; k < 30; ++k) {
    std::vector<std::int16_t> candidates;
    for (std::int16_t pit = 0; pit < 6; ++pit) {
      // Legality depends on the position, so the whole list is replayed from the opening with the
      // pit added at its end; a false result rules that pit out.
      std::vector<std::int16_t> trial = game.plies;
      trial.push_back(pit);
      Board b{};
      if (ReplayPlies(rules, game.humanFirst, trial, &b)) candidates.push_back(pit);
    }
    std::vector<std::int16_t> next = game.plies;
    // -1 stands for a pass and is tried only when no pit can be played, since a pass with moves to
    // make is illegal.
    next.push_back(candidates.empty() ? std::int16_t(-1) : candidates[random() % candidates.size()]);
    Board b{};
    // When the pass is refused as well, nobody can go on and the game keeps the plies it has.
    if (!ReplayPlies(rules, game.humanFirst, next, &b)) break;
    // Keep the game short of its end: a finished game is not saved.
    SavedGame probe = game;
    probe.plies = next;
    SavedGame back;
    Board r{};
    // The reader itself tells whether the longer game may still be saved. On any error the new ply
    // is dropped, so the last accepted position stands.
    if (ReadSavedGame(WriteSavedGame(probe, b), &back, &r) != SavedGameError::kNone) break;
    // The plies and the board have to advance together: the file holds both, and the reader
    // refuses a board that its replay does not reach.
    game.plies = next;
    *reached = b;
  }
  return game;
}

// Pits in the file count from 1 within the mover's side. From 4 stones in every pit, "4" empties
// index 3 into 4 to 7, then "3" empties the other side's index 8 into 9, 10, 11 and 0. That gives
// 5 4 4 0 5 5 and 5 5 0 5 5 5, with both stores, the last two counts, still empty: 48 stones in
// all.
const char* kValid =
    "Tolka saved game\n"
    "version 1\n"
    "rules standard\n"
    "level 2\n"
    "first human\n"
    "match none\n"
    "moves 2\n"
    "4 3\n"
    "board 5 4 4 0 5 5 5 5 0 5 5 5 0 0\n"
    "end\n";

TEST(SavedGameTest, TheExampleReadsAndReplays) {
  SavedGame game;
  Board reached{};
  ASSERT_EQ(ReadSavedGame(kValid, &game, &reached), SavedGameError::kNone);
  EXPECT_EQ(game.rules, 0);
  EXPECT_EQ(game.level, 2);
  EXPECT_TRUE(game.humanFirst);
  EXPECT_FALSE(game.inMatch);
  // The file's 4 and 3 become 3 and 2, as plies count pits from 0.
  EXPECT_EQ(game.plies, (std::vector<std::int16_t>{3, 2}));
  EXPECT_EQ(reached, (Board{5, 4, 4, 0, 5, 5, 5, 5, 0, 5, 5, 5, 0, 0}));
  EXPECT_EQ(SideToMove(game.humanFirst, game.plies.size()), 0);
  // Writing must give back the same bytes, which also pins the order of the lines and the spacing.
  EXPECT_EQ(WriteSavedGame(game, reached), kValid);
}

TEST(SavedGameTest, RoundTripsOfRealGames) {
  for (std::int16_t rules : {0, 1}) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      Board reached{};
      SavedGame game = RandomGame(rules, seed, &reached);
      // Of the eight seeds, 3 and 6 are put in a match, with three and six games played.
      if (seed % 3 == 0) {
        game.inMatch = true;
        // The two scores must add up to 48, as in 20 + 28 or 21 + 27; the reader refuses a match
        // game with another total.
        for (std::int16_t g = 0; g < std::int16_t(seed % 9); ++g) game.matchGames.emplace_back(20 + g, 28 - g);
      }
      const std::string text = WriteSavedGame(game, reached);
      SavedGame back;
      Board backBoard{};
      ASSERT_EQ(ReadSavedGame(text, &back, &backBoard), SavedGameError::kNone) << text;
      EXPECT_EQ(back.rules, game.rules);
      EXPECT_EQ(back.level, game.level);
      EXPECT_EQ(back.humanFirst, game.humanFirst);
      EXPECT_EQ(back.inMatch, game.inMatch);
      EXPECT_EQ(back.matchGames, game.matchGames);
      EXPECT_EQ(back.plies, game.plies);
      EXPECT_EQ(backBoard, reached);
      // Windows line ends read the same.
      std::string crlf;
      for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
      EXPECT_EQ(ReadSavedGame(crlf, &back, &backBoard), SavedGameError::kNone);
    }
  }
}

// Changes the first occurrence only. A pattern that is not found fails the test, as the text would
// otherwise stay valid and its case would test nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Most cases spoil one thing in the valid text, so the error can be traced to it. Pit 1 holds 4
// stones and ends at index 4, still in its own row, hence illegal. The board changed to 4 ... 1
// still totals 48, so only the comparison with the replayed board can refuse it, while the one
// with 49 stones fails on its total too.
TEST(SavedGameTest, RefusedFilesSayWhyAndChangeNothing) {
  const std::string valid = kValid;
  const struct Case {
    std::string text;
    SavedGameError error;
    const char* what;
  } cases[] = {
      {"", SavedGameError::kNotASavedGame, "empty"},
      {"Tolka saved gam\n", SavedGameError::kNotASavedGame, "wrong header"},
      {"TOLKA_1_0\n_\n", SavedGameError::kNotASavedGame, "an options file"},
      {Replace(valid, "version 1", "version 2"), SavedGameError::kWrongVersion, "a later version"},
      {Replace(valid, "version 1", "version 0"), SavedGameError::kWrongVersion, "an earlier version"},
      {Replace(valid, "version 1", "version one"), SavedGameError::kDamaged, "a version that is no number"},
      {valid.substr(0, valid.size() / 2), SavedGameError::kDamaged, "truncated in the middle"},
      {valid.substr(0, valid.find("end")), SavedGameError::kDamaged, "truncated before end"},
      {Replace(valid, "rules standard", "rules other"), SavedGameError::kDamaged, "unknown rules"},
      {Replace(valid, "level 2", "level 5"), SavedGameError::kDamaged, "a level past the last"},
      {Replace(valid, "level 2", "level -1"), SavedGameError::kDamaged, "a negative level"},
      {Replace(valid, "first human", "first nobody"), SavedGameError::kDamaged, "unknown first player"},
      {Replace(valid, "match none", "match 2 30 18"), SavedGameError::kDamaged, "a match game missing"},
      {Replace(valid, "match none", "match 9 " + std::string(9 * 6, ' ')), SavedGameError::kDamaged,
       "nine match games"},
      {Replace(valid, "match none", "match 1 30 17"), SavedGameError::kCountsWrong, "a match game of 47 stones"},
      {Replace(valid, "moves 2", "moves 3"), SavedGameError::kDamaged, "fewer moves than said"},
      {Replace(valid, "moves 2", "moves 99999999"), SavedGameError::kDamaged, "a huge move count"},
      {Replace(valid, "4 3\n", "4 7\n"), SavedGameError::kDamaged, "a pit past 6"},
      {Replace(valid, "4 3\n", "4 0\n"), SavedGameError::kDamaged, "pit 0"},
      {Replace(valid, "4 3\n", "4  3\n"), SavedGameError::kDamaged, "two spaces"},
      {Replace(valid, "4 3\n", "1 3\n"), SavedGameError::kIllegalMove, "a pit that does not reach"},
      {Replace(valid, "4 3\n", "4 pass\n"), SavedGameError::kIllegalMove, "a pass with moves to make"},
      {Replace(valid, "board 5 4 4 0 5 5 5 5 0 5 5 5 0 0", "board 4 4 4 0 5 5 5 5 0 5 5 5 0 1"),
       SavedGameError::kCountsWrong, "a board that is not the one replayed"},
      {Replace(valid, "board 5 4 4 0 5 5 5 5 0 5 5 5 0 0", "board 5 4 4 0 5 5 5 5 0 5 5 5 0 1"),
       SavedGameError::kCountsWrong, "a board of 49 stones"},
      {Replace(valid, "board 5 4 4 0 5 5 5 5 0 5 5 5 0 0", "board 5 4 4 0 5 5 5 5 0 5 5 5 0"), SavedGameError::kDamaged,
       "a board of 13 counts"},
      {Replace(valid, "board 5 4 4 0 5 5 5 5 0 5 5 5 0 0", "board 5 4 4 0 5 5 5 5 0 5 5 5 0 49"),
       SavedGameError::kDamaged, "a count past 48"},
      {valid + "more\n", SavedGameError::kDamaged, "text after the end"},
      {std::string(kSavedGameMaxBytes + 1, 'x'), SavedGameError::kDamaged, "too large"},
      {Replace(valid, "end\n", std::string("end\n") + '\0'), SavedGameError::kDamaged, "a zero byte after the end"},
  };
  for (const Case& c : cases) {
    SavedGame game;
    // These marks differ from the example's level 2, plies 3 and 2 and first count 5, so a reader
    // that stored values before finding the fault would be caught.
    game.level = 3;
    game.plies = {1};
    Board reached{};
    reached[0] = 7;
    EXPECT_EQ(ReadSavedGame(c.text, &game, &reached), c.error) << c.what;
    EXPECT_EQ(game.level, 3) << c.what;
    EXPECT_EQ(game.plies, (std::vector<std::int16_t>{1})) << c.what;
    EXPECT_EQ(reached[0], 7) << c.what;
  }
}

TEST(SavedGameTest, AFinishedGameIsRefused) {
  // A random game played to its end under the standard rules.
  for (unsigned seed = 1; seed < 2; ++seed) {
    std::mt19937 random(seed);
    std::vector<std::int16_t> plies;
    Board board{};
    // The limit keeps the loop finite; a game still running after 400 plies would fail the
    // kGameOver check below.
    for (int k = 0; k < 400; ++k) {
      std::vector<std::int16_t> legal;
      // Starts at -1 so that a pass is tried along with the six pits. A side that cannot move but
      // may pass has not ended the game; an empty list means that neither is accepted.
      for (std::int16_t pit = -1; pit < 6; ++pit) {
        std::vector<std::int16_t> trial = plies;
        trial.push_back(pit);
        Board b{};
        if (ReplayPlies(0, true, trial, &b)) legal.push_back(pit);
      }
      if (legal.empty()) break;  // the game is over
      plies.push_back(legal[random() % legal.size()]);
    }
    // The loop's trials fill boards of their own, so the final position is replayed here for the
    // writer.
    ASSERT_TRUE(ReplayPlies(0, true, plies, &board));
    SavedGame game;
    game.plies = plies;
    SavedGame back;
    Board r{};
    EXPECT_EQ(ReadSavedGame(WriteSavedGame(game, board), &back, &r), SavedGameError::kGameOver);
    // A ply after the end is an illegal move.
    game.plies.push_back(0);
    EXPECT_EQ(ReadSavedGame(WriteSavedGame(game, board), &back, &r), SavedGameError::kIllegalMove);
    return;
  }
}

}  // namespace
