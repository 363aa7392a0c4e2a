/*
 * Rebuilds a cursor's two Windows planes for SDL, eight pixels to the byte.
 */
#include "shell/sdl/sdl_cursor_image.h"

void SdlCursorPlanes(const HostCursorImage& image, std::vector<std::uint8_t>* data, std::vector<std::uint8_t>* mask) {
  // The width has to be a multiple of 8, with no padding between rows.
  std::size_t n = std::size_t(image.width / 8) * std::size_t(image.height);
  data->resize(n);
  mask->resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t a = image.andPlane[i], x = image.xorPlane[i];
    (*mask)[i] = std::uint8_t(~a);
    (*data)[i] = std::uint8_t(~(a ^ x));
  }
}
