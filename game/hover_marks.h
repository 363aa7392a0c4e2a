// The two marks that follow the mouse over the board: the count box (the stones under the mouse)
// and the landing mark (the pit where a move from there would end). Both are drawn straight into
// the game window and erased by redrawing the board under them.
#pragma once

#include "graphics/quickdraw_types.h"

// Empty when nothing is shown.
extern Rect countBox;
extern Rect landingMark;

// One pass: nothing unless the mouse moved since the last one; otherwise the old marks go and the
// new ones are drawn as showCounts and showLanding ask.
void UpdateHoverMarks();
// Redraws the board under each mark that is shown and forgets it.
void EraseHoverMarks();
// Makes the next UpdateHoverMarks draw even when the mouse has not moved.
void ForgetHoverPosition();
