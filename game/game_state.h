// The board on screen and the game's window: program-wide, shared by the display, the animation
// and the game flow.
#pragma once

#include "game/engine/board.h"
#include "toolbox_ui/windows/window_record.h"

// The board the player sees; the stone records of game/stone_records.h stay in step with it.
extern Board liveBoard;
// The game window (content 640 x 400); null until the game opens it.
extern WindowPtr mainWindow;
