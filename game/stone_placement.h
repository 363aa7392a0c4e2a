// Where a stone is drawn: a row at the end of a store, or a free place inside a pit chosen among
// random candidates that spread out from the pit's centre.
#pragma once

#include <cstdint>

#include "game/engine/board.h"

// Puts record `stone` last (index 47, drawn on top) at `location`, adds 1 to that pit's or store's
// count and places it. Returns 47.
std::int16_t MoveStoneRecord(Board& board, std::int16_t location, std::int16_t stone);
// Sets the record's location and chooses its h and v: at a store, the right end of the store's
// rectangle for its current count; in a pit, the first free candidate among 0 to 20, else the
// best-scoring one of candidates 0 to 21.
void SetStoneLocation(const Board& board, std::int16_t location, std::int16_t stone);
// The end-of-game collection moves stones into the stores by count alone; this moves the records
// of a pit's stones beyond its count into the store of the pit's side (whose count already holds
// them) and places them in order, so that a redrawn board shows the stones where the counts say.
// Returns how many records moved.
int CollectStoneRecords(Board& board);
