/*
 * Keeps the plies in one vector and lets undo move only a cursor, so undone plies remain for redo
 * until the next recorded ply cuts them off. Passes do not count as moves, so replies and passes
 * go back and forward with the move before them. Finding the redo range leaves the cursor alone:
 * the caller replays the plies, then sets it to the end.
 */
#include "game/undo_history.h"

#include <algorithm>

UndoHistory gameHistory;

namespace {

bool IsMoveOf(const Ply& ply, std::int16_t side) { return ply.side == side && ply.pit >= 0; }

}  // namespace

void ClearUndoHistory(UndoHistory& history) {
  history.plies.clear();
  history.cursor = 0;
}

void RecordPly(UndoHistory& history, const Ply& ply) {
  history.plies.resize(std::min(history.cursor, history.plies.size()));
  history.plies.push_back(ply);
  history.cursor = history.plies.size();
}

StoneSnapshot CurrentStones() {
  StoneSnapshot snapshot;
  std::copy(std::begin(stones), std::end(stones), snapshot.begin());
  return snapshot;
}

void RestoreStones(const StoneSnapshot& snapshot) { std::copy(snapshot.begin(), snapshot.end(), std::begin(stones)); }

bool CanUndo(const UndoHistory& history, std::int16_t side) {
  const std::size_t end = std::min(history.cursor, history.plies.size());
  for (std::size_t i = end; i > 0; --i)
    if (IsMoveOf(history.plies[i - 1], side)) return true;
  return false;
}

bool CanRedo(const UndoHistory& history) { return history.cursor < history.plies.size(); }

const Ply* UndoMove(UndoHistory& history, std::int16_t side) {
  for (std::size_t i = std::min(history.cursor, history.plies.size()); i > 0; --i) {
    if (IsMoveOf(history.plies[i - 1], side)) {
      history.cursor = i - 1;
      // The pointer leads into the vector, so it goes stale once a ply is recorded or the history
      // cleared.
      return &history.plies[i - 1];
    }
  }
  return nullptr;
}

std::size_t RedoEnd(const UndoHistory& history, std::int16_t side) {
  std::size_t end = history.cursor;
  if (end >= history.plies.size()) return history.cursor;
  // With human, computer, human recorded and the cursor at 0, the end is 2.
  ++end;  // the ply at the cursor, whoever played it
  while (end < history.plies.size() && !IsMoveOf(history.plies[end], side)) ++end;
  return end;
}
