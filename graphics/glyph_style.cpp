// Bold, italic, underline, outline and shadow on a glyph image. The work image uses 0 for empty and
// 10 for ink; the marks below are set while a style is worked out and coloured at the end.
#include <cstdint>
#include <cstring>

#include "graphics/glyph_image.h"
#include "graphics/palette.h"
#include "graphics/text.h"
#include "graphics/text_pixels.h"
#include "memory_resources/memory_manager.h"

namespace {

constexpr UInt8 kEmpty = 0;
constexpr UInt8 kInk = 10;
constexpr UInt8 kBoldMark = 1;
constexpr UInt8 kLineMark = 2;
constexpr UInt8 kOutlineMark = 3;
constexpr UInt8 kShadowMark = 4;

struct Work {
  UInt8* p;
  int w;
  int h;
  UInt8& at(int x, int y) { return p[y * w + x]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  UInt8 Get(int x, int y) const { return Inside(x, y) ? p[y * w + x] : kEmpty; }
  // Marks every empty pixel among the eight neighbours of (x, y).
  void MarkAround(int x, int y, UInt8 mark) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((dx || dy) && Inside(x + dx, y + dy) && at(x + dx, y + dy) == kEmpty) at(x + dx, y + dy) = mark;
  }
};

void Embolden(Work& work) {
  const int n = work.w * work.h;
  for (int i = 1; i < n; ++i)
    if (work.p[i] == kEmpty && work.p[i - 1] == kInk) work.p[i] = kBoldMark;
  for (int i = 0; i < n; ++i)
    if (work.p[i] == kBoldMark) work.p[i] = kInk;
}

// The line under the baseline stops one pixel short of any descender.
void Underline(Work& work, int u) {
  if (u > work.h - 2) u = work.h - 2;
  if (u < 1 || work.w <= 0) return;
  const auto free = [&](int x) { return work.at(x, u) != kInk; };
  for (int x = 0; x < work.w; ++x) {
    if (work.at(x, u) != kEmpty) continue;
    bool line;
    if (work.w == 1) {
      line = true;
    } else if (x == 0) {
      line = work.at(x + 1, u) == kEmpty;
    } else if (x == work.w - 1) {
      line = free(x - 1);
    } else {
      line = free(x - 1) && free(x + 1);
      for (int dx = -1; dx <= 1 && line; ++dx)
        line = work.at(x + dx, u - 1) == kEmpty && work.at(x + dx, u + 1) == kEmpty;
    }
    if (line) work.at(x, u) = kLineMark;
  }
  for (int x = 0; x < work.w; ++x)
    if (work.at(x, u) == kLineMark) work.at(x, u) = kInk;
}

void Outline(Work& work) {
  for (int y = 0; y < work.h; ++y)
    for (int x = 0; x < work.w; ++x)
      if (work.at(x, y) == kInk) work.MarkAround(x, y, kOutlineMark);
}

void Shadow(Work& work) {
  for (int y = 0; y < work.h; ++y)
    for (int x = 0; x < work.w; ++x) {
      const UInt8 v = work.at(x, y);
      if (v != kInk && v != kOutlineMark) continue;
      work.MarkAround(x, y, kShadowMark);
      if (work.Get(x + 1, y + 1) != kEmpty) work.MarkAround(x + 1, y + 1, kShadowMark);
    }
}

}  // namespace

bool StyleGlyphImage(const UInt8* image, int w, int h, int a, int advance, UInt8 face, UInt8 fgIndex, UInt8 bkIndex,
                     StyledGlyph* out) {
  *out = StyledGlyph{nullptr, w, h, 0, 0};
  if ((face & 0x1F) == 0 || w < 0 || h <= 0) return false;
  // The ascent lies within the glyph's rows in every sound strike; a damaged one's is kept there.
  if (a < 0) a = 0;
  if (a > h) a = h;
  int T = 0, B = 0, L = 0, R = 0;
  if (face & bold) R += 1;
  if (face & italic) {
    R += a / 2 + 1;
    L += (h - a) / 2 + 1;
  }
  if (face & outline) ++T, ++B, ++L, ++R;
  if (face & underline) {
    B += 1;
    L += 1;
    R += advance - w;
  }
  if (face & shadow) T += 1, B += 2, L += 1, R += 2;
  if (L < 0) L = 0;
  if (R < 0) R = 0;
  // A damaged strike's ascent or widths can ask for a huge margin: such an image is not made.
  const std::int64_t workW = std::int64_t(w) + L + R, workH = std::int64_t(h) + T + B;
  if (workW <= 0 || workH <= 0 || workW * workH > kMostTextPixels) return false;
  Work work{nullptr, int(workW), int(workH)};
  const Size bytes = Size(workW * workH);
  work.p = reinterpret_cast<UInt8*>(NewPtr(bytes));
  if (work.p == nullptr) return false;
  std::memset(work.p, kEmpty, std::size_t(bytes));

  for (int y = 0; y < h; ++y) {
    const int shift = (face & italic) ? (T + a - y) / 2 : 0;
    for (int x = 0; x < w; ++x) {
      if (image[y * w + x] == kTransparentIndex) continue;
      const int tx = L + x + shift;
      if (tx >= 0 && tx < work.w) work.at(tx, T + y) = kInk;
    }
  }
  if (face & bold) Embolden(work);
  if (face & underline) Underline(work, T + a + 1);
  if (face & outline) Outline(work);
  if (face & shadow) Shadow(work);

  const bool hollow = (face & (outline | shadow)) != 0;
  for (Size i = 0; i < bytes; ++i) {
    UInt8& v = work.p[i];
    if (hollow) {
      v = v == kEmpty ? kTransparentIndex : v == kInk ? bkIndex : fgIndex;
    } else {
      v = v == kInk ? fgIndex : kTransparentIndex;
    }
  }
  *out = StyledGlyph{work.p, work.w, work.h, (face & underline) ? -1 : 0, -T};
  return true;
}
