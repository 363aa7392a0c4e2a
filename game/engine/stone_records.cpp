/*
 * Finds stones by location in array order, and raises one by moving its record to the end.
 */
#include "game/engine/stone_records.h"

StoneRecord stones[kStoneCount];

std::int16_t FirstStoneAt(const Board&, std::int16_t location) {
  for (std::int16_t i = 0; i < kStoneCount; ++i) {
    if (stones[i].location == location) {
      return i;
    }
  }
  return -1;
}

std::int16_t RaiseStoneRecord(std::int16_t stone, std::int16_t location) {
  StoneRecord moved = stones[stone];
  // Later records shift down one, so indices held from before go stale: raising 45 turns 46 into
  // 45.
  for (int i = stone; i < kStoneCount - 1; ++i) {
    stones[i] = stones[i + 1];
  }
  moved.location = location;
  stones[kStoneCount - 1] = moved;
  return kStoneCount - 1;
}
