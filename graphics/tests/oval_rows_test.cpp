// Filled ovals pass over the rows that cannot change anything (outside the clip, or already
// taken by the region being captured) by running their recurrence on alone. Whatever is passed
// over, the rows drawn must be exactly those of the plain recurrence stroked row by row, which
// these tests keep as the reference: every small oval against clips across it, and huge ones,
// up to the coordinates' limits, seen through windows anywhere on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graphics/fill.h"
#include "graphics/region.h"
#include "graphics/tests/quickdraw_canvas.h"

using namespace qd_test;

namespace {

struct SpanRow {
  std::int32_t row, left, right;  // local coordinates, inclusive
};

// The midpoint recurrence with a span on every row it reaches.
std::vector<SpanRow> ReferenceSpans(const Rect& r) {
  std::vector<SpanRow> out;
  const std::int32_t w = std::int32_t(r.right) - r.left, h = std::int32_t(r.bottom) - r.top;
  if (w < 2 && h < 2) {
    out.push_back({r.top, r.left, r.left});
    return out;
  }
  const std::int32_t cx = (std::int32_t(r.left) + r.right) / 2, cy = (std::int32_t(r.top) + r.bottom) / 2;
  const std::int64_t a = w / 2, b = h / 2;
  if (a == 0 || b == 0) return out;
  const std::int64_t a2 = a * a, b2 = b * b;
  std::int64_t x = 0, y = b, d = b2 - a2 * b + a2 / 4, dx = 0, dy = 2 * a2 * b;
  auto both = [&] {
    out.push_back({std::int32_t(cy - y), std::int32_t(cx - x), std::int32_t(cx + x)});
    out.push_back({std::int32_t(cy + y), std::int32_t(cx - x), std::int32_t(cx + x)});
  };
  while (dx < dy) {
    if (d > 0) {
      both();
      dy -= 2 * a2;
      y -= 1;
      d -= dy;
    }
    dx += 2 * b2;
    x += 1;
    d += b2 + dx;
  }
  d += (3 * (a2 - b2) / 2 - (dx + dy)) / 2;
  while (y > 0) {
    both();
    if (d < 0) {
      dx += 2 * b2;
      x += 1;
      d += dx;
    }
    dy -= 2 * a2;
    y -= 1;
    d += a2 - dy;
  }
  out.push_back({cy, std::int32_t(cx - x), std::int32_t(cx + x)});
  return out;
}

// The reference's pixels as a canvas text: the window's top-left corner at local (h, v), drawn
// only inside clip (local coordinates).
std::string ReferencePicture(const Rect& oval, int width, int height, std::int32_t h, std::int32_t v,
                             const Rect& clip) {
  std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), '.'));
  for (const SpanRow& s : ReferenceSpans(oval)) {
    if (s.row < v || s.row >= v + height || s.row < clip.top || s.row >= clip.bottom) continue;
    for (std::int32_t col = s.left; col <= s.right; ++col) {
      if (col < h || col >= h + width || col < clip.left || col >= clip.right) continue;
      rows[std::size_t(s.row - v)][std::size_t(col - h)] = '#';
    }
  }
  std::string out;
  for (const std::string& row : rows) out += row + '\n';
  return out;
}

constexpr Rect kOpen{-32767, -32767, 32767, 32767};

// The reference drawn through the pen itself, one stroke a row, with nothing passed over.
void StrokeEveryRow(const Rect& oval) {
  for (const SpanRow& s : ReferenceSpans(oval)) HStroke(SInt16(s.left), SInt16(s.row), SInt16(s.right));
}

}  // namespace

TEST(OvalRows, EverySmallOvalThroughClipsAcrossIt) {
  Canvas canvas(48, 40);
  const Rect clips[] = {kOpen, {0, 0, 7, 48}, {9, 0, 12, 48}, {20, 3, 40, 30}, {13, 0, 14, 48}, {30, 0, 40, 48}};
  for (SInt16 w = 0; w <= 40; ++w) {
    for (SInt16 h = 0; h <= 36; ++h) {
      const Rect oval{2, 3, SInt16(2 + h), SInt16(3 + w)};
      for (const Rect& clip : clips) {
        EraseRect(&canvas.port.portRect);
        ClipRect(&clip);
        PaintOval(&oval);
        ClipRect(&kOpen);
        const std::string expected = ReferencePicture(oval, 48, 40, 0, 0, clip);
        if (canvas.Text() != expected) {
          ADD_FAILURE() << "oval " << w << " x " << h << " clipped to rows " << clip.top << ".." << clip.bottom << "\n"
                        << canvas.Text() << "expected\n"
                        << expected;
          return;
        }
      }
    }
  }
}

TEST(OvalRows, HugeOvalsSeenAnywhere) {
  // The extremes of the coordinates, tall and flat shapes whose two regions of the recurrence
  // each span thousands of rows, and a random sample, each seen through windows at its top, its
  // bottom, its widest rows and at random.
  std::vector<Rect> ovals = {
      {-32768, -32768, 32767, 32767}, {-32767, -32767, 32767, 32767}, {-32768, -100, 32767, 100},
      {-30, -32768, 30, 32767},       {0, 0, 32767, 32767},           {-32768, -32768, 0, 0},
      {-32768, 5, 32767, 7},          {-20000, -31000, 20003, 31001}, {-9, -32768, 32767, 20},
  };
  std::mt19937 random(24);
  auto coordinate = [&] { return SInt16(std::int32_t(random() % 65535u) - 32767); };
  for (int i = 0; i < 120; ++i) {
    SInt16 a = coordinate(), b = coordinate(), c = coordinate(), d = coordinate();
    if (a > b) std::swap(a, b);
    if (c > d) std::swap(c, d);
    ovals.push_back({a, c, b, d});
  }
  int shown = 0;
  for (const Rect& oval : ovals) {
    const std::vector<SpanRow> spans = ReferenceSpans(oval);
    if (spans.empty()) continue;
    std::vector<std::pair<std::int32_t, std::int32_t>> windows;
    const std::int32_t cx = (std::int32_t(oval.left) + oval.right) / 2;
    const std::int32_t cy = (std::int32_t(oval.top) + oval.bottom) / 2;
    windows.push_back({cx - 32, oval.top - 5});
    windows.push_back({cx - 32, oval.bottom - 40});
    windows.push_back({oval.left - 3, cy - 24});
    windows.push_back({oval.right - 60, cy - 10});
    for (int k = 0; k < 3; ++k) {
      const SpanRow& s = spans[random() % spans.size()];
      windows.push_back({s.right - 40, s.row - 20});
    }
    for (auto [h, v] : windows) {
      h = std::clamp(h, std::int32_t(-32767), std::int32_t(32767 - 64));
      v = std::clamp(v, std::int32_t(-32767), std::int32_t(32767 - 48));
      std::string pictures[2];
      for (int which = 0; which < 2; ++which) {
        Canvas canvas(64, 48);
        SetPort(&canvas.port);
        SetOrigin(SInt16(h), SInt16(v));
        ClipRect(&canvas.port.portRect);
        EraseRect(&canvas.port.portRect);
        if (which == 0) {
          PaintOval(&oval);
        } else {
          StrokeEveryRow(oval);
        }
        SetOrigin(0, 0);
        pictures[which] = canvas.Text();
      }
      if (pictures[0].find('#') != std::string::npos) ++shown;

      if (pictures[0] != pictures[1]) {
        ADD_FAILURE() << "oval " << oval.left << "," << oval.top << " .. " << oval.right << "," << oval.bottom
                      << " seen at " << h << "," << v << "\n"
                      << pictures[0] << "expected\n"
                      << pictures[1];
        return;
      }
    }
  }
  EXPECT_GT(shown, 400);  // most windows show part of their oval
}
