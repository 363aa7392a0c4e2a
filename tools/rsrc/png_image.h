// PNG files read into 8-bit RGBA, for writers that take images.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/rsrc/writer_context.h"

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom

  const std::uint8_t* Pixel(int x, int y) const {
    return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
  }
};

// The PNG file that pathNode names (relative to the source folder); fails at pathNode when it is
// missing, malformed or larger than maxPixels.
RgbaImage ReadPngImage(const YAML::Node& pathNode, const WriterContext& ctx, std::size_t maxPixels = 1u << 24);
