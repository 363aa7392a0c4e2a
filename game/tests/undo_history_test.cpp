// The undo history against the engine's own boards: whole games played with the rules, taken back
// move by move to the start and replayed to the end, under both rule sets; a capture taken back;
// a new move after an undo dropping what was undone; the computer's opening move never undone.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "game/engine/game_over.h"
#include "game/engine/moves.h"
#include "game/engine/options.h"
#include "game/undo_history.h"

namespace {

Board StartBoard() {
  Board b{};
  for (int pit = 0; pit < kPitCount; ++pit) b[std::size_t(pit)] = 4;
  return b;
}

// The pits the side may play, in the side's numbering.
std::vector<std::int16_t> LegalPits(const Board& board, std::int16_t side) {
  std::vector<std::int16_t> pits;
  for (std::int16_t pit = 0; pit < 6; ++pit) {
    Board copy = board;
    if (PlayMove(side, copy, pit, false)) pits.push_back(pit);
  }
  return pits;
}

// Plays one ply of `side` (a pass when it has no move) and records it.
void PlayAndRecord(UndoHistory& history, Board& board, std::int16_t side, std::int16_t pit) {
  Ply ply{side, pit, board, board, {}, {}};
  if (pit >= 0) {
    ASSERT_TRUE(PlayMove(side, board, pit, false));
  }
  ply.after = board;
  RecordPly(history, ply);
}

// Replays the plies a redo covers, as the game does, and returns the board reached.
Board Redo(UndoHistory& history, Board board) {
  const std::size_t end = RedoEnd(history);
  for (std::size_t i = history.cursor; i < end; ++i) {
    const Ply& ply = history.plies[i];
    EXPECT_EQ(ply.before, board) << "ply " << i << " starts where the previous one ended";
    if (ply.pit >= 0) {
      EXPECT_TRUE(PlayMove(ply.side, board, ply.pit, false));
    }
  }
  history.cursor = end;
  return board;
}

class UndoHistoryTest : public ::testing::Test {
 protected:
  std::int16_t savedRules = 0;
  void SetUp() override { savedRules = rules; }
  void TearDown() override { rules = savedRules; }
};

TEST_F(UndoHistoryTest, WholeGamesGoBackToTheStartAndForwardToTheEnd) {
  for (std::int16_t ruleSet : {0, 1}) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      rules = ruleSet;
      std::mt19937 random(seed);
      UndoHistory history;
      Board board = StartBoard();
      // The positions at which the human was to move with a move to make, in order.
      std::vector<Board> humanTurns;
      std::int16_t side = std::int16_t(seed % 2);  // who starts alternates
      std::uint8_t winner = kNoWinner;
      std::int16_t rest0 = 0, rest1 = 0;
      for (int plies = 0; plies < 400; ++plies) {
        Board ended = board;
        if (CheckGameOver(ended, winner, rest0, rest1)) break;
        const std::vector<std::int16_t> pits = LegalPits(board, side);
        const std::int16_t pit = pits.empty() ? std::int16_t(-1) : pits[random() % pits.size()];
        if (side == 0 && pit >= 0) humanTurns.push_back(board);
        PlayAndRecord(history, board, side, pit);
        side = Opponent(side);
      }
      const Board end = board;
      SCOPED_TRACE(testing::Message() << "rules " << ruleSet << " seed " << seed);
      ASSERT_FALSE(humanTurns.empty());
      // Back, one human move at a time, to the position before the human's first move.
      for (std::size_t k = humanTurns.size(); k > 0; --k) {
        ASSERT_TRUE(CanUndo(history));
        const Ply* ply = UndoMove(history);
        ASSERT_NE(ply, nullptr);
        EXPECT_EQ(ply->side, 0);
        EXPECT_EQ(ply->before, humanTurns[k - 1]) << "undo " << humanTurns.size() - k + 1;
        board = ply->before;
      }
      EXPECT_FALSE(CanUndo(history));
      EXPECT_EQ(UndoMove(history), nullptr);
      // A computer's opening move stays on the board.
      EXPECT_EQ(history.cursor, seed % 2 == 1 ? 1u : 0u);
      // Forward again, each redo ending where the human was next to move, the last at the end.
      for (std::size_t k = 1; k < humanTurns.size(); ++k) {
        ASSERT_TRUE(CanRedo(history));
        board = Redo(history, board);
        EXPECT_EQ(board, humanTurns[k]) << "redo " << k;
      }
      ASSERT_TRUE(CanRedo(history));
      board = Redo(history, board);
      EXPECT_EQ(board, end);
      EXPECT_FALSE(CanRedo(history));
      EXPECT_EQ(RedoEnd(history), history.cursor);
    }
  }
}

TEST_F(UndoHistoryTest, ACaptureIsTakenBackWithItsStones) {
  rules = 0;
  // The human's pit 5 drops its one stone into the computer's pit 6, making 2: captured.
  Board board = {0, 0, 3, 2, 0, 1, 1, 3, 2, 2, 1, 1, 14, 18};
  const Board before = board;
  UndoHistory history;
  PlayAndRecord(history, board, 0, 5);
  ASSERT_EQ(board[kStoreOfSide0], 16) << "the move captured 2";
  ASSERT_EQ(board[6], 0);
  PlayAndRecord(history, board, 1, 5);
  const Board after = board;
  const Ply* ply = UndoMove(history);
  ASSERT_NE(ply, nullptr);
  EXPECT_EQ(ply->before, before);
  EXPECT_EQ(Redo(history, ply->before), after);
}

TEST_F(UndoHistoryTest, AMoveAfterAnUndoDropsTheMovesUndone) {
  rules = 0;
  UndoHistory history;
  Board board = StartBoard();
  PlayAndRecord(history, board, 0, 3);
  PlayAndRecord(history, board, 1, 2);
  PlayAndRecord(history, board, 0, 4);
  PlayAndRecord(history, board, 1, 0);
  board = UndoMove(history)->before;
  EXPECT_EQ(history.cursor, 2u);
  EXPECT_TRUE(CanRedo(history));
  PlayAndRecord(history, board, 0, 5);
  EXPECT_EQ(history.plies.size(), 3u);
  EXPECT_FALSE(CanRedo(history));
  EXPECT_EQ(history.plies[2].pit, 5);
  ClearUndoHistory(history);
  EXPECT_FALSE(CanUndo(history));
  EXPECT_FALSE(CanRedo(history));
}

TEST_F(UndoHistoryTest, PassesAreReplayedWithTheMoveBeforeThem) {
  rules = 1;
  // The human plays pit 0's two stones; the computer, with no pit of two, passes; then the human again.
  Board board = {2, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 20, 18};
  UndoHistory history;
  PlayAndRecord(history, board, 0, 0);
  ASSERT_TRUE(LegalPits(board, 1).empty());
  PlayAndRecord(history, board, 1, -1);
  const Board afterPass = board;
  const Ply* ply = UndoMove(history);
  ASSERT_NE(ply, nullptr);
  EXPECT_EQ(ply->pit, 0);
  EXPECT_EQ(RedoEnd(history), 2u) << "the pass comes back with the move";
  EXPECT_EQ(Redo(history, ply->before), afterPass);
}

}  // namespace
