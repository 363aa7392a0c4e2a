/*
 * Turns menu choices into changes of the shared game state and keeps the menus showing it.
 * DoMenuCommand splits the result into menu and item, passes the item to GameCommand or
 * OptionsCommand, then refreshes the menus even when the command was refused. Games are not run
 * from here: the commands set abortGame, gameRequested, matchMode and rules for the game code to
 * act on. Alerts, dialogs, saving and exit go through the uiServices table, whose entries can be
 * replaced by way of TheGameUiServices.
 */
#include "game/commands.h"

#include <cstdlib>

#include "game/engine/options.h"
#include "game/engine/search.h"
#include "game/game_endgame_table.h"
#include "game/game_flow.h"
#include "game/hand.h"
#include "game/help.h"
#include "game/match.h"
#include "game/message_box.h"
#include "game/messages.h"
#include "game/move_list_window.h"
#include "game/preferences.h"
#include "game/saved_game_commands.h"
#include "game/undo_commands.h"
#include "toolbox_ui/dialogs/alert.h"
#include "toolbox_ui/menus/menu_manager.h"

namespace {

GameUiServices DefaultUiServices() {
  GameUiServices s{};
  s.alert = [](std::int16_t id) { return std::int16_t(Alert(id, nullptr)); };
  s.chooseFirstPlayer = ChooseFirstPlayer;
  s.showEndOfGame = ShowEndOfGame;
  s.showScoreSheet = ShowScoreSheet;
  s.exitProgram = [](int code) { std::exit(code); };
  // The text goes in as an argument, not as the format, so a percent sign in it is shown as it
  // stands.
  s.alertText = [](const char* text) { AlertMessage("%s", text); };
  s.saveGame = SaveGameCommand;
  s.openGame = OpenGameCommand;
  s.showStatistics = ShowStatistics;
  return s;
}

GameUiServices uiServices = DefaultUiServices();

}  // namespace

// With no game requested there is nothing to abandon, so the answer is yes without an alert.
// Callers must ask before changing any state, because a refusal has to leave the game as it was.
bool MayAbandonGame() {
  if (!gameRequested) return true;
  const std::int16_t answer = uiServices.alert(InLanguage(kAbandonGameAlert));
  // Save… abandons the game once it is saved; a cancelled or failed save keeps it going.
  if (answer == kAbandonSaveItem) return uiServices.saveGame();
  return answer == 1;
}

namespace {

void GameCommand(std::int16_t item) {
  switch (item) {
    case kItemStandardRules:
    case kItemRelayRules: {
      // The item number less one is the rules value, 0 for standard and 1 for relay, so these two
      // items must keep their places in the menu.
      const std::int16_t chosen = std::int16_t(item - 1);
      // Picking the rules already in force ends here, before the player is asked anything.
      if (rules == chosen || !MayAbandonGame()) return;
      abortGame = 1;
      matchMode = 0;
      gameRequested = 0;
      rules = chosen;
      FollowEndgameSettings();
      break;
    }
    case kItemNewGame:
      if (!MayAbandonGame()) return;
      // abortGame together with gameRequested at 1 asks for a fresh game; changing the rules or
      // stopping a match sets gameRequested to 0 and leaves none requested.
      abortGame = 1;
      matchMode = 0;
      gameRequested = 1;
      break;
    case kItemNewMatch:
      if (!MayAbandonGame()) return;
      abortGame = 1;
      ResetMatch();
      gameRequested = 1;
      matchMode = 1;
      twoPlayers = 0;
      break;
    case kItemStopMatch:
      // Asks through its own alert instead of MayAbandonGame, so the branch that saves the game
      // first is not taken.
      if (!matchMode || uiServices.alert(InLanguage(kStopMatchAlert)) != 1) return;
      abortGame = 1;
      matchMode = 0;
      gameRequested = 0;
      break;
    case kItemScoreSheet:
      uiServices.showScoreSheet();
      break;
    case kItemQuit:
      if (!MayAbandonGame()) return;
      CloseHelp();
      // A table being built is stopped here, before the program's exit, which must not wait on threads.
      ResetEndgameTables();
      // A replaced exitProgram may return; the command then ends like the others and the menus are
      // refreshed.
      uiServices.exitProgram(0);
      break;
    case kItemUndoMove:
      UndoHumanMove();
      break;
    case kItemRedoMove:
      RedoHumanMove();
      break;
    case kItemSaveGame:
      uiServices.saveGame();
      break;
    case kItemOpenGame:
      uiServices.openGame();
      break;
    case kItemStatistics:
      uiServices.showStatistics();
      break;
    case kItemMoveList:
      ToggleMoveList();
      break;
    case kItemTwoPlayers:
      // The next game is played the other way; the one in progress is abandoned first.
      if (matchMode || !MayAbandonGame()) return;
      if (gameRequested) {
        abortGame = 1;
        gameRequested = 0;
      }
      twoPlayers = twoPlayers ? 0 : 1;
      break;
    default:
      break;
  }
}

// Any nonzero value becomes 0, so the flag holds 0 or 1 afterwards.
void Toggle(std::uint8_t& flag) { flag = flag ? 0 : 1; }

void OptionsCommand(std::int16_t item) {
  switch (item) {
    case kItemShowCounts:
      Toggle(showCounts);
      break;
    case kItemShowLanding:
      Toggle(showLanding);
      break;
    case kItemSound:
      Toggle(soundOn);
      break;
    case kItemHand:
      Toggle(handOn);
      ParkHand();  // a hand waiting over the board goes at once
      break;
    case kItemMessages:
      Toggle(messagesOn);
      break;
    default:
      if (item >= kItemFirstLevel && item < kItemFirstLevel + kLevelCount) {
        levelIndex = std::int16_t(item - kItemFirstLevel);
        // Choosing a level overrides the messages setting: on for the first level, off for the
        // others, until the player toggles it again.
        messagesOn = levelIndex == 0 ? 1 : 0;
        FollowEndgameSettings();
      }
      break;
  }
  InvalidateMessageBox();
  lastHoverPit = kForceHover;
}

}  // namespace

GameUiServices& TheGameUiServices() { return uiServices; }
void ResetGameUiServices() { uiServices = DefaultUiServices(); }

void DoMenuCommand(std::int32_t menuResult) {
  // The high word is the menu and the low word the item: 0x00030005 is menu 3, item 5.
  const std::int16_t menu = std::int16_t(menuResult >> 16);
  const std::int16_t item = std::int16_t(menuResult & 0xFFFF);
  switch (menu) {
    case kAppleMenu:
      // Items from 3 on would be desk accessories; the layer has none to open.
      if (item == 1)
        uiServices.alert(InLanguage(kAboutAlert));
      else if (item == 2)
        OpenHelp();
      break;
    case kGameMenu:
      GameCommand(item);
      break;
    case kOptionsMenu:
      OptionsCommand(item);
      break;
    default:
      break;
  }
  HiliteMenu(0);
  // Comes after the command's changes and before DrawMenuBar, so the bar is drawn from the new
  // state.
  UpdateMenus();
  DrawMenuBar();
}

// Also sets searchDepth from the level, even when neither menu exists, so it must run after each
// change of levelIndex.
void UpdateMenus() {
  if (MenuHandle options = GetMHandle(kOptionsMenu)) {
    CheckItem(options, kItemShowCounts, showCounts != 0);
    CheckItem(options, kItemShowLanding, showLanding != 0);
    CheckItem(options, kItemSound, soundOn != 0);
    CheckItem(options, kItemHand, handOn != 0);
    CheckItem(options, kItemMessages, messagesOn != 0);
    for (std::int16_t level = 0; level < kLevelCount; ++level)
      CheckItem(options, std::int16_t(kItemFirstLevel + level), levelIndex == level);
  }
  // The Expert level times its own search; the fixed depth stays as the last level set it.
  if (levelIndex >= 0 && levelIndex < kExpertLevel) searchDepth = kLevelDepths[levelIndex];
  if (MenuHandle game = GetMHandle(kGameMenu)) {
    CheckItem(game, kItemStandardRules, rules == 0);
    CheckItem(game, kItemRelayRules, rules == 1);
    if (matchMode) {
      DisableItem(game, kItemNewGame);
      DisableItem(game, kItemNewMatch);
      EnableItem(game, kItemStopMatch);
    } else {
      EnableItem(game, kItemNewGame);
      EnableItem(game, kItemNewMatch);
      DisableItem(game, kItemStopMatch);
    }
    if (UndoAvailable())
      EnableItem(game, kItemUndoMove);
    else
      DisableItem(game, kItemUndoMove);
    if (RedoAvailable())
      EnableItem(game, kItemRedoMove);
    else
      DisableItem(game, kItemRedoMove);
    if (SaveAvailable())
      EnableItem(game, kItemSaveGame);
    else
      DisableItem(game, kItemSaveGame);
    CheckItem(game, kItemMoveList, moveListWindow != nullptr);
    // Matches are played against the computer.
    CheckItem(game, kItemTwoPlayers, twoPlayers != 0 && !matchMode);
    if (matchMode)
      DisableItem(game, kItemTwoPlayers);
    else
      EnableItem(game, kItemTwoPlayers);
  }
}
