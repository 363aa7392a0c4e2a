// The display's side of an animated move: the hooks the rules call while a real move is played,
// drawing the lifting, sowing and capturing with or without the hand, each step with its sound.
#pragma once

#include "game/engine/animation_hooks.h"

class BoardAnimationHooks : public AnimationHooks {
 public:
  std::int16_t FindStone(std::int16_t location) override;
  void LiftHook(std::int16_t side, Board& board, std::int16_t pit) override;
  void SowHook(Board& board, std::int16_t pit, std::int16_t stone) override;
  void StoreHook(Board& board, std::int16_t location, std::int16_t stone) override;
  void CaptureDoneHook(std::int16_t side, Board& board, std::int16_t pit, std::int16_t count) override;
  void ParkHand() override;
  void ShowCaptureMessage(std::int16_t message, std::int16_t count) override;
  void ReportMissingStone(std::int16_t location) override;
};

// Makes the rules' animated moves draw on the board (SetAnimationHooks with the display's hooks).
void InstallBoardAnimation();
