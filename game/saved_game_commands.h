// Save game… and Open game…: the game on the board written through SFPutFile to the saved-games
// folder, and a saved game chosen through SFGetFile checked, then replayed onto the board in place
// of the game in progress. A refused file leaves the game in progress as it was.
#pragma once

#include <string>

#include "game/saved_game.h"

// Who moved first in the game on the board (set when a game starts).
extern bool gameHumanFirst;

// The folder the dialogs start in: the host's documents folder of the game ($XDG_DATA_HOME/tolka/games
// on Linux, Documents\Tolka on Windows), made by the host when missing. Empty when the host has
// none; the dialogs then start in the current folder.
std::string SavedGamesFolder();
// The game on the board as a saved game (the plies not undone, the match state).
SavedGame CurrentSavedGame();
// Whether there is a game to save: one is being played and the human is to move.
bool SaveAvailable();
// Asks for a file and saves; false when cancelled or failed (a failure says why in the alert).
bool SaveGameCommand();
// Writes the game to a path (atomically): empty on success, else the reason.
std::string SaveGameTo(const std::string& path);
// Asks for a file; a good one replaces the game in progress (after the abandon question) at the
// next turn of the main loop; a bad one gives the alert with its reason.
void OpenGameCommand();
// Reads and checks a file: kNone and the game, or the reason. Files that cannot be read are kDamaged
// with `unreadable` set.
SavedGameError LoadSavedGameFile(const std::string& path, SavedGame* game, bool* unreadable);
// The text of a refusal in the chosen language.
const char* SavedGameErrorText(SavedGameError error, bool unreadable);
// Makes `game` the one the main loop starts next instead of asking who starts.
void RequestSavedGame(const SavedGame& game);
// The game the main loop is to resume, taken once; false when there is none.
bool TakeRequestedSavedGame(SavedGame* game);
// Puts the plies of `game` on the live board (no animation) with the undo history, the rules, the
// level and the match state; true when it is the human's turn.
bool ResumeSavedGame(const SavedGame& game);
