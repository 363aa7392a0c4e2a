// The hand that carries the stones: its sprite (a picture drawn through a mask picture), the two
// buffers it is composed in, its glide towards a point, and its withdrawal.
#pragma once

#include <cstdint>

#include "graphics/quickdraw_types.h"

struct HandSprite {
  Rect frame;     // the picture's frame moved to the origin
  GrafPtr image;  // offscreen port holding the picture; null while the hand is inactive
  GrafPtr mask;   // offscreen port holding the mask picture (white where transparent)
};

extern HandSprite handSprite;
extern Rect handRect;             // where the hand is drawn, window coordinates
extern std::int16_t handOffsetH;  // the hand's centre relative to the point it aims at
extern std::int16_t handOffsetV;
extern std::uint8_t handSide;     // whose hand is shown
extern GrafPtr cleanBuffer;       // the board without the hand, 640 x 400
extern GrafPtr composeBuffer;     // the board with the hand, copied to the window piece by piece
extern std::int16_t minHandStep;  // 0 until measured, then 4 to 32 for the run

// Pictures of the hands and their masks.
constexpr std::int16_t kComputerHandPicture = 128;
constexpr std::int16_t kComputerHandMask = 129;
constexpr std::int16_t kHumanHandPicture = 130;
constexpr std::int16_t kHumanHandMask = 131;

// The time one glide step is given on the screen: one frame of a 60 Hz display (see MoveHandTo).
constexpr std::uint64_t kHandStepMicroseconds = 16667;

inline bool HandActive() { return handSprite.image != nullptr; }

// With handOn: makes the buffers, draws the board into them, loads side's hand above (side 1) or
// below (side 0) the pits, measures the machine on the first hand of the run, and shows the hand.
// Leaves the hand inactive when handOn is clear, there is no game window, memory is short (with
// the message alert) or the pictures are missing.
void BringHand(std::uint8_t side);
// Glides the hand until it aims at (h, v); nothing while the hand is inactive.
void MoveHandTo(SInt16 h, SInt16 v);
// The hand aimed at the centre of a pit.
void MoveHandToPit(std::int16_t pit);
// Draws the hand at handRect into composeBuffer and copies the union of oldRect (may be null) and
// handRect to the window, never above v = 32 or below v = 318.
void DrawHand(const Rect* oldRect);
// The hand at handRect drawn into port (window coordinates) within the band DrawHand keeps to;
// nothing while it is inactive. A full redraw puts a waiting hand back with it.
void DrawHandInto(GrafPtr port);
// Withdraws the hand off the board, wipes it from the window and frees the buffers and the sprite.
void ParkHand();

// Only the copy count of the first hand's measurement: 184 div count, kept between 4 and 32.
std::int16_t HandStepForCopyCount(std::int32_t copies);
