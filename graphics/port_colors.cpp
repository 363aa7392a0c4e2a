/*
 * Sets the port's two colours and then passes the change to the picture recorder. Without a port
 * nothing is set or recorded. The RGB setters change only the palette index and leave fgColor and
 * bkColor as they were.
 */
#include "graphics/port_colors.h"

#include "graphics/grafport.h"
#include "graphics/palette.h"
#include "graphics/picture_recorder.h"

SInt16 ClassicColorToIndex(SInt32 color) {
  // 205 gives band 6; the last band, 12, starts at 384.
  int band = SInt16(color) >> 5;
  if (band < 0 || band > 12) band = 1;  // outside the classic numbers: black
  return classicColorIndex[band];
}

void ForeColor(SInt32 color) {
  if (!thePort) return;
  thePort->fgColor = SInt16(color);
  thePort->fgIndex = ClassicColorToIndex(color);
  RecordOpcode(kOpFgColor, &color, 4);
}

void BackColor(SInt32 color) {
  if (!thePort) return;
  thePort->bkColor = SInt16(color);
  thePort->bkIndex = ClassicColorToIndex(color);
  RecordOpcode(kOpBkColor, &color, 4);
}

void RGBForeColor(const RGBColor* rgb) {
  if (!thePort) return;
  thePort->fgIndex = Color2Index(rgb);
  RecordOpcode(kOpRGBFgCol, rgb, 6);
}

void RGBBackColor(const RGBColor* rgb) {
  if (!thePort) return;
  thePort->bkIndex = Color2Index(rgb);
  RecordOpcode(kOpRGBBkCol, rgb, 6);
}

SInt32 GetDialogBackColor() { return 224; }
