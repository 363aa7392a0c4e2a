// The board as the search and the unanimated moves work on it: the 14 counts packed into two 64-bit
// words that stay in registers. A whole lap of sowing is two additions from a precomputed table, the
// end-of-game test a handful of word operations, and nothing goes through memory between them.
#pragma once

#include <bit>
#include <cstdint>

#include "game/engine/board.h"

// Cell k (pits 0-11, stores 12 and 13) is byte k: cells 0-7 in `lo`, 8-13 in `hi`. Byte 6 of `hi`
// (cell 14) is spare and 0, except in the keys of the relay lap history. Counts never exceed 48, so
// adding byte-wise constants below 80 never carries from one cell into the next.
struct FastBoard {
  std::uint64_t lo;
  std::uint64_t hi;
  constexpr bool operator==(const FastBoard&) const = default;
};

inline FastBoard ToFastBoard(const Board& board) {
  FastBoard fast{0, 0};
  for (int k = 0; k < 8; ++k) {
    fast.lo |= static_cast<std::uint64_t>(board[k]) << (8 * k);
  }
  for (int k = 8; k < 14; ++k) {
    fast.hi |= static_cast<std::uint64_t>(board[k]) << (8 * (k - 8));
  }
  return fast;
}

inline void CopyFastBoard(const FastBoard& fast, Board& board) {
  for (int k = 0; k < 14; ++k) {
    board[k] = static_cast<std::uint8_t>((k < 8 ? fast.lo >> (8 * k) : fast.hi >> (8 * (k - 8))) & 0xFF);
  }
}

inline int CountAt(const FastBoard& b, int cell) {
  const std::uint64_t word = cell < 8 ? b.lo : b.hi;
  return static_cast<int>((word >> ((cell & 7) * 8)) & 0xFF);
}

// Takes `count` (at most what the cell holds) out of the cell.
inline void TakeFrom(FastBoard& b, int cell, int count) {
  const std::uint64_t d = static_cast<std::uint64_t>(count) << ((cell & 7) * 8);
  b.lo -= cell < 8 ? d : 0;
  b.hi -= cell < 8 ? 0 : d;
}

inline void AddToStore(FastBoard& b, int side, int count) {
  b.hi += static_cast<std::uint64_t>(count) << (8 * (4 + side));
}

inline int StoreCount(const FastBoard& b, int side) { return static_cast<int>((b.hi >> (8 * (4 + side))) & 0xFF); }

// What sowing n stones from pit p adds to every cell once the pit is emptied, and the pit that
// receives the last stone (for the relay rules, the pit the captures and the next lap start from).
struct SowingTable {
  FastBoard add[kPitCount][kStoneCount + 1];
  std::uint8_t last[kPitCount][kStoneCount + 1];
};

// Standard sowing starts after the origin; relay sowing puts the first stone back into the origin.
// Both skip the origin on every later lap.
extern const SowingTable kStandardSowing;
extern const SowingTable kRelaySowing;

inline void AddCells(FastBoard& b, const FastBoard& add) {
  b.lo += add.lo;
  b.hi += add.hi;
}

// The six pits of a side as the low six bytes of a word.
template <int Side>
inline std::uint64_t SidePits(const FastBoard& b) {
  constexpr std::uint64_t kSixBytes = 0x0000FFFFFFFFFFFFull;
  return Side == 0 ? (b.lo & kSixBytes) : (((b.lo >> 48) | (b.hi << 16)) & kSixBytes);
}

// Legal moves as bit 8i + 7 for pit i of the side. A count n passes a threshold t when n + (128 - t)
// reaches 128, so one addition tests all six pits at once.
constexpr std::uint64_t kHighBits = 0x0000808080808080ull;

// Standard rules (with `rules` 0): a non-empty pit that reaches the other side (n > 5 - i), or any
// non-empty pit when none does.
template <int Side>
inline std::uint64_t StandardLegalMoves(const FastBoard& b) {
  const std::uint64_t pits = SidePits<Side>(b);
  const std::uint64_t reaching = (pits + 0x00007F7E7D7C7B7Aull) & kHighBits;
  const std::uint64_t nonEmpty = (pits + 0x00007F7F7F7F7F7Full) & kHighBits;
  return reaching != 0 ? reaching : nonEmpty;
}

// Relay rules: two stones or more.
template <int Side>
inline std::uint64_t RelayLegalMoves(const FastBoard& b) {
  return (SidePits<Side>(b) + 0x00007E7E7E7E7E7Eull) & kHighBits;
}

// Plays a legal standard move of `side` from absolute pit p: one table addition, then the captures.
inline void PlayFastStandardMove(FastBoard& b, int side, int p) {
  const int n = CountAt(b, p);
  TakeFrom(b, p, n);
  AddCells(b, kStandardSowing.add[p][n]);
  int pos = kStandardSowing.last[p][n];
  int taken = 0;
  if (side == 0) {
    while (pos >= 6) {
      const int c = CountAt(b, pos);
      if (static_cast<unsigned>(c - 2) > 1u) {
        break;
      }
      taken += c;
      TakeFrom(b, pos, c);
      --pos;
    }
  } else {
    // Stepping back from pit 0 leads to pit 11, the mover's own side: the chain ends there.
    while (pos >= 0 && pos <= 5) {
      const int c = CountAt(b, pos);
      if (static_cast<unsigned>(c - 2) > 1u) {
        break;
      }
      taken += c;
      TakeFrom(b, pos, c);
      --pos;
    }
  }
  AddToStore(b, side, taken);
}

// One relay lap from p: sows, captures backwards from the last pit (2 or 4 stones, either side), adds
// the captured stones to `taken`, and returns the last pit.
inline int SowRelayLap(FastBoard& b, int p, int& taken) {
  const int n = CountAt(b, p);
  TakeFrom(b, p, n);
  AddCells(b, kRelaySowing.add[p][n]);
  const int last = kRelaySowing.last[p][n];
  int q = last;
  int c = CountAt(b, q);
  while (c == 2 || c == 4) {
    taken += c;
    TakeFrom(b, q, c);
    q = q == 0 ? 11 : q - 1;
    c = CountAt(b, q);
  }
  return last;
}

// A relay move can come back to a position it has already sown from (the counts and the pit to sow
// next, no capture in between) and would then go round for ever; it ends instead before sowing that
// lap again. Positions are remembered only since the last capture: a capture makes every earlier one
// unreachable (the stores are part of the position). The first few fit in the move's own frame;
// longer runs continue out of line.
struct RelayLapHistory {
  static constexpr int kInline = 8;
  FastBoard seen[kInline];
  int count = 0;
};

// The position a lap starts from: the counts, and the pit to sow in the spare cell 14.
inline FastBoard RelayLapKey(const FastBoard& b, int p) { return {b.lo, b.hi | (static_cast<std::uint64_t>(p) << 48)}; }

// Continues a relay move whose laps outgrew the inline history, to its end.
void FinishLongRelayMove(FastBoard& b, int p, int& taken, const RelayLapHistory& history);

// Plays a legal relay move of `side` from absolute pit p, lap after lap.
[[gnu::always_inline]] inline void PlayFastRelayMove(FastBoard& b, int side, int p) {
  int taken = 0;
  RelayLapHistory history;
  history.seen[history.count++] = RelayLapKey(b, p);
  for (;;) {
    const int before = taken;
    p = SowRelayLap(b, p, taken);
    if (CountAt(b, p) < 2) {
      break;
    }
    const FastBoard key = RelayLapKey(b, p);
    if (taken != before) {
      history.count = 0;
    } else {
      bool repeated = false;
      for (int i = 0; i < history.count; ++i) {
        repeated = repeated || history.seen[i] == key;
      }
      if (repeated) {
        break;
      }
      if (history.count == RelayLapHistory::kInline) {
        FinishLongRelayMove(b, p, taken, history);
        break;
      }
    }
    history.seen[history.count++] = key;
  }
  AddToStore(b, side, taken);
}

struct FastGameEnd {
  bool over;
  int rest0;
  int rest1;
};

// The end-of-game test without the final collection.
inline FastGameEnd TestFastGameOver(const FastBoard& b) {
  const std::uint64_t side0 = SidePits<0>(b);
  const std::uint64_t side1 = SidePits<1>(b);
  const bool anyAboveOne = ((b.lo & 0xFEFEFEFEFEFEFEFEull) | (b.hi & 0xFEFEFEFEull)) != 0;
  const bool over = side0 == 0 || side1 == 0 || !anyAboveOne || StoreCount(b, 1) > 24 || StoreCount(b, 0) > 24;
  // Six bytes of at most 48 stones together: the top byte of the product is their sum.
  const int rest0 = static_cast<int>((side0 * 0x0101010101010101ull) >> 56);
  const int rest1 = static_cast<int>((side1 * 0x0101010101010101ull) >> 56);
  return {over, rest0, rest1};
}
