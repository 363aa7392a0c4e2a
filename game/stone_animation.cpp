/*
 * Turns the steps of an animated move into changes of the board, drawings and sounds. Lifting
 * zeroes a pit's count, and sowing and storing move one stone record at a time through
 * MoveStoneRecord, which also counts it. With an active hand, pits and stores are drawn in
 * cleanBuffer, copied to composeBuffer and shown together with the hand; otherwise they are drawn
 * straight into mainWindow.
 */
#include "game/stone_animation.h"

#include <cstdio>

#include "game/board_drawing.h"
#include "game/board_geometry.h"
#include "game/display_services.h"
#include "game/engine/random_range.h"
#include "game/game_sound.h"
#include "game/game_state.h"
#include "game/hand.h"
#include "game/message_box.h"
#include "game/offscreen_ports.h"
#include "game/stone_placement.h"
#include "game/stone_records.h"
#include "graphics/grafport.h"
#include "graphics/port_scope.h"

namespace {

BoardAnimationHooks boardHooks;

// The pit redrawn in cleanBuffer and brought into composeBuffer and the window with the hand.
void ShowPitWithHand(const Board& board, std::int16_t pit) {
  DrawPit(cleanBuffer, board, pit);
  Rect r;
  PitRect(pit, &r);
  CopyPortRect(cleanBuffer, composeBuffer, &r);
  DrawHand(&r);
}

}  // namespace

std::int16_t BoardAnimationHooks::FindStone(std::int16_t location) { return FirstStoneAt(location); }

void BoardAnimationHooks::LiftHook(std::int16_t side, Board& board, std::int16_t pit) {
  // Read before the pit is zeroed, because the sound depends on how many stones were lifted.
  const int n = board[pit];
  if (!HandActive()) BringHand(std::uint8_t(side));
  board[pit] = 0;
  // Asked again because BringHand can leave the hand inactive, for instance when its buffers
  // cannot be created.
  if (HandActive()) {
    MoveHandToPit(pit);
    ShowPitWithHand(board, pit);
  } else {
    DrawPit(mainWindow, board, pit);
  }
  PlaySound(n > 1 ? kSoundLiftMany : kSoundLiftOne);
}

void BoardAnimationHooks::SowHook(Board& board, std::int16_t pit, std::int16_t stone) {
  const std::int16_t moved = MoveStoneRecord(board, pit, stone);
  // The count already includes this stone, so 2 or more means that the pit was not empty before
  // the drop.
  const bool ontoStones = board[pit] > 1;
  if (HandActive()) {
    MoveHandToPit(pit);
    PlaySound(ontoStones ? RandomRange(20, 23) : RandomRange(10, 13));
    ShowPitWithHand(board, pit);
    return;
  }
  if (mainWindow) {
    PortScope scope(mainWindow);
    DrawStoneRecord(moved);
  }
  PlaySound(ontoStones ? RandomRange(20, 23) : kSoundDropEmpty);
}

void BoardAnimationHooks::StoreHook(Board& board, std::int16_t location, std::int16_t stone) {
  // Nothing is drawn here; CaptureDoneHook shows all the captured stones at once.
  MoveStoneRecord(board, location, stone);
}

void BoardAnimationHooks::CaptureDoneHook(std::int16_t side, Board& board, std::int16_t pit, std::int16_t count) {
  const bool withHand = HandActive();
  if (withHand) MoveHandToPit(pit);
  PlaySound(kSoundLiftMany);
  const std::int16_t location = StoneStoreLocation(side);
  // The store already counts the captured stones: 4 after a capture of 2 gives 2, its count before
  // the capture.
  const std::int16_t previous = std::int16_t(board[StoreIndex(side == 0 ? 0 : 1)] - count);
  if (withHand) {
    DrawStonesAt(cleanBuffer, location, previous);
    ShowPitWithHand(board, pit);
    Rect store;
    StoreRect(side, board, &store);
    CopyPortRect(cleanBuffer, composeBuffer, &store);
    DrawHand(&store);
  } else {
    DrawPit(mainWindow, board, pit);
    DrawStonesAt(mainWindow, location, previous);
  }
  PlaySound(kSoundCapturedArrive);
}

// The leading :: reaches the hand's own function; without it this method would call itself
// forever.
void BoardAnimationHooks::ParkHand() { ::ParkHand(); }

void BoardAnimationHooks::ShowCaptureMessage(std::int16_t message, std::int16_t count) {
  const char* format = TheGameDisplayServices().gameString(message);
  if (format) ShowMessage(format, int(count));
}

void BoardAnimationHooks::ReportMissingStone(std::int16_t location) {
  char text[80];
  std::snprintf(text, sizeof text, "Impossible de trouver une pierre de la case %d", int(location));
  TheGameDisplayServices().alertMessage(text);
}

void InstallBoardAnimation() { SetAnimationHooks(&boardHooks); }
