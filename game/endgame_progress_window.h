// The window that shows the first build of the Grand Master's endgame tables: a line on what is
// being prepared, one saying the game goes on meanwhile, a progress bar with its percentage and a
// Cancel button. Modeless: the board under it keeps taking its clicks.
#pragma once

#include "shell/events.h"
#include "toolbox_ui/windows/window_record.h"

// Where the window's frame (`width` x `height`, title bar included) goes, in screen coordinates:
// off the game window where the screen has room for it (below it, else to its right), else in the
// screen's top right corner under the menu bar, over the board's top band and the top of the
// computer's row, which keeps the message box and the player's row in sight. `gameFrame` is the
// game window's frame and `messageBox` its message box on the screen; both empty when there is no
// game window.
Rect PlaceEndgameProgress(const Rect& screen, SInt16 menuBarBottom, const Rect& gameFrame, const Rect& messageBox,
                          SInt16 width, SInt16 height);

// Null while the window is closed.
extern WindowPtr endgameProgressWindow;

// Opens the window at 0 % (brings it in front when it is open).
void OpenEndgameProgress();
void CloseEndgameProgress();
// Shows `fraction` (0 to 1) of the build done; draws only when the whole percentage changes.
void SetEndgameProgress(double fraction);
// The window's update event.
void UpdateEndgameProgress();
// A mouse-down in the window's content (global coordinates): true when it pressed and released
// the Cancel button.
bool ClickEndgameProgress(const EventRecord& event);
