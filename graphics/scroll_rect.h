// Moving the pixels of a rectangle of the current port.
#pragma once

#include "graphics/quickdraw_types.h"

// Moves the part of r that stays inside r by (dh, dv), clipped to the effective clip; the part
// the move uncovers becomes updateRgn (when given) and is erased with the background pattern.
void ScrollRect(const Rect* r, SInt16 dh, SInt16 dv, RgnHandle updateRgn);
