// The golden images' PNG reader on any bytes: a clear error or an image of the size it names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/png_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  golden::Image image;
  std::string error;
  if (golden::DecodePng(std::span<const std::uint8_t>(data, size), &image, &error)) {
    if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) std::abort();
    if (!image.indexes.empty() && image.indexes.size() != image.pixels.size()) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
