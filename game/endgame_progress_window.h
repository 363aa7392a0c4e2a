// The window that shows the first build of the Grand Master's endgame tables: a line on what is
// being prepared, one saying the game goes on meanwhile, a progress bar with its percentage and a
// Cancel button. Modeless: the board under it keeps taking its clicks.
#pragma once

#include "shell/events.h"
#include "toolbox_ui/windows/window_record.h"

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
