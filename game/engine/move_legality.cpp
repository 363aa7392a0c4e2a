/*
 * Judges moves by arithmetic on pit numbers, without sowing; the standard test scans the whole
 * side only when the chosen pit itself falls short.
 */
#include "game/engine/move_legality.h"

#include "game/engine/options.h"

bool ReachesOpponent(const Board& board, std::int16_t pit) {
  if (pit < 0 || pit >= kPitCount || board[pit] == 0) {
    return false;
  }
  // d is not wrapped at 12, so a long sowing still counts as reaching. Pit 3 with 3 stones gives 6
  // and reaches, but 5 under relay does not.
  const int d = pit + board[pit] - (rules == 1 ? 1 : 0);
  return pit <= 5 ? d > 5 : d > 11;
}

bool SideCannotReachOpponent(const Board& board, std::int16_t side) {
  if (side != 0 && side != 1) {
    return true;
  }
  const std::int16_t end = static_cast<std::int16_t>(6 * side + 6);
  for (std::int16_t pit = static_cast<std::int16_t>(6 * side); pit < end; ++pit) {
    if (ReachesOpponent(board, pit)) {
      return false;
    }
  }
  return true;
}

bool IsStandardMoveLegal(const Board& board, std::int16_t pit) {
  if (pit < 0 || pit >= kPitCount || board[pit] == 0) {
    return false;
  }
  return ReachesOpponent(board, pit) || SideCannotReachOpponent(board, static_cast<std::int16_t>(SideOfPit(pit)));
}

bool IsRelayMoveLegal(const Board& board, std::int16_t pit) { return pit >= 0 && pit < kPitCount && board[pit] >= 2; }
