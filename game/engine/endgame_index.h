// Where a position of few stones lives in the endgame database: the pits ranked by the combinatorial
// number system (n stones in 12 pits), times the store of the side to move. The side to move is always
// side 0 in the table; a position with side 1 to move is looked up mirrored (rows and stores swapped).
#pragma once

#include <cstdint>

// The most stones in the pits a database may hold (a table of 20 would be 1.8 GB).
constexpr int kEndgameMaxStones = 20;

// C(n, k) for n up to 48 and k up to 12.
std::uint64_t Binomial(int n, int k);

// Ways of putting `stones` stones into the 12 pits: C(stones + 11, 11).
std::uint64_t PitArrangements(int stones);

// The rank of an arrangement of `stones` stones (the twelve counts summing to it), 0 to
// PitArrangements(stones) - 1; and back.
std::uint64_t RankPits(const std::uint8_t pits[12], int stones);
void UnrankPits(std::uint64_t rank, int stones, std::uint8_t pits[12]);

// Steps `pits` to the arrangement of the next rank (the last rank has none: false, pits unchanged).
// Amortised a few steps, so a walk over consecutive ranks need not unrank each.
bool NextPits(std::uint8_t pits[12]);

// While both stores are 24 or less the game goes on, so with n stones in the pits the mover's store is
// 24 - n to 24: n + 1 splits of the 48 - n stored stones.
constexpr int LowestLiveStore(int stones) { return 24 - stones; }

// Entries of the slices of fewer than `stones` stones: where the slice of `stones` starts.
std::uint64_t SliceOffset(int stones);
// Entries of a whole table of 0 to `maxStones` stones.
inline std::uint64_t EndgameTableEntries(int maxStones) { return SliceOffset(maxStones + 1); }

// The entry of the position: `stones` in the pits, `moverStore` in the store of the side to move.
inline std::uint64_t EndgameEntry(int stones, int moverStore, std::uint64_t rank) {
  return SliceOffset(stones) +
         static_cast<std::uint64_t>(moverStore - LowestLiveStore(stones)) * PitArrangements(stones) + rank;
}
