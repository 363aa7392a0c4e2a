// 'cicn', a colour icon, from a PNG with alpha: the mask is set where alpha >= 128, the colour
// pixels are layer palette indexes (8 bits; index 10 where the mask is clear), the one-bit icon
// is black where a masked pixel is darker than middle gray.
//
//   - {type: cicn, id: 0, png: stone.png}
#include "tools/rsrc/pixel_map_header.h"
#include "tools/rsrc/write_pict_image.h"
#include "tools/rsrc/writer_registry.h"

#include "graphics/palette.h"

namespace {

void AppendBitMapHeader(ByteWriter& out, int rowBytes, int width, int height) {
  out.U32(0);  // baseAddr
  out.U16(unsigned(rowBytes));
  AppendRect(out, TemplateRect{0, 0, std::int16_t(height), std::int16_t(width)});
}

}  // namespace

Bytes WriteColorIcon(Fields& fields, const WriterContext& ctx) {
  const YAML::Node png = fields.Require("png");
  const IndexedImage image = ReadIndexedPng(png, ctx);
  if (image.width > 256 || image.height > 256) ctx.Fail(png, "a colour icon is at most 256 x 256 pixels");
  const int w = image.width, h = image.height;
  const int pixRowBytes = (w + 1) & ~1;
  const int bitRowBytes = ((w + 15) / 16) * 2;
  ByteWriter out;
  out.U32(0);  // iconPMap: baseAddr, then the pixel map's fields
  AppendIndexedPixMapFields(out, pixRowBytes, w, h);
  AppendBitMapHeader(out, bitRowBytes, w, h);  // iconMask
  AppendBitMapHeader(out, bitRowBytes, w, h);  // iconBMap
  out.U32(0);                                  // iconData
  std::vector<std::uint8_t> mask(std::size_t(bitRowBytes) * h), bits(std::size_t(bitRowBytes) * h);
  EnsureLayerPalette();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
      if (!image.alpha[i]) continue;
      const std::uint8_t bit = std::uint8_t(0x80 >> (x & 7));
      mask[std::size_t(y) * bitRowBytes + std::size_t(x >> 3)] |= bit;
      const PaletteEntry& e = layerPalette[image.pixels[i]];
      if ((299 * e.red + 587 * e.green + 114 * e.blue) / 1000 < 128)
        bits[std::size_t(y) * bitRowBytes + std::size_t(x >> 3)] |= bit;
    }
  }
  out.bytes().insert(out.bytes().end(), mask.begin(), mask.end());
  out.bytes().insert(out.bytes().end(), bits.begin(), bits.end());
  AppendColorTable(out, UsedIndexes(image));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < pixRowBytes; ++x) out.U8(x < w ? image.At(x, y) : kTransparentIndex);
  }
  return out.Take();
}
