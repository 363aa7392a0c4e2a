/*
 * Expands palette indices into surface pixels one image row at a time: the first scaled row is
 * built pixel by pixel, then copied downwards scale - 1 times.
 */
#include "shell/sdl/indexed_image.h"

#include <cstring>

void IndexedToSurface(const std::uint8_t* source, std::size_t sourceStride, int width, int height,
                      const std::uint32_t colours[256], void* target, int targetPitch, int bytesPerPixel, int scale) {
  if (scale < 1) scale = 1;
  auto* base = static_cast<std::uint8_t*>(target);
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* in = source + std::size_t(row) * sourceStride;
    std::uint8_t* first = base + std::ptrdiff_t(row) * scale * targetPitch;
    if (bytesPerPixel == 4) {
      // Whole 32-bit stores, so the target rows have to be aligned to four bytes.
      auto* out = reinterpret_cast<std::uint32_t*>(first);
      if (scale == 1) {
        for (int col = 0; col < width; ++col) out[col] = colours[in[col]];
      } else {
        for (int col = 0; col < width; ++col) {
          std::uint32_t v = colours[in[col]];
          for (int k = 0; k < scale; ++k) *out++ = v;
        }
      }
    } else {
      std::uint8_t* out = first;
      for (int col = 0; col < width; ++col) {
        std::uint32_t v = colours[in[col]];
        for (int k = 0; k < scale; ++k) {
          // Low byte first: with two bytes per pixel, 0x1234 is stored as 0x34, 0x12.
          for (int b = 0; b < bytesPerPixel; ++b) *out++ = std::uint8_t(v >> (8 * b));
        }
      }
    }
    // The other rows of the scaled row are copies of the first.
    std::size_t rowBytes = std::size_t(width) * std::size_t(scale) * std::size_t(bytesPerPixel);
    // rowBytes covers the pixels only, so any padding up to targetPitch stays untouched.
    for (int k = 1; k < scale; ++k) std::memcpy(first + std::ptrdiff_t(k) * targetPitch, first, rowBytes);
  }
}
