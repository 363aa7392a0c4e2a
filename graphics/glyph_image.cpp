#include "graphics/glyph_image.h"

#include <cstring>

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

// Enlarged one-bit text: each destination pixel looks at the source pixel and its three
// neighbours in the quadrant its fractional position falls in.
UInt8 SmoothedPixel(const GlyphBits& bits, UInt32 px, UInt32 py) {
  const int ix = int(px >> 16);
  const int iy = int(py >> 16);
  UInt32 fx = px & 0xFFFF;
  UInt32 fy = py & 0xFFFF;
  const int hx = fx < 0x8000 ? ix - 1 : ix + 1;
  const int vy = fy < 0x8000 ? iy - 1 : iy + 1;
  if (fx >= 0x8000) fx = 0xFFFF - fx;
  if (fy >= 0x8000) fy = 0xFFFF - fy;
  const int code = (bits.Ink(ix, iy) ? 1 : 0) | (bits.Ink(ix, vy) ? 2 : 0) | (bits.Ink(hx, iy) ? 4 : 0) |
                   (bits.Ink(hx, vy) ? 8 : 0);
  switch (code) {
    case 1: return fx + fy >= 0x8000 ? kInk : kTransparentIndex;
    case 3: case 5: case 7: case 9: case 11: case 13: case 15: return kInk;
    case 6: case 14: return fx + fy < 0x8000 ? kInk : kTransparentIndex;
    default: return kTransparentIndex;
  }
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
  if (sw == dw && sh == dh) {
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) image[y * dw + x] = bits.Ink(x, y) ? kInk : kTransparentIndex;
    return;
  }
  if (sw <= 0 || sh <= 0) {
    std::memset(image, kTransparentIndex, std::size_t(dw) * std::size_t(dh));
    return;
  }
  if (dw > sw || dh > sh) {
    const UInt32 sx = (UInt32(sw) << 16) / UInt32(dw);
    const UInt32 sy = (UInt32(sh) << 16) / UInt32(dh);
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) image[y * dw + x] = SmoothedPixel(bits, UInt32(x) * sx, UInt32(y) * sy);
    return;
  }
  // Shrinking: every source pixel lands somewhere and ink, the lower index, wins.
  std::memset(image, kTransparentIndex, std::size_t(dw) * std::size_t(dh));
  const UInt32 stepX = (UInt32(dw) << 16) / UInt32(sw);
  const UInt32 stepY = (UInt32(dh) << 16) / UInt32(sh);
  for (int y = 0; y < sh; ++y) {
    const int ty = int((UInt32(y) * stepY) >> 16);
    for (int x = 0; x < sw; ++x) {
      const int tx = int((UInt32(x) * stepX) >> 16);
      UInt8& d = image[ty * dw + tx];
      d = UInt8(d & (bits.Ink(x, y) ? kInk : kTransparentIndex));
    }
  }
}
