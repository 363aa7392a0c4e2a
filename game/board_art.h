// The game's pictures and colour icons from TOLKA.RSR. Icons are loaded on first use and kept for
// the run; a missing resource draws nothing.
#pragma once

#include <cstdint>

#include "graphics/picture.h"
#include "graphics/quickdraw_types.h"

constexpr std::int16_t kPitPicture = 0;
constexpr std::int16_t kLeftEndPicture = 1;
constexpr std::int16_t kRightEndPicture = 2;
constexpr std::int16_t kTableTilePicture = 100;
constexpr std::int16_t kFrontStripPicture = 101;
constexpr std::int16_t kBorderTilePicture = 102;
constexpr std::int16_t kNamePlatePicture = 134;
constexpr std::int16_t kShadowIcon = 128;

// PICT id drawn into r of the current port (released afterwards); false when it is missing.
bool DrawPictureResource(std::int16_t id, const Rect* r);
// A picture's frame as stored (resource pictures big-endian, recordings native); false when the
// handle is too short to hold one.
bool PictureFrame(PicHandle pic, Rect* frame);
// PICT id's frame moved to the origin; false when it is missing.
bool PictureSize(std::int16_t id, SInt16* width, SInt16* height);

// The stone of look 0 to 7 at (h, v) - (h + 32, v + 32), and its shadow moved by (-4, +4).
void PlotStone(std::int16_t look, SInt16 h, SInt16 v);
void PlotStoneShadow(SInt16 h, SInt16 v);
