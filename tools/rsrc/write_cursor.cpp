// 'CURS' (68 bytes): 16 rows of 16 data bits, 16 rows of 16 mask bits, hot spot (v, h).
//   image: |                    # 16 lines of 16 characters, or png: file.png (16 x 16)
//     ##..............
//     #o#.............
//     ...
//   hot_spot: [1, 1]            # [v, h], default [0, 0]
// Characters: '.' transparent, '#' black, 'o' white, 'x' inverted (data set, mask clear). In a PNG an
// alpha below 128 is transparent, else a pixel darker than middle gray is black and the rest white.
#include "tools/rsrc/png_image.h"
#include "tools/rsrc/writer_registry.h"

namespace {

constexpr int kSize = 16;

struct CursorBits {
  std::uint16_t data[kSize] = {};
  std::uint16_t mask[kSize] = {};
  void Set(int row, int column, bool dataBit, bool maskBit) {
    const std::uint16_t bit = std::uint16_t(0x8000u >> column);
    if (dataBit) data[row] |= bit;
    if (maskBit) mask[row] |= bit;
  }
};

void FromTextPicture(const YAML::Node& n, const WriterContext& ctx, CursorBits& bits) {
  if (!n.IsScalar()) ctx.Fail(n, "field 'image' must be a block of 16 lines of 16 characters");
  const std::string& text = n.Scalar();
  // A literal block ("image: |") starts on the line after its indicator, one row a line.
  const auto fail = [&](int row, const std::string& message) {
    if (text.find('\n') != std::string::npos) ctx.FailBelow(n, row + 1, message);
    ctx.Fail(n, message);
  };
  int row = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (row >= kSize) fail(row, "the cursor picture has more than 16 lines");
    if (line.size() != kSize)
      fail(row, "line " + std::to_string(row + 1) + " of the cursor picture has " + std::to_string(line.size()) +
                    " characters instead of 16");
    for (int column = 0; column < kSize; ++column) {
      switch (line[std::size_t(column)]) {
        case '.':
          break;
        case '#':
          bits.Set(row, column, true, true);
          break;
        case 'o':
          bits.Set(row, column, false, true);
          break;
        case 'x':
          bits.Set(row, column, true, false);
          break;
        default:
          fail(row, "line " + std::to_string(row + 1) + " of the cursor picture holds '" + line[std::size_t(column)] +
                        "' (use . # o x)");
      }
    }
    ++row;
  }
  if (row != kSize) ctx.Fail(n, "the cursor picture has " + std::to_string(row) + " lines instead of 16");
}

void FromPng(const YAML::Node& n, const WriterContext& ctx, CursorBits& bits) {
  const RgbaImage image = ReadPngImage(n, ctx);
  if (image.width != kSize || image.height != kSize)
    ctx.Fail(n, "a cursor image must be 16 x 16 pixels, not " + std::to_string(image.width) + " x " +
                    std::to_string(image.height));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const std::uint8_t* p = image.Pixel(x, y);
      if (p[3] < 128) continue;
      const int luminance = (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
      bits.Set(y, x, luminance < 128, true);
    }
  }
}

}  // namespace

Bytes WriteCursor(Fields& fields, const WriterContext& ctx) {
  CursorBits bits;
  const YAML::Node image = fields.Get("image");
  const YAML::Node png = fields.Get("png");
  if (image.IsDefined() == png.IsDefined()) ctx.Fail(fields.node(), "a cursor needs either 'image' or 'png'");
  if (image.IsDefined())
    FromTextPicture(image, ctx, bits);
  else
    FromPng(png, ctx, bits);
  int v = 0, h = 0;
  if (const YAML::Node hot = fields.Get("hot_spot"); hot.IsDefined()) {
    if (!hot.IsSequence() || hot.size() != 2) ctx.Fail(hot, "field 'hot_spot' must be [v, h]");
    v = int(ReadInteger(hot[0], ctx, -32768, 32767, FieldName("hot_spot")));
    h = int(ReadInteger(hot[1], ctx, -32768, 32767, FieldName("hot_spot")));
  }
  ByteWriter out;
  for (const std::uint16_t row : bits.data) out.U16(row);
  for (const std::uint16_t row : bits.mask) out.U16(row);
  out.S16(v);
  out.S16(h);
  return out.Take();
}
