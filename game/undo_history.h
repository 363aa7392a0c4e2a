// The plies of the game being played, in order, with the position before and after each, and a
// cursor: undo takes back the human's last move with the replies that followed it, redo replays
// them. A new ply played after an undo drops the plies that were undone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/engine/board.h"
#include "game/stone_records.h"

using StoneSnapshot = std::array<StoneRecord, kStoneCount>;

struct Ply {
  std::int16_t side;  // 0 the human (or the first player), 1 the computer (or the second player)
  std::int16_t pit;   // 0 to 5 in the side, -1 a pass
  Board before;
  Board after;
  // The stone records before and after, so that undo and redo show the stones exactly where they were.
  StoneSnapshot stonesBefore;
  StoneSnapshot stonesAfter;
};

struct UndoHistory {
  std::vector<Ply> plies;
  std::size_t cursor = 0;  // plies [0, cursor) are on the board; [cursor, size) can be redone
};

// The game's history, for the flow and the commands.
extern UndoHistory gameHistory;

// Empties the history (a new game).
void ClearUndoHistory(UndoHistory& history);
// Appends a ply played on the board, dropping any plies that were undone.
void RecordPly(UndoHistory& history, const Ply& ply);
// A snapshot of the program's stone records, and its restoring.
StoneSnapshot CurrentStones();
void RestoreStones(const StoneSnapshot& snapshot);

// Whether an undo has a move of `side` to take back: a ply of that side that is not a pass, before
// the cursor.
bool CanUndo(const UndoHistory& history, std::int16_t side = 0);
// Whether there are plies to replay.
bool CanRedo(const UndoHistory& history);
// Moves the cursor back to the last move of `side` and returns the ply whose `before` is the
// position to show, or null when there is nothing to take back.
const Ply* UndoMove(UndoHistory& history, std::int16_t side = 0);
// The plies a redo replays: from the cursor, the move of `side` there and every ply up to the next
// move of that side. Returns the end of that range (the cursor when there is nothing to redo).
std::size_t RedoEnd(const UndoHistory& history, std::int16_t side = 0);
