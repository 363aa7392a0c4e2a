// The move list: a window over the desktop beside the board with a one-column list of the game's
// moves, one numbered row a move, the current one selected and scrolled into view. In a finished
// game a click on a row shows that position on the board, read only, until the board is clicked
// or the window closes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/undo_history.h"
#include "shell/events.h"
#include "toolbox_ui/lists/list_manager.h"
#include "toolbox_ui/windows/window_record.h"

// Null while the list is closed.
extern WindowPtr moveListWindow;
// The window's list, for reading its rows; null while closed.
ListHandle MoveListHandle();

// The text of row `index` (0-based) of the history: "12. You: pit 5 (4 stones), captures 3" in the
// chosen language; pits counted from 1 in the mover's row.
std::string MoveListText(const UndoHistory& history, std::size_t index, bool twoPlayerNames);

void OpenMoveList();
void CloseMoveList();
void ToggleMoveList();
// Fills the list again from the game's history (after each move, undo, redo, new or opened game).
void RefreshMoveList();
// The window's update and a mouse-down in its content (global coordinates).
void UpdateMoveList();
void ClickMoveList(const EventRecord& event);
// Whether a past position of a finished game is on the board; and putting the empty board back.
bool ShowingPastPosition();
void EndPastPosition();
// The game on the board is over (its list may be browsed) or not.
void SetMoveListGameOver(bool over);
