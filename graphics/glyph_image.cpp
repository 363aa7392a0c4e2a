#include "graphics/glyph_image.h"

#include <cstring>

#include "graphics/bit_transfer.h"
#include "graphics/palette.h"

namespace {

constexpr UInt8 kInk = 0;

// Ink at strike column (x) and row (y) of the glyph, outside the glyph's columns counting as none.
struct GlyphBits {
  const FontStrike& strike;
  const StrikeGlyph& glyph;
  bool Ink(int x, int y) const {
    if (x < 0 || y < 0 || x >= glyph.columns || y >= strike.fRectHeight) return false;
    return StrikeBit(strike, glyph.bitStart + x, y) != 0;
  }
};

UInt8 FetchGlyphBit(const void* context, SInt32 x, SInt32 y) {
  return static_cast<const GlyphBits*>(context)->Ink(int(x), int(y)) ? kInk : kTransparentIndex;
}

}  // namespace

void GlyphBox(const FontStrike& strike, const StrikeGlyph& glyph, int requestedSize, int* width, int* height) {
  int w = glyph.columns;
  int h = strike.fRectHeight;
  if (requestedSize != strike.loadedSize && strike.loadedSize > 0) {
    w = (w * requestedSize) / strike.loadedSize + 1;
    h = (h * requestedSize) / strike.loadedSize + 1;
  }
  *width = w;
  *height = h;
}

void RenderGlyphImage(const FontStrike& strike, const StrikeGlyph& glyph, UInt8* image, int dw, int dh) {
  const GlyphBits bits{strike, glyph};
  const int sw = glyph.columns;
  const int sh = strike.fRectHeight;
  if (dw <= 0 || dh <= 0) return;
  if (sw <= 0 || sh <= 0) {
    std::memset(image, kTransparentIndex, std::size_t(dw) * std::size_t(dh));
    return;
  }
  // The strike as a one-bit source of the transfer code's image builder, which scales it.
  MobSource source;
  source.fetch = FetchGlyphBit;
  source.fetchContext = &bits;
  source.depth = 1;
  source.smoothOneBit = true;
  const Rect from{0, 0, SInt16(sh), SInt16(sw)};
  FABRIQUE_MOB(&from, SInt16(dw), SInt16(dh), source, image);
}
