/*
 * Plays moves on a board whose indexes 0 to 5 are side 0's pits, 6 to 11 side 1's, and 12 and 13
 * the two stores, and searches them by negamax. For each pit PlainSearch copies the board, plays
 * the move under the rule set chosen by rules, settles the game if it is over, and otherwise
 * recurses for the opponent and negates the result.
 */
#include "game/engine/tests/plain_search.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/engine/options.h"
#include "game/engine/random_range.h"
#include "game/engine/search.h"

// Counts leaves too and is not reset here, so callers zero it before a search.
std::uint64_t plainSearchNodeCount = 0;

namespace {

bool Reaches(const Board& board, int p) {
  int d = p + board[p];
  if (rules == 1) {
    d -= 1;
  }
  return p <= 5 ? d > 5 : d > 11;
}

bool SideCannotReach(const Board& board, int s) {
  for (int p = 6 * s; p <= 6 * s + 5; ++p) {
    if (Reaches(board, p)) {
      return false;
    }
  }
  return true;
}

// A pit that stays on its own side may be played only when no pit of that side gets across. With 4
// stones everywhere, pit 1 ends at 5 and is illegal, while pit 2 ends at 6 and is legal.
bool StandardLegal(const Board& board, int p) {
  if (board[p] == 0) {
    return false;
  }
  if (Reaches(board, p)) {
    return true;
  }
  return SideCannotReach(board, p <= 5 ? 0 : 1);
}

bool PlainStandardMove(int side, Board& board, int pitInSide) {
  int p = pitInSide + 6 * side;
  if (!StandardLegal(board, p)) {
    return false;
  }
  int origin = p;
  int n = board[p];
  board[p] = 0;
  int pos = origin;
  for (int k = 0; k < n; ++k) {
    pos = (pos + 1) % 12;
    // The emptied pit is passed over: the 12th stone from pit 0 goes to pit 1.
    if (pos == origin) {
      pos = (pos + 1) % 12;
    }
    board[pos] += 1;
  }
  while (((side == 0 && pos >= 6) || (side == 1 && pos <= 5)) && (board[pos] == 2 || board[pos] == 3)) {
    int c = board[pos];
    board[pos] = 0;
    board[12 + side] += c;
    pos = pos - 1;
    // Side 1 can capture down to pit 0. Going on to 11 ends the loop; -1 would pass the side test
    // and index before the board.
    if (pos < 0) {
      pos = 11;
    }
  }
  return true;
}

bool PlainRelayMove(int side, Board& board, int pitInSide) {
  int p = pitInSide + 6 * side;
  if (board[p] < 2) {
    return false;
  }
  // Positions each lap started from; a lap that would start again from one ends the move. Kept from
  // move to move so that the yardstick does not pay for an allocation each time.
  static std::vector<std::pair<Board, int>> seen;
  seen.clear();
  while (board[p] >= 2) {
    // The stores are part of the comparison, so a position from before a capture cannot match.
    if (std::find(seen.begin(), seen.end(), std::make_pair(board, p)) != seen.end()) {
      break;
    }
    seen.push_back(std::make_pair(board, p));
    int origin = p;
    int n = board[p];
    board[p] = 0;
    int pos = origin;
    for (int k = 0; k < n; ++k) {
      board[pos] += 1;
      pos = (pos + 1) % 12;
      if (pos == origin) {
        pos = (pos + 1) % 12;
      }
    }
    int last = pos - 1;
    if (last == -1) {
      last = 11;
    }
    int q = last;
    // Captures on either side of the board. Emptied pits stop the walk after one round at the
    // latest.
    while (board[q] == 2 || board[q] == 4) {
      int c = board[q];
      board[q] = 0;
      board[12 + side] += c;
      q = q - 1;
      if (q < 0) {
        q = 11;
      }
    }
    p = last;
  }
  return true;
}

}  // namespace

bool PlainPlayMove(int side, Board& board, int pitInSide) {
  if (rules == 0) {
    return PlainStandardMove(side, board, pitInSide);
  }
  return PlainRelayMove(side, board, pitInSide);
}

bool PlainCheckGameOver(Board& board, std::uint8_t& winner, std::int16_t& rest0, std::int16_t& rest1) {
  rest0 = 0;
  rest1 = 0;
  for (int p = 0; p <= 5; ++p) {
    rest0 += board[p];
  }
  for (int p = 6; p <= 11; ++p) {
    rest1 += board[p];
  }
  bool anyMoreThanOne = false;
  for (int p = 0; p < 12; ++p) {
    if (board[p] > 1) {
      anyMoreThanOne = true;
    }
  }
  // A store above 24 holds more than half of the 48 stones. Each side then keeps what lies in its
  // own pits: stores 10 and 18 with 20 stones left on side 0 become 30 and 18.
  if (rest0 == 0 || rest1 == 0 || !anyMoreThanOne || board[13] > 24 || board[12] > 24) {
    board[12] += rest0;
    board[13] += rest1;
    for (int p = 0; p < 12; ++p) {
      board[p] = 0;
    }
    if (board[12] > board[13]) {
      winner = 0;
    } else if (board[13] > board[12]) {
      winner = 1;
    } else {
      winner = 255;
    }
    return true;
  }
  return false;
}

std::int16_t PlainSearch(std::int16_t side, const Board& board, std::int16_t& bestMove, std::int16_t depth) {
  ++plainSearchNodeCount;
  // Stays the result when no move is legal; its negation, 32767, still fits 16 bits.
  std::int16_t best = -32767;
  std::int16_t chosen = -1;
  std::int16_t opponent = 1 - side;
  if (depth == 0) {
    searchStartTicks = searchTickSource();
  }
  // Raising depth to the limit turns this node into a leaf just below. From a start of 1000, tick
  // 1600 is still in time and 1601 is not.
  if (depth > 3 && searchTickSource() > searchStartTicks + 600) {
    depth = searchDepth;
  }
  if (depth >= searchDepth) {
    bestMove = -1;
    // The noise is -1, 0 or 1 against 100 a stone, so it only separates equal leaves. Each leaf
    // draws once, so the order of visits affects later values.
    return static_cast<std::int16_t>(100 * (board[12 + side] - board[12 + opponent]) + RandomRange(-1, 2));
  }
  for (std::int16_t i = 0; i <= 5; ++i) {
    Board copy = board;
    if (!PlainPlayMove(side, copy, i)) {
      continue;
    }
    std::uint8_t winner;
    std::int16_t rest0;
    std::int16_t rest1;
    if (PlainCheckGameOver(copy, winner, rest0, rest1)) {
      bestMove = i;
      // Taken from the position before the move: stores of 10 and 16 give side 1 a d of 6, and a
      // loss scores -9400. Later pits are not tried.
      int d = board[12 + side] - board[12 + opponent];
      if (winner == side) {
        return static_cast<std::int16_t>(100 * d + 10000);
      }
      if (winner == opponent) {
        return static_cast<std::int16_t>(100 * d - 10000);
      }
      return 0;
    }
    std::int16_t ignored;
    std::int16_t v =
        static_cast<std::int16_t>(-PlainSearch(opponent, copy, ignored, static_cast<std::int16_t>(depth + 1)));
    // Strictly greater, so the lowest of equal pits is kept.
    if (v > best) {
      best = v;
      chosen = i;
    }
  }
  bestMove = chosen;
  return best;
}
