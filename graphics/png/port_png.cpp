/*
 * Writes 8-bit indexed pixels to a paletted PNG through libpng, with the colours layerPalette
 * holds at the time of the call. WritePortPNG finds the buffer, stride and height behind a port
 * and passes them to WritePixelsPNG, which refuses missing pixels, empty sizes and a stride below
 * the width.
 */
#include "graphics/png/port_png.h"

#include <png.h>

#include <cstdio>

#include "graphics/offscreen.h"
#include "graphics/palette.h"

bool WritePixelsPNG(const UInt8* pixels, int width, int height, int stride, const char* path) {
  if (!pixels || width <= 0 || height <= 0 || stride < width) return false;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  // libpng reports an error by jumping back here, so this branch has to free both structures and
  // close the file. What was already written stays on disk.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colors[256];
  for (int i = 0; i < 256; ++i) colors[i] = png_color{layerPalette[i].red, layerPalette[i].green, layerPalette[i].blue};
  png_set_PLTE(png, info, colors, 256);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + std::size_t(y) * std::size_t(stride));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a full disk may show up only here.
  return std::fclose(f) == 0;
}

bool WritePortPNG(GrafPtr port, const char* path) {
  if (!port) return false;
  const UInt8* bits = GetOffscreenBits(&port->portBits);
  const int stride = GetOffscreenStride(&port->portBits);
  const int height = OffscreenSlotHeight(BufferIdOf(port->portBits.baseAddr));
  int width = port->portBits.rowBytes & 0x7FFF;
  if (width > stride) width = stride;
  return WritePixelsPNG(bits, width, height, stride, path);
}
