#include "game/engine/stone_records.h"

StoneRecord stones[kStoneCount];

int16_t FirstStoneAt(const Board&, int16_t location)
{
    for (int16_t i = 0; i < kStoneCount; ++i) {
        if (stones[i].location == location) {
            return i;
        }
    }
    return -1;
}

int16_t RaiseStoneRecord(int16_t stone, int16_t location)
{
    StoneRecord moved = stones[stone];
    for (int i = stone; i < kStoneCount - 1; ++i) {
        stones[i] = stones[i + 1];
    }
    moved.location = location;
    stones[kStoneCount - 1] = moved;
    return kStoneCount - 1;
}
