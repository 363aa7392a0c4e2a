// The 8-bit window image turned into 32-bit ARGB rows through the palette, for the texture.
#pragma once

#include <cstddef>
#include <cstdint>

// Converts width x height pixels starting at source (rows of sourceStride bytes) into rows of
// targetPitch bytes at target.
void IndexedToArgb(const std::uint8_t* source, std::size_t sourceStride, int width, int height,
                   const std::uint32_t colours[256], void* target, int targetPitch);
