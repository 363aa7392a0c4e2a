#include "game/engine/endgame_index.h"

#include <array>

namespace {

constexpr int kRows = 49;
constexpr int kColumns = 13;

struct BinomialTable {
  std::array<std::array<std::uint64_t, kColumns>, kRows> c{};
  std::array<std::uint64_t, kEndgameMaxStones + 2> sliceOffset{};

  constexpr BinomialTable() {
    for (int n = 0; n < kRows; ++n) {
      c[n][0] = 1;
      for (int k = 1; k < kColumns; ++k) {
        c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
      }
    }
    std::uint64_t total = 0;
    for (int s = 0; s <= kEndgameMaxStones + 1; ++s) {
      sliceOffset[s] = total;
      total += static_cast<std::uint64_t>(s + 1) * c[s + 11][11];
    }
  }
};

constexpr BinomialTable kTable;

}  // namespace

std::uint64_t Binomial(int n, int k) {
  if (n < 0 || k < 0 || n >= kRows || k >= kColumns) {
    return 0;
  }
  return kTable.c[n][k];
}

std::uint64_t PitArrangements(int stones) { return Binomial(stones + 11, 11); }

std::uint64_t SliceOffset(int stones) {
  if (stones < 0) {
    return 0;
  }
  return kTable.sliceOffset[stones > kEndgameMaxStones + 1 ? kEndgameMaxStones + 1 : stones];
}

// The arrangement is read as 11 bars among stones + 11 places: bar j stands after pit j, at place
// (stones in pits 0 to j) + j. The bars' places, increasing, are the combination that is ranked.
std::uint64_t RankPits(const std::uint8_t pits[12], int stones) {
  (void)stones;
  std::uint64_t rank = 0;
  int place = -1;
  for (int j = 0; j < 11; ++j) {
    place += pits[j] + 1;
    rank += kTable.c[place][j + 1];
  }
  return rank;
}

void UnrankPits(std::uint64_t rank, int stones, std::uint8_t pits[12]) {
  int places[11];
  int top = stones + 10;
  for (int k = 11; k >= 1; --k) {
    int c = top;
    while (kTable.c[c][k] > rank) {
      --c;
    }
    places[k - 1] = c;
    rank -= kTable.c[c][k];
    top = c - 1;
  }
  int previous = -1;
  for (int j = 0; j < 11; ++j) {
    pits[j] = static_cast<std::uint8_t>(places[j] - previous - 1);
    previous = places[j];
  }
  pits[11] = static_cast<std::uint8_t>(stones + 10 - previous);
}

// The next combination of bar places in colex order: the lowest bar that can move up one place does,
// and the bars below it go back to the bottom. In counts: the first pit j whose right neighbour holds
// a stone takes one from it and gathers all the stones of pits 0 to j.
bool NextPits(std::uint8_t pits[12]) {
  int gathered = 0;
  for (int j = 0; j < 11; ++j) {
    gathered += pits[j];
    if (pits[j + 1] > 0) {
      for (int k = 0; k < j; ++k) {
        pits[k] = 0;
      }
      pits[j] = static_cast<std::uint8_t>(gathered + 1);
      pits[j + 1] = static_cast<std::uint8_t>(pits[j + 1] - 1);
      return true;
    }
  }
  return false;
}
