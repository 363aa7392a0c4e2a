// The port's text fields, their recording, and the bracket the managers put around their own text.
#include "graphics/font_slots.h"
#include "graphics/glyph_cache.h"
#include "graphics/grafport.h"
#include "graphics/picture.h"
#include "graphics/picture_recorder.h"
#include "graphics/text.h"
#include "graphics/text_gdi.h"

namespace {

// Pixels a style adds to each character that is not a space. The sum runs from -1 (condense alone)
// to 5 (bold, outline, shadow and extend), hence the signed type; bold with shadow gives 3.
constexpr SInt8 StyleExtra(int face) {
  return SInt8(((face & bold) ? 1 : 0) + ((face & outline) ? 1 : 0) + ((face & shadow) ? 2 : 0) -
               ((face & condense) ? 1 : 0) + ((face & extend) ? 1 : 0));
}

// Holds StyleExtra for each of the 128 face values, worked out at compile time so that measuring
// needs only a lookup.
struct StyleTable {
  SInt8 v[128];
  constexpr StyleTable() : v() {
    for (int i = 0; i < 128; ++i) v[i] = StyleExtra(i);
  }
};
constexpr StyleTable kStyleTable;

// Stands in as the current port when SaveTextState finds none. There is just one, so such brackets
// cannot be nested independently.
GrafPort measuringPort;

}  // namespace

// An array cannot be initialised from another array, so ROW spells out eight elements at a time:
// 16 rows make 128. The values are constants, ready before any start-up code runs.
const SInt8 styleExtraWidth[128] = {
#define ROW(n)                                                                                                        \
  kStyleTable.v[(n)], kStyleTable.v[(n) + 1], kStyleTable.v[(n) + 2], kStyleTable.v[(n) + 3], kStyleTable.v[(n) + 4], \
      kStyleTable.v[(n) + 5], kStyleTable.v[(n) + 6], kStyleTable.v[(n) + 7]
    ROW(0),  ROW(8),  ROW(16), ROW(24), ROW(32), ROW(40),  ROW(48),  ROW(56),
    ROW(64), ROW(72), ROW(80), ROW(88), ROW(96), ROW(104), ROW(112), ROW(120),
#undef ROW
};

// Clears the strikes, the GDI font selection and the glyph cache, then fills the function pointers
// through which the picture code reaches the text calls.
void InitFonts() {
  ForgetAllStrikes();
  nextStrikeSlot = 0;
  ForgetSelectedGDIFont();
  ResetGlyphCache();
  InstallFontReleaseHooks();
  pictureTextHooks.textFont = TextFont;
  pictureTextHooks.textSize = TextSize;
  pictureTextHooks.textFace = TextFace;
  pictureTextHooks.textMode = TextMode;
  pictureTextHooks.spaceExtra = SpaceExtra;
  pictureTextHooks.drawText = DrawText;
  pictureTextHooks.refreshFont = RefreshTextFont;
}

// Both font paths are dropped, the bitmap strike and the GDI selection, because the port's next
// font may use either.
void RefreshTextFont() {
  ForgetStrike(&currentStrike);
  ForgetSelectedGDIFont();
}

// Like the four setters after it, this changes the port and then records the same value; the last
// argument is the size of that value in bytes. Without a port nothing is set or recorded.
void TextFont(SInt16 font) {
  if (!thePort) return;
  thePort->txFont = font;
  RecordOpcode(kOpTextFont, &font, 2);
}

void TextSize(SInt16 size) {
  if (!thePort) return;
  thePort->txSize = size;
  RecordOpcode(kOpTextSize, &size, 2);
}

void TextFace(UInt8 face) {
  if (!thePort) return;
  thePort->txFace = face;
  RecordOpcode(kOpTextFace, &face, 1);
}

void TextMode(SInt16 mode) {
  if (!thePort) return;
  thePort->txMode = mode;
  RecordOpcode(kOpTextMode, &mode, 2);
}

void SpaceExtra(SInt32 extra) {
  if (!thePort) return;
  thePort->spExtra = extra;
  RecordOpcode(kOpSpaceExtra, &extra, 4);
}

void SaveTextState(TextState* out) {
  if (!out) return;
  *out = TextState{-1, -1, 0, 0, 0, nullptr, false};
  // With no current port there is nothing to save. A private one is opened, and the flag tells
  // RestoreTextState to close it instead of restoring fields.
  if (!thePort) {
    OpenPort(&measuringPort);
    out->privatePort = true;
    return;
  }
  out->txFont = thePort->txFont;
  out->txSize = thePort->txSize;
  out->txFace = thePort->txFace;
  out->txMode = thePort->txMode;
  out->spExtra = thePort->spExtra;
  // The picture is detached from the port until RestoreTextState, so text changes inside the
  // bracket do not find it there. Each save therefore needs its restore.
  out->picSave = thePort->picSave;
  thePort->picSave = nullptr;
}

void RestoreTextState(const TextState* in) {
  if (!in) return;
  if (in->privatePort) {
    // The private port is closed only if it is still current; thePort then returns to null, as it
    // was before the save.
    if (thePort == &measuringPort) {
      ClosePort(&measuringPort);
      thePort = nullptr;
    }
    return;
  }
  if (!thePort) return;
  // The picture goes back before the setters run, so their recording calls see it again. Only
  // fields that differ are set, which avoids recording values that did not change.
  thePort->picSave = in->picSave;
  if (thePort->txFont != in->txFont) TextFont(in->txFont);
  if (thePort->txSize != in->txSize) TextSize(in->txSize);
  if (thePort->txFace != in->txFace) TextFace(in->txFace);
  if (thePort->txMode != in->txMode) TextMode(in->txMode);
  if (thePort->spExtra != in->spExtra) SpaceExtra(in->spExtra);
}
