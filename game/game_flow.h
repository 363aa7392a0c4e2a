// The flow of the game: whose turn it is, the human's clicks and keys, the computer's turn, one
// pass over the pending events, the hover help and the window title.
#pragma once

#include <cstdint>

#include "shell/events.h"

// Program-wide game state (the board and the window are in game/game_state.h).
extern std::uint8_t english;            // 0 French, 1 English; asked at every start
extern std::uint8_t gameRequested;      // a game is being played, or its who-starts dialog is due
extern std::uint8_t matchMode;          // a nine-game match is under way
extern std::uint8_t abortGame;          // ends the current game at its next end test
extern std::uint8_t awaitingHumanMove;  // the human is to move
extern std::int16_t lastHoverPit;       // pit the hover help last described; -2 forces the next
extern std::uint8_t twoPlayers;         // new single games are for two players at one machine
extern std::uint8_t twoPlayerGame;      // the game in progress is one of two players
extern std::int16_t sideToPlay;         // whose clicks and keys play: 0 the bottom row, 1 the top (two players)

constexpr std::int16_t kForceHover = -2;
// Ticks a search may take before the computer's turn chimes.
constexpr std::uint32_t kLongSearchTicks = 600;
// The depth the hint searches at, whatever the level.
constexpr std::int16_t kHintDepth = 8;
// The character the event layer delivers for F1.
constexpr std::uint8_t kHelpKeyCharacter = 16;

// Plays a move of `side` (pit -1: a pass) on the live board with animation and records it in
// the game's undo history; false, with nothing recorded, when the move is illegal.
bool PlayRecordedMove(std::int16_t side, std::int16_t pit);
// The message box line for the computer's move from `move` (-1: it passes), before it is played.
void AnnounceComputerMove(std::int16_t move);
// A fresh board of four stones a pit, each pit filled with its sound.
void NewGame();
// One turn of each side. The human's waits in PollEvents until a click or the hint plays.
// A person's turn: side 0 the bottom row, side 1 the top row's player 2 in a game of two players.
void HumanTurn(std::int16_t side = 0);
void ComputerTurn();
// A mouse-down in the content of the main window (global coordinates).
void HandleClick(Point where);
// The human plays `pit` (0 to 5; any other value is not theirs), from a click or the keyboard:
// refused with the reason said and the refusal sound, or played.
void PlayHumanPit(std::int16_t pit);
// A key-down while the main window is in front.
void HandleKey(const EventRecord& event);
// One pass over the pending events.
void PollEvents();
// The help line for the pit under the mouse, when the messages are on.
void ShowHoverHelp();
// The hover text for `pit` (-1 none) into out (1024 bytes).
void BuildHoverText(std::int16_t pit, char* out, std::size_t size);
// The main window's title: the match's game and set, or whether a game is requested.
void UpdateTitle();
// Whether the program may close: asks alert 128 while a game is requested.
bool ConfirmQuit();

// One game once requested: the who-starts dialog, the turns, the end-of-game dialog and, in a
// match, the score. Returns false when the who-starts dialog was cancelled.
bool PlayRequestedGame();
// One pass of the main loop.
void MainLoopPass();
// The game's main routine after the toolbox is up: options, menus, then the loop for ever.
[[noreturn]] void RunGameLoop();
