/*
 * Defines the shared board, all zero at start, and window pointer.
 */
#include "game/game_state.h"

Board liveBoard{};
WindowPtr mainWindow = nullptr;
