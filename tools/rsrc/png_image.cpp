/*
 * Decodes a PNG with libpng's simplified interface, reading the header first so that the size is
 * checked before the pixel buffer is allocated. The code relies on ctx.Fail not returning.
 */
#include "tools/rsrc/png_image.h"

#include <png.h>

#include <cstring>

RgbaImage ReadPngImage(const YAML::Node& pathNode, const WriterContext& ctx, std::size_t maxPixels) {
  const Bytes file = ctx.ReadInputFile(pathNode);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
    ctx.Fail(pathNode, std::string("not a readable PNG file: ") + image.message);
  // Widening before multiplying keeps 65536 x 65536 from wrapping to 0 in 32 bits.
  if (image.width == 0 || image.height == 0 || std::size_t(image.width) * image.height > maxPixels) {
    // Freed by hand, since png_image has no destructor to run when Fail leaves.
    png_image_free(&image);
    ctx.Fail(pathNode, "PNG image too large");
  }
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    ctx.Fail(pathNode, "cannot decode PNG file: " + message);
  }
  return out;
}
