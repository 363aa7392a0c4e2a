/*
 * Computes on rectangles held as half-open ranges: left and top are inside, right and bottom just
 * outside, so sides that meet or cross hold no pixels. Results go through the caller's pointer,
 * and no state is kept between calls.
 */
#include "graphics/rect_math.h"

#include <algorithm>

const Pattern white = {{0, 0, 0, 0, 0, 0, 0, 0}};
const Pattern black = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
const Pattern gray = {{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}};

void SetRect(Rect* r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  r->top = top;
  r->left = left;
  r->bottom = bottom;
  r->right = right;
}

// A side at or beyond its guard stays put while the others move: left -32000 and right 100 shifted
// by 5 give -32000 and 105.
void OffsetRect(Rect* r, SInt16 dh, SInt16 dv) {
  if (dh == 0 && dv == 0) return;
  r->left = GuardedOffsetLow(r->left, dh);
  r->top = GuardedOffsetLow(r->top, dv);
  r->right = GuardedOffsetHigh(r->right, dh);
  r->bottom = GuardedOffsetHigh(r->bottom, dv);
}

void InsetRect(Rect* r, SInt16 dh, SInt16 dv) {
  r->left = SInt16(r->left + dh);
  r->right = SInt16(r->right - dh);
  r->top = SInt16(r->top + dv);
  r->bottom = SInt16(r->bottom - dv);
}

bool SectRect(const Rect* a, const Rect* b, Rect* dst) {
  if (a->bottom < b->top || a->right < b->left || b->bottom < a->top || b->right < a->left) {
    *dst = Rect{0, 0, 0, 0};
    return false;
  }
  // a or b may be dst: read everything first.
  Rect out{std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
           std::min(a->right, b->right)};
  *dst = out;
  return true;
}

void UnionRect(const Rect* a, const Rect* b, Rect* dst) {
  // An empty operand is left out, since its corners would still stretch the result.
  if (EmptyRect(a)) {
    *dst = *b;
  } else if (EmptyRect(b)) {
    *dst = *a;
  } else {
    Rect out{std::min(a->top, b->top), std::min(a->left, b->left), std::max(a->bottom, b->bottom),
             std::max(a->right, b->right)};
    *dst = out;
  }
}

bool PtInRect(Point pt, const Rect* r) {
  return r->left <= pt.h && pt.h < r->right && r->top <= pt.v && pt.v < r->bottom;
}

// The added 1 keeps the larger coordinate inside the exclusive edge: h values 7 and 3 give left 3,
// right 8.
void Pt2Rect(Point a, Point b, Rect* dst) {
  dst->left = std::min(a.h, b.h);
  dst->right = SInt16(std::max(a.h, b.h) + 1);
  dst->top = std::min(a.v, b.v);
  dst->bottom = SInt16(std::max(a.v, b.v) + 1);
}

bool EmptyRect(const Rect* r) { return r->left >= r->right || r->top >= r->bottom; }

bool EqualRect(const Rect* a, const Rect* b) { return *a == *b; }

bool EqualPattern(const Pattern* a, const Pattern* b) {
  for (int i = 0; i < 8; ++i)
    if (a->pat[i] != b->pat[i]) return false;
  return true;
}

SInt16 LoWord(SInt32 x) { return SInt16(UInt32(x) & 0xFFFF); }
// Shifting as unsigned brings in zeros, and the cast restores the sign: 0xFFFE0001 gives -2.
SInt16 HiWord(SInt32 x) { return SInt16(UInt32(x) >> 16); }
