// The layer's palette display: every entry of the screen colour table as an 8 x 8 square, the
// squares covering the screen and moving by one colour at each pass until a click. Reached by
// Ctrl+Shift+click where the layer's settings menu opens (shell/toolbox_connection.h).
#pragma once

#include "memory_resources/toolbox_types.h"

void PaletteDisplay();

constexpr SInt16 kPaletteSquareSize = 8;

// One pass in the current port: squares row by row from (0, 0) over the screen's size, the first
// in the colour after `start`, each next square in the next entry of the table, wrapping.
void orva_passe_palette(SInt16 start);
