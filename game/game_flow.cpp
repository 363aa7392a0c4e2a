/*
 * Runs a game from its request to its result, with the state shared in a few globals. MainLoopPass
 * starts a requested game, and PlayRequestedGame then alternates the turns until the game is over
 * or abortGame is set. A person's turn waits by calling PollEvents over and over; the click and
 * key handlers reached from there play the move and clear awaitingHumanMove, which ends the wait.
 * Moves of either side go through PlayRecordedMove, so the board, the undo history and the move
 * list stay in step.
 */
#include "game/game_flow.h"

#include <cstdio>
#include <cstring>

#include "game/board_drawing.h"
#include "game/board_geometry.h"
#include "game/commands.h"
#include "game/computer_move.h"
#include "game/display_services.h"
#include "game/endgame_progress_window.h"
#include "game/engine/game_over.h"
#include "game/engine/move_legality.h"
#include "game/engine/moves.h"
#include "game/engine/options.h"
#include "game/engine/random_range.h"
#include "game/engine/search.h"
#include "game/game_endgame_table.h"
#include "game/game_sound.h"
#include "game/game_state.h"
#include "game/hand.h"
#include "game/help.h"
#include "game/hover_marks.h"
#include "game/keyboard_play.h"
#include "game/match.h"
#include "game/message_box.h"
#include "game/messages.h"
#include "game/move_list_window.h"
#include "game/preferences.h"
#include "game/saved_game_commands.h"
#include "game/statistics.h"
#include "game/stone_placement.h"
#include "game/stone_records.h"
#include "game/undo_history.h"
#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "memory_resources/random/random.h"
#include "platform/ticks.h"
#include "shell/cursors.h"
#include "shell/idle_wait.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/windows/window_manager.h"

std::uint8_t english = 0;
std::uint8_t gameRequested = 0;
std::uint8_t matchMode = 0;
std::uint8_t abortGame = 0;
std::uint8_t awaitingHumanMove = 0;
std::int16_t lastHoverPit = kForceHover;
std::uint8_t twoPlayers = 0;
std::uint8_t twoPlayerGame = 0;
std::int16_t sideToPlay = 0;

namespace {

constexpr std::int16_t kWatchCursor = 4;

// When the cursor cannot be had, the pointer keeps its present shape.
void ShowWatch() {
  if (CursHandle watch = GetCursor(kWatchCursor); watch != nullptr && *watch != nullptr) SetCursor(*watch);
}
void ShowArrow() { SetCursor(&arrow); }

// Saves the current port and makes the main window current for the scope.
struct MainWindowPort : PortScope {
  MainWindowPort() : PortScope(mainWindow) {}
};

}  // namespace

// The ply starts with the same board as before and after, so a pass, which skips both PlayMove
// calls, is recorded as a ply that changed nothing.
bool PlayRecordedMove(std::int16_t side, std::int16_t pit) {
  Ply ply{side, pit, liveBoard, liveBoard, CurrentStones(), {}};
  // The move is tried on a copy first: an illegal one returns here with the live board, the focus
  // mark and the history untouched.
  Board trial = liveBoard;
  if (pit >= 0 && !PlayMove(side, trial, pit, false)) return false;
  // The focus mark stays off the board while the move is sown and the reply is played.
  if (side == 0 || twoPlayerGame) SuspendKeyboardFocus();
  if (pit >= 0 && !PlayMove(side, liveBoard, pit, true)) return false;
  // The capture is the growth of the bottom store over this move: from 10 to 14 records 4, and a
  // pass records 0. Games of two players are left out of this count.
  if (side == 0 && !twoPlayerGame) RecordCapture(std::uint32_t(liveBoard[kStoreOfSide0] - ply.before[kStoreOfSide0]));
  ply.after = liveBoard;
  ply.stonesAfter = CurrentStones();
  RecordPly(gameHistory, ply);
  RefreshMoveList();
  return true;
}

// The stone count is read from the live board, so this must run before the move is sown and the
// pit emptied. Moves number the top row from 0, and that row begins at cell 6: move 2 reads cell 8
// and is announced as pit 3.
void AnnounceComputerMove(std::int16_t move) {
  if (move < 0 || move >= 6) {
    ShowGameMessage(kMsgComputerPasses);
    return;
  }
  const int count = liveBoard[6 + move];
  if (count > 1)
    ShowGameMessage(kMsgComputerPlaysMany, 2, count, move + 1);
  else
    ShowGameMessage(kMsgComputerPlaysOne, 1, move + 1);
}

// The history is cleared before the move list is refreshed, so the list cannot show the last
// game's plies. The board is drawn empty first, then each pit is filled and drawn in turn.
void NewGame() {
  MainWindowPort port;
  abortGame = 0;
  ClearUndoHistory(gameHistory);
  SetMoveListGameOver(false);
  EndPastPosition();
  RefreshMoveList();
  ClearBoard(liveBoard);
  RedrawBoard();
  for (std::int16_t pit = 0; pit < kPitCount; ++pit) {
    liveBoard[pit] = 4;
    // Each pit takes four numbers of its own, so none is used twice: pit 0 has 0 to 3, pit 2 has 8
    // to 11.
    for (std::int16_t k = 0; k < 4; ++k) SetStoneLocation(liveBoard, pit, std::int16_t(4 * pit + k));
    DrawPit(mainWindow, liveBoard, pit);
    PlaySound(std::int16_t(kSoundFillPit + RandomRange(0, 3)));
  }
  UpdateTitle();
}

void HumanTurn(std::int16_t side) {
  ShowArrow();
  sideToPlay = side;
  awaitingHumanMove = 1;
  ResumeKeyboardFocus();
  // Under the relay rules a pit needs two stones to be played. With no such pit the turn is passed
  // at once, since no click could be accepted and the wait below would not end by a move.
  if (rules != 0) {
    bool canMove = false;
    const std::size_t first = side == 0 ? 0 : 6;
    for (std::size_t pit = first; pit < first + 6; ++pit) canMove = canMove || liveBoard[pit] >= 2;
    if (!canMove) {
      awaitingHumanMove = 0;
      PlayRecordedMove(side, -1);
      return;
    }
  }
  if (twoPlayerGame) ShowGameMessage(side == 0 ? kMsgPlayer1Turn : kMsgPlayer2Turn);
  BringHand(std::uint8_t(side));
  // A refused click leaves awaitingHumanMove set and the wait goes on; abortGame ends it without a
  // move.
  while (awaitingHumanMove && !abortGame) {
    ShowHoverHelp();
    PollEvents();
  }
}

// The order matters: the search chooses on the live board, the announcement reads the pit while it
// is still full, and then the move is played. A result outside 0 to 5 is played as a pass.
void ComputerTurn() {
  ShowWatch();
  ShowGameMessage(kMsgComputerThinks);
  BringHand(1);
  const std::int16_t move = ComputerMove(1, liveBoard);
  if (searchTickSource() - searchStartTicks > kLongSearchTicks) PlaySound(kSoundLongSearch);
  AnnounceComputerMove(move);
  if (move >= 0 && move < 6) {
    if (!PlayRecordedMove(1, move)) AlertMessage("%s", kCannotPlayText);
  } else {
    PlayRecordedMove(1, -1);
  }
  // The computer's messages have replaced the hover line, so it must be written again even if the
  // mouse has not left its pit.
  lastHoverPit = kForceHover;
}

void HandleClick(Point where) {
  // A past position of a finished game goes at a click on the board.
  EndPastPosition();
  if (!gameRequested || !awaitingHumanMove) return;
  // GlobalToLocal converts for the current port, so the main window's must be set before the call.
  MainWindowPort port;
  GlobalToLocal(&where);
  PlayHumanPit(HitTestPit(where));
}

// The tests run from the simplest reason to the rules: not this side's pit, empty pit, illegal
// move. A refusal leaves the turn open. PlayRecordedMove wants the pit's place in its own row,
// hence the subtraction of 6 for the top side: cell 8 becomes 2.
void PlayHumanPit(std::int16_t pit) {
  if (!gameRequested || !awaitingHumanMove) return;
  MainWindowPort port;
  EraseHoverMarks();
  const std::int16_t side = sideToPlay;
  if (pit < 0 || pit >= kPitCount || SideOfPit(pit) != side) {
    ShowGameMessage(side == 0 ? kMsgNotYourPit : kMsgNotYourPitTop);
    PlaySound(kSoundRefused);
  } else if (liveBoard[pit] == 0) {
    ShowGameMessage(kMsgEmptyPit);
    PlaySound(kSoundRefused);
  } else if (PlayRecordedMove(side, std::int16_t(pit - 6 * side))) {
    ShowGameMessage(kMsgMoveAccepted);
    awaitingHumanMove = 0;
  } else {
    // Say which rule refused it: the relay rules want two stones, the standard ones a move that
    // reaches the computer's side whenever one can.
    ShowGameMessage(rules != 0 ? kMsgRelayRefused : kMsgIllegalPit);
    PlaySound(kSoundRefused);
  }
}

// Earlier cases win: a command key goes to the menus, then comes help, then the keyboard play
// keys, and the space bar is looked at last.
void HandleKey(const EventRecord& event) {
  const std::uint8_t character = std::uint8_t(event.message & 0xFF);
  if (event.modifiers & cmdKey) {
    UpdateMenus();
    DoMenuCommand(MenuKey(SInt16(character)));
    return;
  }
  if (character == kHelpKeyCharacter) {
    OpenHelp();
    return;
  }
  if (HandlePlayKey(event)) return;
  // The hint plays the move it finds for the side to move, not merely shows it, and so ends the
  // turn. If the move stays at -1, the player is still to move.
  if (character == ' ' && awaitingHumanMove) {
    ShowWatch();
    ShowGameMessage(kMsgHintThinks);
    // The depth is shared with the computer's own search, so it is put back once the hint is done;
    // otherwise the computer would go on at the hint's depth.
    const std::int16_t savedDepth = searchDepth;
    searchDepth = kHintDepth;
    std::int16_t move = -1;
    Search(sideToPlay, liveBoard, move, 0);
    if (move >= 0) {
      if (!PlayRecordedMove(sideToPlay, move)) AlertMessage("%s", kCannotPlayText);
      awaitingHumanMove = 0;
      EraseHoverMarks();
    }
    searchDepth = savedDepth;
  }
}

void PollEvents() {
  Random();  // the random sequence then depends on how long the player takes
  UpdateHoverMarks();
  WindowPtr front = FrontWindow();
  EventRecord event;
  // Stays false when the queue was empty, the one case in which the pass ends by waiting.
  bool any = false;
  while (GetNextEvent(everyEvent, &event)) {
    any = true;
    switch (event.what) {
      case mouseDown: {
        WindowPtr window = nullptr;
        const SInt16 part = FindWindow(event.where, &window);
        switch (part) {
          case inMenuBar:
            UpdateMenus();  // Undo and Redo follow the game between commands
            DoMenuCommand(MenuSelect(event.where));
            break;
          case inSysWindow:
            SystemClick(&event, window);
            break;
          case inContent: {
            // The board takes its clicks in front, and under the move list, which stays in front like
            // a palette.
            // The endgame tables' progress window stays in front the same way while the game goes on.
            const bool underList = front == moveListWindow && moveListWindow != nullptr;
            const bool underProgress = front == endgameProgressWindow && endgameProgressWindow != nullptr;
            const bool inFront = window == FrontWindow() && front == mainWindow;
            if (window == mainWindow && (underList || underProgress || inFront))
              HandleClick(event.where);
            else if (window == endgameProgressWindow && endgameProgressWindow != nullptr) {
              if (ClickEndgameProgress(event)) CancelEndgameBuild();
            } else if (window != FrontWindow())
              SelectWindow(window);
            else if (window == moveListWindow && moveListWindow != nullptr)
              ClickMoveList(event);
            break;
          }
          case inDrag:
            SelectWindow(window);
            DragWindow(window, event.where, &screenBits.bounds);
            break;
          case inGoAway:
            if (TrackGoAway(window, event.where) && window == moveListWindow && moveListWindow != nullptr) {
              CloseMoveList();
              UpdateMenus();
            } else if (window == endgameProgressWindow && endgameProgressWindow != nullptr &&
                       TrackGoAway(window, event.where)) {
              CancelEndgameBuild();
            }
            break;
          case inZoomIn:
          case inZoomOut:
            TrackBox(window, event.where, part);
            break;
          default:
            break;
        }
        break;
      }
      case keyDown:
        if (front == mainWindow || (front == moveListWindow && moveListWindow != nullptr) ||
            (front == endgameProgressWindow && endgameProgressWindow != nullptr))
          HandleKey(event);
        break;
      case updateEvt: {
        // Every update is answered, so that a window's pending update cannot come back for ever;
        // only the main window has anything of the game's to draw.
        WindowPtr window = reinterpret_cast<WindowPtr>(event.message);
        if (window == nullptr) break;
        // Drawing goes to the window being updated, and the former port comes back at the end of
        // the case.
        PortScope scope(window);
        BeginUpdate(window);
        if (window == mainWindow) {
          // Forces the help line to be written again after the redraw, even with the mouse at
          // rest.
          lastHoverPit = kForceHover;
          RedrawBoard();
        } else if (window == moveListWindow && moveListWindow != nullptr) {
          UpdateMoveList();
        } else if (window == endgameProgressWindow && endgameProgressWindow != nullptr) {
          UpdateEndgameProgress();
        }
        EndUpdate(window);
        break;
      }
      default:
        break;
    }
    // An event can close or reorder windows, as Cancel does with the progress window, so the front
    // window is read again before the next event is tested against it.
    front = FrontWindow();
  }
  SystemTask();
  // Comes after the event loop because it may close the progress window, which `front` could still
  // point to while events are handled.
  PollEndgameTable();
  // Waiting for the player: give the processor back until the next tick or the player's next
  // message, whichever comes first.
  if (!any) orva_attente_message(1);
}

void BuildHoverText(std::int16_t pit, char* out, std::size_t size) {
  // Without room for the terminator, even the empty string below would be written past the end.
  if (size == 0) return;
  out[0] = '\0';
  // Appends what fits and cuts the rest, keeping one byte for the terminator: with 300 characters
  // in a buffer of 1024, 723 more can go in.
  auto append = [&](const char* text) { std::strncat(out, text, size - 1 - std::strlen(out)); };
  if (!gameRequested) {
    append(GetGameString(kMsgHoverNoGame));
  } else if (pit < 0 || pit >= kPitCount) {
    append(GetGameString(kMsgHoverOffPits));
  } else if (pit < 6 && twoPlayerGame && sideToPlay == 1) {
    char text[512];
    FormatGameText(text, sizeof text, GetGameString(kMsgHoverPlayer1Pit), 1, liveBoard[pit]);
    append(text);
  } else if (pit < 6) {
    append(GetGameString(kMsgHoverHumanPit));
    // The first case that fits wins, and "falls short" is what remains. An empty pit is tested
    // before the reach; a pit that reaches the other side gets the lap text from 12 stones up, so
    // 11 still gives the plain one.
    std::int16_t k = kMsgHoverShort;
    // An empty pit has no stones to fall short: say it is empty.
    if (liveBoard[pit] == 0)
      k = kMsgHoverEmpty;
    else if (ReachesOpponent(liveBoard, pit))
      k = liveBoard[pit] > 11 ? kMsgHoverReachesLap : kMsgHoverReaches;
    else if (SideCannotReachOpponent(liveBoard, 0))
      k = kMsgHoverNoPitReaches;
    append(GetGameString(k));
  } else {
    char text[512];
    FormatGameText(text, sizeof text, GetGameString(twoPlayerGame ? kMsgHoverPlayer2Pit : kMsgHoverComputerPit), 1,
                   liveBoard[pit]);
    append(text);
  }
}

void ShowHoverHelp() {
  if (!messagesOn || mainWindow == nullptr) return;
  Point mouse{0, 0};
  {
    MainWindowPort port;
    TheGameDisplayServices().getMouse(&mouse);
  }
  const std::int16_t pit = HitTestPit(HoverPoint(mouse));
  // The line is written only when the pit changes, so a game message stays readable until the
  // mouse moves to another pit.
  if (pit == lastHoverPit) return;
  lastHoverPit = pit;
  char text[1024];
  BuildHoverText(pit, text, sizeof text);
  MainWindowPort port;
  // The text goes in as an argument, so a percent sign in it is not taken for a format.
  ShowMessage("%s", text);
}

void UpdateTitle() {
  if (mainWindow == nullptr) return;
  char title[512];
  // A match outranks the other titles. Its counters start at 0: gameInSet 0 and currentSet 1 read
  // as game 1 of set 2.
  if (matchMode)
    FormatGameText(title, sizeof title, GetGameString(kMsgTitleMatch), 2, matchRecord.gameInSet + 1,
                   matchRecord.currentSet + 1);
  else if (gameRequested && twoPlayerGame)
    FormatGameText(title, sizeof title, GetGameString(kMsgTitleTwoPlayers));
  else
    FormatGameText(title, sizeof title, GetGameString(gameRequested ? kMsgTitleGame : kMsgTitleIdle));
  SetWTitle(mainWindow, title);
}

// A refusal changes nothing. Once agreed, a running table build is stopped and its window closed
// before the program goes on to exit.
bool ConfirmQuit() {
  if (!MayAbandonGame()) return false;
  CloseHelp();
  ResetEndgameTables();
  return true;
}

bool PlayRequestedGame() {
  bool humanFirst = false;
  bool humanToMove = false;
  SavedGame saved;
  sideToPlay = 0;
  twoPlayerGame = 0;
  if (TakeRequestedSavedGame(&saved)) {
    // An opened game: its plies go on the board at once and it goes on from there.
    NewGame();
    // NewGame has to come first, since it clears the history and the board that the saved plies go
    // on. The result says whether the bottom side moves next.
    humanToMove = ResumeSavedGame(saved);
    PollEvents();
    ShowGameMessage(kMsgGameOpened);
  } else {
    // Settled once at the start, so a later change of twoPlayers leaves the game in progress
    // alone. A match is never a game of two players.
    twoPlayerGame = twoPlayers && !matchMode ? 1 : 0;
    // The title names what the who-starts dialog is about to begin, not the game just ended.
    UpdateTitle();
    // Cancelling returns before NewGame, with the request still set; MainLoopPass clears it.
    if (!TheGameUiServices().chooseFirstPlayer(&humanFirst)) return false;
    NewGame();
    gameHumanFirst = humanFirst;
    PollEvents();
    ShowGameMessage(humanFirst ? kMsgHumanFirst : kMsgComputerFirst);
    humanToMove = humanFirst;
  }
  std::uint8_t winner = kNoWinner;
  std::int16_t rest0 = 0, rest1 = 0;
  // The end test runs before every turn, the first included, as an opened game may already be
  // over. In a game of two players, humanToMove means the bottom row's turn.
  while (!CheckGameOver(liveBoard, winner, rest0, rest1) && !abortGame) {
    if (humanToMove)
      HumanTurn(0);
    else if (twoPlayerGame)
      HumanTurn(1);
    else
      ComputerTurn();
    humanToMove = !humanToMove;
  }
  ShowArrow();
  ClearKeyboardFocus();
  SetMoveListGameOver(!abortGame);
  // An abandoned game shows no result and counts neither in the statistics nor in the match.
  if (!abortGame) {
    // The last stones went to the stores by count; show them there before the result.
    if (CollectStoneRecords(liveBoard) > 0) RedrawBoard();
    PlaySound(winner == 1 ? kSoundComputerWins : kSoundHumanWins);
    if (!twoPlayerGame) RecordGameResult(rules, levelIndex, winner);
    TheGameUiServices().showEndOfGame(rest0, rest1);
    // A true result ends the match. It counts as won only with strictly more match points than the
    // other player, so equal points do not count.
    if (matchMode && RecordMatchGame(liveBoard[kStoreOfSide0], liveBoard[kStoreOfSide1])) {
      matchMode = 0;
      if (matchRecord.players[0].matchPoints > matchRecord.players[1].matchPoints) RecordMatchWon();
    }
  }
  // A match still under way requests its next game, which the next pass of the main loop begins.
  if (matchMode) gameRequested = 1;
  UpdateTitle();
  // The end of a match gives the Game menu back its single-game items.
  UpdateMenus();
  if (!gameRequested) {
    lastHoverPit = kForceHover;
    ClearBoard(liveBoard);
    RedrawBoard();
  }
  return true;
}

void MainLoopPass() {
  ShowArrow();
  // Without clearing the request, a cancelled dialog would open again on the next pass. Cancelling
  // gives up the match as well.
  if (gameRequested && !PlayRequestedGame()) {
    gameRequested = 0;
    matchMode = 0;
    ClearBoard(liveBoard);
    RedrawBoard();
    UpdateMenus();
    UpdateTitle();
  }
  ShowHoverHelp();
  PollEvents();
}

void RunGameLoop() {
  for (;;) MainLoopPass();
}
