// Putting a finished text image (palette indexes, 10 transparent) into the current port.
#pragma once

#include "graphics/quickdraw_types.h"

// Text images larger than this are not made (a huge txSize would otherwise ask for gigabytes).
constexpr SInt32 kMostTextPixels = 1 << 22;

// left, top: local coordinates of the image's top-left pixel. Clipped to the effective clip,
// inside one drawing operation; index 10 is never written.
void DrawTextPixels(const UInt8* image, int width, int height, int left, int top);
