// Offscreen ports for the board: allocated records opened on a pixel buffer, and the plain copy of
// a rectangle between two ports.
#pragma once

#include "graphics/quickdraw_types.h"

// A port record (NewPtr) opened as a width x height offscreen port; null when either fails.
// The current port is left as it was.
GrafPtr NewOffscreen(SInt16 width, SInt16 height);
// Closes the port and frees its record; null is ignored.
void DisposeOffscreen(GrafPtr port);
// The rectangle of `source` to the same rectangle of `destination` (CopyBits, copy mode, no mask);
// nothing when it is empty. The current port is left as it was.
void CopyPortRect(GrafPtr source, GrafPtr destination, const Rect* r);
