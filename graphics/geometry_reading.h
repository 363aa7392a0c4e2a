// Points and rectangles as resources and pictures store them: vertical coordinate first, each a
// signed word in the reader's byte order.
#pragma once

#include "graphics/geometry.h"
#include "memory_resources/byte_reader.h"

[[nodiscard]] inline Point ReadPoint(ByteReader& in) {
  const SInt16 v = in.S16();
  const SInt16 h = in.S16();
  return Point{v, h};
}

// top, left, bottom, right
[[nodiscard]] inline Rect ReadRect(ByteReader& in) {
  const SInt16 top = in.S16(), left = in.S16(), bottom = in.S16(), right = in.S16();
  return Rect{top, left, bottom, right};
}
