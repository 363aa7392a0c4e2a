// One-bit icons and pattern lists from resources.
#pragma once

#include "graphics/quickdraw_types.h"

Handle GetIcon(SInt16 id);  // GetResource('ICON', id)
// Draws the 32 x 32 one-bit icon scaled into r: one-bits in the foreground colour, zero-bits in
// the background colour, clipped like every drawing. An icon shorter than 128 bytes draws nothing.
void PlotIcon(const Rect* r, Handle icon);
// The index-th (from 1) pattern of 'PAT#' resource id; out is left alone when the resource is
// missing, too short for its count, or index is out of range.
void GetIndPattern(Pattern* out, SInt16 id, SInt16 index);
