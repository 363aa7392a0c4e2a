// The desktop: the desk pattern, or the desktop picture tiled from the screen's top-left.
#pragma once

#include "graphics/quickdraw_types.h"

// Paints the desktop inside rgn (global) in the Window Manager port.
void orva_peint_bureau(RgnHandle rgn);
// A new desktop picture: the cached image is dropped and the whole screen drawn again.
void orva_change_image_bureau(SInt16 pictureId);
// Drops the cached desktop image (the palette or the resources changed).
void orva_oublie_image_bureau();
// The screen was resized: rect (the new screen) is framed with its bottom one pixel lower, and
// the desktop picture's image is made when it is due, before the repaint that follows.
void orva_cadre_bureau(const Rect* screen);
