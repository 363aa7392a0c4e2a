/*
 * Totals each side's pits in one pass, tests those totals and the stores for the end of the game,
 * and writes to the board and winner only once it is over.
 */
#include "game/engine/game_over.h"

bool CheckGameOver(Board& board, std::uint8_t& winner, std::int16_t& rest0, std::int16_t& rest1) {
  int sum0 = 0;
  int sum1 = 0;
  bool anyAboveOne = false;
  for (int pit = 0; pit < kPitCount; ++pit) {
    (pit < 6 ? sum0 : sum1) += board[pit];
    anyAboveOne = anyAboveOne || board[pit] > 1;
  }
  rest0 = static_cast<std::int16_t>(sum0);
  rest1 = static_cast<std::int16_t>(sum1);
  const bool over = sum0 == 0 || sum1 == 0 || !anyAboveOne || board[kStoreOfSide1] > 24 || board[kStoreOfSide0] > 24;
  if (!over) {
    return false;
  }
  // Collection moves stones without losing any: stores 20 and 18 with 0 and 10 in the pits become
  // 20 and 28, so the winner is judged only afterwards.
  board[kStoreOfSide0] = static_cast<std::uint8_t>(board[kStoreOfSide0] + sum0);
  board[kStoreOfSide1] = static_cast<std::uint8_t>(board[kStoreOfSide1] + sum1);
  for (int pit = 0; pit < kPitCount; ++pit) {
    board[pit] = 0;
  }
  if (board[kStoreOfSide0] > board[kStoreOfSide1]) {
    winner = 0;
  } else if (board[kStoreOfSide1] > board[kStoreOfSide0]) {
    winner = 1;
  } else {
    winner = kNoWinner;
  }
  return true;
}
