// Playing with the keyboard: a focus mark over one of the human's pits, moved by the arrows and
// Tab, played by Return or Enter. The hover marks and the hover help follow the focus until the
// mouse moves, so the keyboard and the mouse can be mixed.
#pragma once

#include <cstdint>

#include "graphics/quickdraw_types.h"
#include "shell/events.h"

// Characters the hosts deliver for the keys used here.
constexpr std::uint8_t kLeftArrowCharacter = 28;
constexpr std::uint8_t kRightArrowCharacter = 29;
constexpr std::uint8_t kTabCharacter = 9;
constexpr std::uint8_t kReturnCharacter = 13;
constexpr std::uint8_t kEnterCharacter = 3;
constexpr std::uint8_t kEscapeCharacter = 27;

// The column (0 the leftmost to 5) of the mover's row that has the keyboard focus, or -1: pit 0 to 5
// for the bottom row, 11 to 6 for the top row's player 2 in a game of two players.
extern std::int16_t keyboardFocusPit;

// The pit the next focus key moves to from `from` (-1 none yet): the arrows step to the neighbour
// and stop at the ends; Tab (Shift+Tab backwards) goes round the pits that may be played, and
// stays put when none may. `playable` tells which of the six pits may be played.
std::int16_t NextFocusPit(std::int16_t from, std::uint8_t key, bool backwards, const bool playable[6]);

// A key of the human's turn: true when it was one of the keyboard play keys and was handled.
bool HandlePlayKey(const EventRecord& event);
// Forgets the focus and takes its mark off the board (the mouse moved, or the game ended).
void ClearKeyboardFocus();
// The point the hover marks and help describe: the focused pit's centre while the keyboard has the
// focus and the mouse has not moved since; otherwise the mouse. A moved mouse clears the focus.
Point HoverPoint(Point mouse);
// Hides the mark while a move is played and the computer replies; shows it again for the next turn.
void SuspendKeyboardFocus();
void ResumeKeyboardFocus();
// The mark, drawn by the board's drawing into port clipped as it is, when it is shown.
void DrawKeyboardFocus(GrafPtr port);
