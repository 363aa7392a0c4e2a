// The bitmap-font glyph pipeline as the drawing code runs it, open to the printing code, the
// benchmark and the font fuzzer.
#pragma once

#include "graphics/font_strike.h"

struct GlyphImage {
  UInt8* pixels;  // the shared scratch image (valid until the next glyph), 0 ink, 10 none; null when empty
  int width;
  int height;
};

// The unstyled image of ch at requestedSize: found in glyphCache or built (and offered to it)
// when useCache. False when memory is short or the image would be unreasonably large.
bool BuildGlyphImage(const FontStrike& strike, UInt8 ch, SInt16 requestedSize, bool useCache, GlyphImage* out);
// One byte at the pen of the current port in currentStrike (loaded by the caller).
void DrawGlyph(UInt8 ch);
