// The player's commands: the three menus and their check marks, and the game's dialogs and alerts
// (who starts, end of game), reached through one table so that tests can answer them.
#pragma once

#include <cstdint>

#include "game/engine/levels.h"

// Menus, by their numbers inside the menu records (the same in both languages).
constexpr std::int16_t kAppleMenu = 128;
constexpr std::int16_t kGameMenu = 129;
constexpr std::int16_t kOptionsMenu = 130;
constexpr std::int16_t kMenuBar = 128;

enum GameMenuItem : std::int16_t {
  kItemStandardRules = 1,
  kItemRelayRules = 2,
  kItemNewGame = 4,
  kItemNewMatch = 5,
  kItemStopMatch = 6,
  kItemScoreSheet = 7,
  kItemQuit = 9,
  kItemUndoMove = 11,
  kItemRedoMove = 12,
  kItemSaveGame = 14,
  kItemOpenGame = 15,
  kItemStatistics = 17,
  kItemTwoPlayers = 19,
  kItemMoveList = 21,
};
enum OptionsMenuItem : std::int16_t {
  kItemShowCounts = 1,
  kItemShowLanding = 2,
  kItemSound = 4,
  kItemHand = 5,
  kItemMessages = 6,
  kItemFirstLevel = 8,  // 8 to 12: levels 0 to 4 (kLevelCount of them)
};

// Alerts and dialogs (French numbers; InLanguage gives the English twin).
constexpr std::int16_t kAbandonGameAlert = 128;  // 1 abandon, 2 keep playing, 4 save, then abandon
constexpr std::int16_t kAbandonSaveItem = 4;
constexpr std::int16_t kStopMatchAlert = 132;
constexpr std::int16_t kLanguageAlert = 133;  // one template for both languages
constexpr std::int16_t kAboutAlert = 1000;
constexpr std::int16_t kWhoStartsDialog = 2003;
constexpr std::int16_t kEndOfGameDialog = 2002;

struct GameUiServices {
  // Alert(id, no filter): the item that answered. id is already in the chosen language.
  std::int16_t (*alert)(std::int16_t id);
  bool (*chooseFirstPlayer)(bool* humanFirst);
  void (*showEndOfGame)(std::int16_t rest0, std::int16_t rest1);
  void (*showScoreSheet)();
  // Ends the program with an exit code (std::exit: the exit routines write the options).
  void (*exitProgram)(int code);
  // The message alert with one finished text. Default: AlertMessage.
  void (*alertText)(const char* text);
  // Save game… (true when saved) and Open game…, through the file dialogs.
  bool (*saveGame)();
  void (*openGame)();
  void (*showStatistics)();
};
GameUiServices& TheGameUiServices();
// Puts the real dialogs, alerts and exit back.
void ResetGameUiServices();

// True when no game is in progress, or the player agrees to abandon it (alert 128; its Save…
// button saves first and abandons only a game that was saved).
bool MayAbandonGame();
// Carries out a menu command: menu number in the high word, item in the low word.
void DoMenuCommand(std::int32_t menuResult);
// Check marks and enabled items of the Game and Options menus, and searchDepth from levelIndex.
void UpdateMenus();

// The who-starts dialog: false when cancelled or missing; the draw decides humanFirst.
bool ChooseFirstPlayer(bool* humanFirst);
// The draw itself: RandomRange(0, 10000) above 5000 lets the human start.
bool DrawHumanFirst();
// The statistics dialog (its Reset button zeros them).
void ShowStatistics();
// The end-of-game dialog for the final board on screen and the stones each side collected.
void ShowEndOfGame(std::int16_t rest0, std::int16_t rest1);
// What the end-of-game dialog shows: items 2 to 7 (human captured, left, total; computer the
// same) and the title message.
struct EndOfGameCounts {
  std::int16_t counts[6];
  std::int16_t titleMessage;
};
EndOfGameCounts EndOfGameFor(std::int16_t store0, std::int16_t store1, std::int16_t rest0, std::int16_t rest1);
