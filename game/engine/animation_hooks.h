// The points at which an animated move hands over to the display. The rules call these only when a
// move is played with animation; the computer's search never animates. The stones' records (where
// each one lies and how it looks) are the display's: the rules only ask it which one to move next.
#pragma once

#include <cstdint>

#include "game/engine/board.h"

// The locations the hooks name besides pits 0-11: the stores of side 0 and side 1.
constexpr std::int16_t kStoneInStore0 = -2;
constexpr std::int16_t kStoneInStore1 = -1;

// Store location of a side's stones: -2 for side 0, -1 for side 1.
constexpr std::int16_t StoneStoreLocation(int side) { return side == 0 ? kStoneInStore0 : kStoneInStore1; }

class AnimationHooks {
 public:
  virtual ~AnimationHooks() = default;

  // The record of the stone that leaves `location` next (the display takes the lowest index there),
  // or -1 when it has none there; the rules then call ReportMissingStone.
  virtual std::int16_t FindStone(std::int16_t location) = 0;

  // The stones of `pit` are about to be lifted (its count is still on the board).
  virtual void LiftHook(std::int16_t side, Board& board, std::int16_t pit) = 0;
  // One stone, record `stone`, drops into `pit`. The hook must move the record and add 1 to board[pit].
  virtual void SowHook(Board& board, std::int16_t pit, std::int16_t stone) = 0;
  // One captured stone, record `stone`, goes to the store at `location` (-1 side 1, -2 side 0).
  // The hook must move the record and add 1 to that store.
  virtual void StoreHook(Board& board, std::int16_t location, std::int16_t stone) = 0;
  // All `count` stones of `pit` have gone to the mover's store.
  virtual void CaptureDoneHook(std::int16_t side, Board& board, std::int16_t pit, std::int16_t count) = 0;
  // The move is over; the hand goes back to rest.
  virtual void ParkHand() = 0;
  // Before a capture's stones go to the store: message 3 (side 1 captures) or 4 (side 0), with the count.
  virtual void ShowCaptureMessage(std::int16_t message, std::int16_t count) = 0;
  // No stone record was found at `location` where the count says there is a stone. The stone is then
  // counted without a record so that the move completes with the right counts.
  virtual void ReportMissingStone(std::int16_t location) = 0;
};

// Keeps the counts exactly as a move without animation would and draws nothing. It has no stone
// records, so it names record 0 for every stone. Installed until the display installs its own.
class NullAnimationHooks : public AnimationHooks {
 public:
  std::int16_t FindStone(std::int16_t) override { return 0; }
  void LiftHook(std::int16_t, Board&, std::int16_t) override {}
  void SowHook(Board& board, std::int16_t pit, std::int16_t) override;
  void StoreHook(Board& board, std::int16_t location, std::int16_t) override;
  void CaptureDoneHook(std::int16_t, Board&, std::int16_t, std::int16_t) override {}
  void ParkHand() override {}
  void ShowCaptureMessage(std::int16_t, std::int16_t) override {}
  void ReportMissingStone(std::int16_t) override {}
};

// The hooks animated moves call. Never null.
AnimationHooks& CurrentAnimationHooks();
// Installs the display's hooks; null puts the null implementation back.
void SetAnimationHooks(AnimationHooks* hooks);
