// The 8-bit window image turned into the window surface's pixels through the palette, each image
// pixel drawn as scale x scale surface pixels.
#pragma once

#include <cstddef>
#include <cstdint>

// Converts width x height pixels starting at source (rows of sourceStride bytes) into target
// (rows of targetPitch bytes, bytesPerPixel 1 to 4, little-endian), colours[i] being the surface
// value of index i.
void IndexedToSurface(const std::uint8_t* source, std::size_t sourceStride, int width, int height,
                      const std::uint32_t colours[256], void* target, int targetPitch, int bytesPerPixel, int scale);
