// Debugging aid: a buffer's pixels as an 8-bit paletted PNG with the layer's palette.
#pragma once

#include "graphics/quickdraw_types.h"

// The port's portBits buffer (its portRect size from pixel (0, 0)); false when it has no buffer
// or the file cannot be written.
bool WritePortPNG(GrafPtr port, const char* path);
// width x height pixels of rows of stride bytes, with the 256 colours of the layer's palette.
bool WritePixelsPNG(const UInt8* pixels, int width, int height, int stride, const char* path);
