// The current port's two colours: classic colour numbers and RGB colours, both turned into the
// palette indexes (fgIndex, bkIndex) that the pixel routines use.
#pragma once

#include "graphics/quickdraw_types.h"

void ForeColor(SInt32 color);
void BackColor(SInt32 color);
void RGBForeColor(const RGBColor* rgb);
void RGBBackColor(const RGBColor* rgb);
SInt32 GetDialogBackColor();
// classicColorIndex[color >> 5]; numbers outside the table give black.
SInt16 ClassicColorToIndex(SInt32 color);
