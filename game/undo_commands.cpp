#include "game/undo_commands.h"

#include "game/board_drawing.h"
#include "game/engine/moves.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/hand.h"
#include "game/hover_marks.h"
#include "game/keyboard_play.h"
#include "game/messages.h"
#include "game/move_list_window.h"
#include "game/undo_history.h"
#include "graphics/port_scope.h"

namespace {

// Two players take back nothing: each move was the other's to answer.
bool MayChangeHistory() {
  return gameRequested && !matchMode && !twoPlayerGame && !abortGame && awaitingHumanMove && sideToPlay == 0;
}

}  // namespace

bool UndoAvailable() { return MayChangeHistory() && CanUndo(gameHistory); }
bool RedoAvailable() { return MayChangeHistory() && CanRedo(gameHistory); }

void UndoHumanMove() {
  if (!UndoAvailable() || mainWindow == nullptr) return;
  const Ply* ply = UndoMove(gameHistory);
  if (ply == nullptr) return;
  PortScope port(mainWindow);
  EraseHoverMarks();
  ParkHand();
  liveBoard = ply->before;
  RestoreStones(ply->stonesBefore);
  RedrawBoard();
  BringHand(0);
  RefreshMoveList();
  // The message stays until the mouse points elsewhere: the hover help is not forced over it.
  ShowGameMessage(kMsgMoveUndone);
  ForgetHoverPosition();
}

void RedoHumanMove() {
  if (!RedoAvailable() || mainWindow == nullptr) return;
  const std::size_t end = RedoEnd(gameHistory);
  PortScope port(mainWindow);
  EraseHoverMarks();
  ParkHand();
  SuspendKeyboardFocus();
  bool announced = false;
  for (std::size_t i = gameHistory.cursor; i < end; ++i) {
    const Ply& ply = gameHistory.plies[i];
    if (ply.side == 1) {
      AnnounceComputerMove(ply.pit);
      announced = true;
    }
    // The position was reached before, so the move is legal; a failure would mean a broken
    // history, and the recorded position below puts the board right in any case.
    if (ply.pit < 0) continue;
    BringHand(std::uint8_t(ply.side));
    PlayMove(ply.side, liveBoard, ply.pit, true);
  }
  const Ply& last = gameHistory.plies[end - 1];
  gameHistory.cursor = end;
  // The hand sowed the stones at new random places; settle them where they were when played.
  liveBoard = last.after;
  RestoreStones(last.stonesAfter);
  ResumeKeyboardFocus();
  RedrawBoard();
  BringHand(0);
  RefreshMoveList();
  if (!announced) ShowGameMessage(kMsgMoveRedone);
  ForgetHoverPosition();
  lastHoverPit = kForceHover;
}
