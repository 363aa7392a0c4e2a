#include "game/engine/moves.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/engine/animation_hooks.h"
#include "game/engine/fast_board.h"
#include "game/engine/move_legality.h"
#include "game/engine/options.h"

namespace {

int NextPit(int pos) { return (pos + 1) % kPitCount; }
int PreviousPit(int pos) { return pos == 0 ? kPitCount - 1 : pos - 1; }

// The stone-by-stone moves. With Animate the display's hooks do the dropping and the storing; without,
// the counts change directly (used for boards the packed path cannot take, see below).
template <bool Animate>
struct Sowing {
  AnimationHooks* hooks = Animate ? &CurrentAnimationHooks() : nullptr;

  void Lift(int side, Board& board, int p) {
    if constexpr (Animate) {
      hooks->LiftHook(static_cast<std::int16_t>(side), board, static_cast<std::int16_t>(p));
    }
  }

  // One stone from the origin's pile into `pos`.
  void Drop(Board& board, int origin, int pos) {
    if constexpr (Animate) {
      const std::int16_t stone = hooks->FindStone(static_cast<std::int16_t>(origin));
      if (stone >= 0) {
        hooks->SowHook(board, static_cast<std::int16_t>(pos), stone);
        return;
      }
      hooks->ReportMissingStone(static_cast<std::int16_t>(origin));
    }
    board[pos] = static_cast<std::uint8_t>(board[pos] + 1);
  }

  // Takes the c stones of `pos` into the mover's store (with animation: one StoreHook per stone).
  void Capture(int side, Board& board, int pos) {
    const int c = board[pos];
    board[pos] = 0;
    if constexpr (Animate) {
      hooks->ShowCaptureMessage(side == 1 ? 3 : 4, static_cast<std::int16_t>(c));
      const std::int16_t storeLocation = StoneStoreLocation(side);
      for (int k = 0; k < c; ++k) {
        const std::int16_t stone = hooks->FindStone(static_cast<std::int16_t>(pos));
        if (stone >= 0) {
          hooks->StoreHook(board, storeLocation, stone);
          continue;
        }
        hooks->ReportMissingStone(static_cast<std::int16_t>(pos));
        board[StoreIndex(side)] = static_cast<std::uint8_t>(board[StoreIndex(side)] + 1);
      }
      hooks->CaptureDoneHook(static_cast<std::int16_t>(side), board, static_cast<std::int16_t>(pos),
                             static_cast<std::int16_t>(c));
    } else {
      board[StoreIndex(side)] = static_cast<std::uint8_t>(board[StoreIndex(side)] + c);
    }
  }

  void Park() {
    if constexpr (Animate) {
      hooks->ParkHand();
    }
  }
};

template <bool Animate>
void PlayStandardStoneByStone(int side, Board& board, int p) {
  Sowing<Animate> sowing;
  const int origin = p;
  const int n = board[p];
  sowing.Lift(side, board, p);
  board[p] = 0;
  int pos = origin;
  for (int k = 0; k < n; ++k) {
    pos = NextPit(pos);
    if (pos == origin) {
      pos = NextPit(pos);
    }
    sowing.Drop(board, origin, pos);
  }
  while ((side == 0 ? pos >= 6 : pos <= 5) && (board[pos] == 2 || board[pos] == 3)) {
    sowing.Capture(side, board, pos);
    pos = PreviousPit(pos);
  }
  sowing.Park();
}

template <bool Animate>
void PlayRelayStoneByStone(int side, Board& board, int p) {
  Sowing<Animate> sowing;
  // Positions each lap started from: a lap that would start again from one of them ends the move,
  // which would otherwise go round for ever.
  std::vector<std::pair<Board, int>> seen;
  while (board[p] >= 2) {
    const std::pair<Board, int> start(board, p);
    if (std::find(seen.begin(), seen.end(), start) != seen.end()) {
      break;
    }
    seen.push_back(start);
    const int origin = p;
    const int n = board[p];
    sowing.Lift(side, board, p);
    board[p] = 0;
    int pos = origin;
    for (int k = 0; k < n; ++k) {
      sowing.Drop(board, origin, pos);
      pos = NextPit(pos);
      if (pos == origin) {
        pos = NextPit(pos);
      }
    }
    // When the last stone fell just before the origin, the skip makes `last` the origin itself.
    const int last = PreviousPit(pos);
    int q = last;
    while (board[q] == 2 || board[q] == 4) {
      sowing.Capture(side, board, q);
      q = PreviousPit(q);
    }
    p = last;
  }
  sowing.Park();
}

// The packed path relies on the 48 stones of a real game: no count can then pass 48, the size of its
// tables. Boards holding more (never made by the game) go stone by stone.
bool FitsPackedBoard(const Board& board) {
  int total = 0;
  for (std::uint8_t c : board) {
    total += c;
  }
  return total <= kStoneCount;
}

bool ValidMove(std::int16_t side, std::int16_t pitInSide) {
  return (side == 0 || side == 1) && pitInSide >= 0 && pitInSide <= 5;
}

}  // namespace

bool PlayStandardMove(std::int16_t side, Board& board, std::int16_t pitInSide, bool animate) {
  if (!ValidMove(side, pitInSide)) {
    return false;
  }
  const int p = pitInSide + 6 * side;
  if (!IsStandardMoveLegal(board, static_cast<std::int16_t>(p))) {
    return false;
  }
  if (animate) {
    PlayStandardStoneByStone<true>(side, board, p);
  } else if (!FitsPackedBoard(board)) {
    PlayStandardStoneByStone<false>(side, board, p);
  } else {
    FastBoard fast = ToFastBoard(board);
    PlayFastStandardMove(fast, side, p);
    CopyFastBoard(fast, board);
  }
  return true;
}

bool PlayRelayMove(std::int16_t side, Board& board, std::int16_t pitInSide, bool animate) {
  if (!ValidMove(side, pitInSide)) {
    return false;
  }
  const int p = pitInSide + 6 * side;
  if (board[p] < 2) {
    return false;
  }
  if (animate) {
    PlayRelayStoneByStone<true>(side, board, p);
  } else if (!FitsPackedBoard(board)) {
    PlayRelayStoneByStone<false>(side, board, p);
  } else {
    FastBoard fast = ToFastBoard(board);
    PlayFastRelayMove(fast, side, p);
    CopyFastBoard(fast, board);
  }
  return true;
}

bool PlayMove(std::int16_t side, Board& board, std::int16_t pitInSide, bool animate) {
  return rules == 0 ? PlayStandardMove(side, board, pitInSide, animate)
                    : PlayRelayMove(side, board, pitInSide, animate);
}
