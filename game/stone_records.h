// The 48 stone records: where each stone is and how it looks. The rules never see them; an animated
// move asks the display's hooks which record to move, and the display places and draws them.
#pragma once

#include <cstdint>

#include "game/engine/animation_hooks.h"
#include "game/engine/board.h"
#include "game/engine/clear_board.h"

struct StoneRecord {
  std::int16_t location;  // 0-11 a pit, kStoneInStore0 / kStoneInStore1 a store, kStoneNowhere nowhere
  std::int16_t look;      // which of the eight stone pictures, 0 to 7
  std::int16_t h;         // top-left corner of the stone's 32 x 32 picture, window coordinates
  std::int16_t v;
};

static_assert(sizeof(StoneRecord) == 8);

constexpr std::int16_t kStoneNowhere = -100;

// In drawing order: a later record is drawn over an earlier one.
extern StoneRecord stones[kStoneCount];

// The lowest index whose record is at the location, or -1 when there is none (the caller reports it;
// -1 is never to be used as an index).
std::int16_t FirstStoneAt(std::int16_t location);

// Takes the record out of the array, closes the gap and puts it last (index 47, drawn on top), with
// its new location. Returns 47. The display's MoveStoneRecord adds the count and the placement.
std::int16_t RaiseStoneRecord(std::int16_t stone, std::int16_t location);

// Empties every pit and both stores and sends every record nowhere with the fresh look the rules'
// ClearBoard draws for it (so the random sequence is the one a clear without a display makes).
void ClearBoard(Board& board);
