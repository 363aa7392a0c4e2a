// One-bit icons from text pictures ('#' black, '.' white): 'ICON' (32 x 32) and 'SICN' (a list of
// 16 x 16 icons).
//
//   - type: ICON
//     id: 1
//     image: |            # 32 lines of 32 characters, or png: file.png (32 x 32)
//       ....##....
//   - type: SICN
//     id: -15744
//     images:             # each a 16-line picture or {png: file.png} (16 x 16)
//       - {png: file.png}
//       - |
//         ................
// In a PNG a pixel is black when its alpha is at least 128 and it is darker than middle gray.
#include <string>

#include "tools/rsrc/png_image.h"
#include "tools/rsrc/writer_registry.h"

namespace {

// size x size bits, rows of size / 8 bytes.
void AppendBits(ByteWriter& out, const YAML::Node& n, const WriterContext& ctx, int size) {
  std::vector<std::uint8_t> bits(std::size_t(size / 8) * std::size_t(size), 0);
  if (n.IsMap()) {
    Fields f(n, ctx, "icon image");
    const YAML::Node png = f.Require("png");
    f.Finish();
    const RgbaImage image = ReadPngImage(png, ctx);
    if (image.width != size || image.height != size)
      ctx.Fail(png, "the icon image must be " + std::to_string(size) + " x " + std::to_string(size) + " pixels");
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const std::uint8_t* p = image.Pixel(x, y);
        if (p[3] >= 128 && (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000 < 128)
          bits[std::size_t(y) * std::size_t(size / 8) + std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x & 7));
      }
  } else {
    if (!n.IsScalar()) ctx.Fail(n, "an icon image is a text picture or {png: file}");
    const std::string& text = n.Scalar();
    int row = 0;
    std::size_t start = 0;
    const auto fail = [&](const std::string& message) {
      if (text.find('\n') != std::string::npos) ctx.FailBelow(n, row + 1, message);
      ctx.Fail(n, message);
    };
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      start = end + 1;
      if (row >= size) fail("the icon picture has more than " + std::to_string(size) + " lines");
      if (int(line.size()) != size)
        fail("line " + std::to_string(row + 1) + " of the icon picture has " + std::to_string(line.size()) +
             " characters instead of " + std::to_string(size));
      for (int x = 0; x < size; ++x) {
        const char c = line[std::size_t(x)];
        if (c == '#')
          bits[std::size_t(row) * std::size_t(size / 8) + std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x & 7));
        else if (c != '.')
          fail("line " + std::to_string(row + 1) + " of the icon picture holds '" + c + "' (use . #)");
      }
      ++row;
    }
    if (row != size)
      ctx.Fail(n, "the icon picture has " + std::to_string(row) + " lines instead of " + std::to_string(size));
  }
  out.bytes().insert(out.bytes().end(), bits.begin(), bits.end());
}

}  // namespace

Bytes WriteIcon(Fields& fields, const WriterContext& ctx) {
  const YAML::Node image = fields.Get("image");
  const YAML::Node png = fields.Get("png");
  if (image.IsDefined() == png.IsDefined()) ctx.Fail(fields.node(), "an icon needs either 'image' or 'png'");
  ByteWriter out;
  if (image.IsDefined()) {
    AppendBits(out, image, ctx, 32);
  } else {
    YAML::Node wrapped;
    wrapped["png"] = png;
    AppendBits(out, wrapped, ctx, 32);
  }
  return out.Take();
}

Bytes WriteSmallIcons(Fields& fields, const WriterContext& ctx) {
  const YAML::Node images = fields.Require("images");
  if (!images.IsSequence() || images.size() == 0) ctx.Fail(images, "field 'images' must list at least one icon");
  ByteWriter out;
  for (const YAML::Node& n : images) AppendBits(out, n, ctx, 16);
  return out.Take();
}
