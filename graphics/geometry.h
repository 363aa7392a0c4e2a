// Points and rectangles with the Toolbox's field order (v before h; top, left, bottom, right).
#pragma once

#include "memory_resources/toolbox_types.h"

struct Point {
  SInt16 v;
  SInt16 h;
};

struct Rect {
  SInt16 top;
  SInt16 left;
  SInt16 bottom;
  SInt16 right;
};

static_assert(sizeof(Point) == 4);
static_assert(sizeof(Rect) == 8);

inline bool operator==(const Point& a, const Point& b) { return a.v == b.v && a.h == b.h; }
inline bool operator==(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
