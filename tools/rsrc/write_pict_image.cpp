/*
 * Turns a PNG into palette indexes with on/off alpha, and writes the colour table and packed rows
 * for such an image. UsedIndexes collects the indexes that AppendColorTable takes, and that asks
 * LayerIndexColor for a colour per index; PackBitsRow stands apart and works on plain bytes. The
 * colour matcher depends on shared palette globals, so ReadIndexedPng and LayerIndexColor both
 * call EnsureLayerPalette first.
 */
#include "tools/rsrc/write_pict_image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "graphics/palette.h"

namespace {

struct PngMemory {
  const Bytes* file;
  std::size_t at = 0;
};

// libpng's read callback. The position never passes the file size, so the subtraction cannot wrap,
// and png_error does not return, so short data never reaches the memcpy.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* m = static_cast<PngMemory*>(png_get_io_ptr(png));
  if (length > m->file->size() - m->at) png_error(png, "truncated PNG data");
  std::memcpy(out, m->file->data() + m->at, length);
  m->at += length;
}

}  // namespace

void EnsureLayerPalette() {
  if (!screenColorTable) OrvaCreePaletteWindows();
}

IndexedImage ReadIndexedPng(const YAML::Node& pathNode, const WriterContext& ctx) {
  EnsureLayerPalette();
  const Bytes file = ctx.ReadInputFile(pathNode);
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) ctx.Fail(pathNode, "not a PNG file");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    ctx.Fail(pathNode, "out of memory reading the PNG file");
  }
  PngMemory memory{&file};
  IndexedImage image;
  std::vector<std::uint8_t> raw;
  bool paletted = false;
  int channels = 0;
  // libpng errors, png_error in ReadFromMemory included, jump back to here; the structs are freed
  // before Fail throws.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    ctx.Fail(pathNode, "cannot decode the PNG file");
  }
  png_set_read_fn(png, &memory, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > 4096 || height > 4096) {
    png_destroy_read_struct(&png, &info, nullptr);
    ctx.Fail(pathNode, "the PNG image must be 1 to 4096 pixels each way");
  }
  const int colorType = png_get_color_type(png, info);
  paletted = colorType == PNG_COLOR_TYPE_PALETTE;
  std::uint8_t paletteAlpha[256];
  std::memset(paletteAlpha, 255, sizeof paletteAlpha);
  if (paletted) {
    png_bytep trans = nullptr;
    int count = 0;
    // tRNS may cover fewer entries than the palette; the rest keep 255. The values are copied
    // because trans points into info, which is destroyed before the pixel loop.
    if (png_get_tRNS(png, info, &trans, &count, nullptr) && trans)
      for (int i = 0; i < count && i < 256; ++i) paletteAlpha[i] = trans[i];
    // Gives 1, 2 and 4-bit indexes a byte each, so the pixel loop can address raw by x.
    png_set_packing(png);
  } else {
    // These four bring grey, RGB, 16-bit and tRNS images to 8-bit RGBA; the filler is added where
    // no alpha exists.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  // Must follow the transforms: the channels and row size read below describe the converted rows.
  png_read_update_info(png, info);
  channels = png_get_channels(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  raw.resize(rowBytes * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = raw.data() + y * rowBytes;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);

  image.width = int(width);
  image.height = int(height);
  image.pixels.resize(std::size_t(width) * height);
  image.alpha.resize(std::size_t(width) * height);
  for (png_uint_32 y = 0; y < height; ++y) {
    for (png_uint_32 x = 0; x < width; ++x) {
      const std::size_t i = std::size_t(y) * width + x;
      std::uint8_t index, a;
      if (paletted) {
        index = raw[y * rowBytes + x];
        a = paletteAlpha[index];
      } else {
        const std::uint8_t* p = raw.data() + y * rowBytes + x * std::size_t(channels);
        // Multiplying by 257 repeats the byte, so 0x80 becomes 0x8080 and 255 becomes 65535.
        const RGBColor rgb{std::uint16_t(p[0] * 257), std::uint16_t(p[1] * 257), std::uint16_t(p[2] * 257)};
        index = std::uint8_t(Color2Index(&rgb));
        a = channels >= 4 ? p[3] : 255;
      }
      // Alpha 128 keeps the index, 127 gives kTransparentIndex.
      image.alpha[i] = a >= 128 ? 255 : 0;
      image.pixels[i] = a >= 128 ? index : kTransparentIndex;
    }
  }
  return image;
}

void LayerIndexColor(int index, std::uint16_t rgb[3]) {
  EnsureLayerPalette();
  const PaletteEntry& e = layerPalette[index & 0xFF];
  rgb[0] = RGB8To16(e.red);
  rgb[1] = RGB8To16(e.green);
  rgb[2] = RGB8To16(e.blue);
  RGBColor c{rgb[0], rgb[1], rgb[2]};
  // The plain conversion is kept when it already matches back, which spares 32768 matcher calls.
  if (Color2Index(&c) == index) return;
  // The matcher works on 32 x 32 x 32 cells: any cell it gives this index to will do; the one
  // nearest the plain conversion is taken.
  long best = -1;
  for (int cell = 0; cell < (1 << 15); ++cell) {
    // Each probe is a cell's centre: component 3 gives 3 << 11 | 0x400 = 7168, midway between 6144
    // and 8192.
    const std::uint16_t r = std::uint16_t(((cell >> 10) & 31) << 11 | 0x400);
    const std::uint16_t g = std::uint16_t(((cell >> 5) & 31) << 11 | 0x400);
    const std::uint16_t b = std::uint16_t((cell & 31) << 11 | 0x400);
    const RGBColor probe{r, g, b};
    if (Color2Index(&probe) != index) continue;
    const long d = std::labs(long(r) - rgb[0]) + std::labs(long(g) - rgb[1]) + std::labs(long(b) - rgb[2]);
    if (best < 0 || d < best) {
      best = d;
      c = probe;
    }
  }
  if (best >= 0) {
    rgb[0] = c.red;
    rgb[1] = c.green;
    rgb[2] = c.blue;
  }
}

std::vector<std::uint8_t> UsedIndexes(const IndexedImage& image) {
  bool used[256] = {};
  for (const std::uint8_t p : image.pixels) used[p] = true;
  std::vector<std::uint8_t> out;
  for (int i = 0; i < 256; ++i)
    if (used[i]) out.push_back(std::uint8_t(i));
  return out;
}

void AppendColorTable(ByteWriter& out, const std::vector<std::uint8_t>& usedIndexes) {
  out.S32(0);  // ctSeed
  out.U16(0);  // ctFlags: entry values are pixel values
  // The count is stored less one: three indexes write 2, an empty list -1.
  out.S16(int(usedIndexes.size()) - 1);
  for (const std::uint8_t index : usedIndexes) {
    std::uint16_t rgb[3];
    LayerIndexColor(index, rgb);
    out.U16(index);
    out.U16(rgb[0]);
    out.U16(rgb[1]);
    out.U16(rgb[2]);
  }
}

// Zero rowBytes gives an empty result. The row A A B B B B becomes 1 A A, then 253 B.
Bytes PackBitsRow(const std::uint8_t* row, int rowBytes) {
  Bytes out;
  int i = 0;
  while (i < rowBytes) {
    // A run of at least three equal bytes (up to 128) is worth a repeat.
    int run = 1;
    while (i + run < rowBytes && run < 128 && row[i + run] == row[i]) ++run;
    if (run >= 3) {
      // Five equal bytes write 1 - 5 = -4, stored as 252; the longest run, 128, writes 129.
      out.push_back(std::uint8_t(1 - run));
      out.push_back(row[i]);
      i += run;
      continue;
    }
    // Literal bytes up to the next run of three, at most 128.
    int start = i, n = 0;
    // Takes at least one byte, since a run of three starting here was handled above, so n - 1 is
    // never negative.
    while (i < rowBytes && n < 128) {
      if (i + 2 < rowBytes && row[i] == row[i + 1] && row[i] == row[i + 2]) break;
      ++i;
      ++n;
    }
    out.push_back(std::uint8_t(n - 1));
    out.insert(out.end(), row + start, row + start + n);
  }
  return out;
}
