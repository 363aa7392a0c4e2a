// The 8-bit image of one bitmap-font glyph (0 where it has ink, 10 elsewhere) at the requested
// size, scaled from the strike when the strike has another size, and the styles applied to it.
#pragma once

#include "graphics/font_strike.h"

// Value scaled from the loaded to the requested size, rounded to nearest.
inline int ScaleRounded(int value, int requested, int loaded) {
  return requested == loaded || loaded == 0 ? value : (value * requested + loaded / 2) / loaded;
}

// The glyph's box at the requested size: the strike's columns and fRectHeight, each scaled to
// (value * requested) / loaded + 1 when the sizes differ.
void GlyphBox(const FontStrike& strike, const StrikeGlyph& glyph, int requestedSize, int* width, int* height);

// Writes the unstyled image (width * height bytes, rows without padding) of the glyph.
void RenderGlyphImage(const FontStrike& strike, const StrikeGlyph& glyph, UInt8* image, int width, int height);

// The styles bold, italic, underline, outline and shadow applied to an image.
struct StyledGlyph {
  UInt8* image;  // NewPtr block, or null when no style applies or the work image failed
  int width;
  int height;
  int dx;  // added to the glyph's left (-1 with underline)
  int dy;  // added to its top (-T)
};
// image: w * h with 10 where there is no ink; ascent: rows from the image's top down to the
// baseline; advance: the glyph's advance width. Returns false (and out->image null) when no style
// of face & 0x1F applies or memory is short.
bool StyleGlyphImage(const UInt8* image, int w, int h, int ascent, int advance, UInt8 face, UInt8 fgIndex,
                     UInt8 bkIndex, StyledGlyph* out);
