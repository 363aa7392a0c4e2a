/*
 * Holds the stone array and keeps its order, which is also the drawing order, as records are
 * found, raised and cleared.
 */
#include "game/stone_records.h"

#include <cstddef>

StoneRecord stones[kStoneCount];

std::int16_t FirstStoneAt(std::int16_t location) {
  for (std::int16_t i = 0; i < kStoneCount; ++i) {
    if (stones[i].location == location) {
      return i;
    }
  }
  return -1;
}

std::int16_t RaiseStoneRecord(std::int16_t stone, std::int16_t location) {
  StoneRecord moved = stones[stone];
  // Raising 45 moves 46 to 45 and 47 to 46, so the other stones keep their order among themselves.
  for (int i = stone; i < kStoneCount - 1; ++i) {
    stones[i] = stones[i + 1];
  }
  moved.location = location;
  stones[kStoneCount - 1] = moved;
  return kStoneCount - 1;
}

void ClearBoard(Board& board) {
  StoneLooks looks;
  ClearBoard(board, looks);
  for (std::size_t i = 0; i < looks.size(); ++i) {
    stones[i].location = kStoneNowhere;
    stones[i].look = looks[i];
  }
}
