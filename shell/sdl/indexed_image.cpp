#include "shell/sdl/indexed_image.h"

void IndexedToArgb(const std::uint8_t* source, std::size_t sourceStride, int width, int height,
                   const std::uint32_t colours[256], void* target, int targetPitch) {
  for (int row = 0; row < height; ++row) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target) + std::ptrdiff_t(row) * targetPitch);
    const std::uint8_t* in = source + std::size_t(row) * sourceStride;
    for (int col = 0; col < width; ++col) out[col] = colours[in[col]];
  }
}
