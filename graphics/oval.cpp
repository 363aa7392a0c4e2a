// Ovals: filled ones as midpoint-ellipse spans, framed ones as pen runs around the same centre.
// The error terms are kept in 64 bits so that large ovals cannot overflow them.
#include <cstdint>
#include <initializer_list>

#include "graphics/drawing_bracket.h"
#include "graphics/fill.h"
#include "graphics/grafport.h"
#include "graphics/shape_pen.h"
#include "graphics/shapes.h"

namespace {

using Wide = std::int64_t;

// The ovals' strokes; rows that cannot change a region being captured are passed over, so a
// huge oval costs its arithmetic, not a stroke a row.
void Stroke(InertStrokeRows& rows, SInt32 ha, SInt32 v, SInt32 hb) {
  if (rows.Skips(SInt16(v))) return;
  HStroke(SInt16(ha), SInt16(v), SInt16(hb));
  rows.Drew();
}

void Span(InertStrokeRows& rows, SInt32 cx, SInt32 x, SInt32 row) { Stroke(rows, cx - x, row, cx + x); }

// One step's two spans, the upper row cy - y first. When both rows are inert nothing is drawn and
// the answer is how many steps, this one included, stay inert: the rows move towards each other
// one a step, so the stretches found bound them. Zero when something was drawn.
SInt32 StepSpans(InertStrokeRows& rows, SInt32 cx, Wide x, SInt32 cy, Wide y) {
  const SInt32 upper = SInt32(cy - y), lower = SInt32(cy + y), ha = SInt32(cx - x), hb = SInt32(cx + x);
  SInt32 up = -1, down = -1;
  // Each stretch is read at once: the next question may take its place in the memory.
  if (rows.Skips(SInt16(upper))) {
    up = rows.LastInert(SInt16(upper)) - upper;
  } else {
    HStroke(SInt16(ha), SInt16(upper), SInt16(hb));
    rows.Drew();
  }
  if (rows.Skips(SInt16(lower))) {
    down = lower - rows.FirstInert(SInt16(lower));
  } else {
    HStroke(SInt16(ha), SInt16(lower), SInt16(hb));
    rows.Drew();
  }
  if (up < 0 || down < 0) return 0;
  return (up < down ? up : down) + 1;
}

void FilledOval(const Rect* r) {
  const SInt32 w = SInt32(r->right) - r->left, h = SInt32(r->bottom) - r->top;
  if (w < 2 && h < 2) {
    HStroke(r->left, r->top, r->left);
    return;
  }
  InertStrokeRows rows;
  const SInt32 cx = (SInt32(r->left) + r->right) / 2, cy = (SInt32(r->top) + r->bottom) / 2;
  const Wide a = w / 2, b = h / 2;
  if (a == 0 || b == 0) return;
  const Wide a2 = a * a, b2 = b * b;
  Wide x = 0, y = b, d = b2 - a2 * b + a2 / 4, dx = 0, dy = 2 * a2 * b;
  // Steps known to be inert are passed over with the recurrence alone, so a huge oval mostly
  // outside the clip (or outside what a captured region can still take) costs only arithmetic.
  SInt32 quiet = 0;
  while (dx < dy) {
    if (d > 0) {
      if (quiet == 0) quiet = StepSpans(rows, cx, x, cy, y);
      if (quiet > 0) --quiet;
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
    // One row a step here, so a quiet stretch is run through in a loop of its own.
    const SInt32 steps = StepSpans(rows, cx, x, cy, y);
    const Wide stop = steps == 0 ? y - 1 : y - steps < 0 ? 0 : y - steps;
    while (y > stop) {
      if (d < 0) {
        dx += 2 * b2;
        x += 1;
        d += dx;
      }
      dy -= 2 * a2;
      y -= 1;
      d += a2 - dy;
    }
  }
  Span(rows, cx, SInt32(x), cy);
}

void Point4(InertStrokeRows& rows, SInt32 cx, SInt32 cy, SInt32 x, SInt32 py) {
  Stroke(rows, cx - x, cy - py, cx - x);
  Stroke(rows, cx + x, cy - py, cx + x);
  Stroke(rows, cx - x, cy + py, cx - x);
  Stroke(rows, cx + x, cy + py, cx + x);
}

void SideRuns(SInt32 cx, SInt32 cy, SInt32 x, SInt32 py, SInt32 y) {
  VStroke(SInt16(cx - x), SInt16(cy - py + 1), SInt16(cy - y));
  VStroke(SInt16(cx + x), SInt16(cy - py + 1), SInt16(cy - y));
  VStroke(SInt16(cx - x), SInt16(cy + py - 1), SInt16(cy + y));
  VStroke(SInt16(cx + x), SInt16(cy + py - 1), SInt16(cy + y));
}

void OvalOutline(const Rect* r) {
  const SInt32 w = SInt32(r->right) - r->left, h = SInt32(r->bottom) - r->top;
  const SInt32 cx = (SInt32(r->left) + r->right) / 2, cy = (SInt32(r->top) + r->bottom) / 2;
  const Wide a = w / 2 - 1, b = h / 2 - 1;
  if (a <= 0 || b <= 0) return;
  const Wide a2 = a * a, b2 = b * b;
  Wide x = 0, y = b, d = (b2 - a2 * b + (a2 + 2) / 4) / 2, dx = 0, dy = 2 * a2 * b, px = 0;
  InertStrokeRows rows;
  while (dx < dy) {
    if (d > 0) {
      for (SInt32 row : {SInt32(cy - y), SInt32(cy + y)}) {
        if (px == 0) {
          Stroke(rows, SInt32(cx - x), row, SInt32(cx + x));
        } else {
          Stroke(rows, SInt32(cx - x), row, SInt32(cx - px));
          Stroke(rows, SInt32(cx + px), row, SInt32(cx + x));
        }
      }
      px = x + 1;
      y -= 1;
      dy -= 2 * a2;
      d -= dy;
    }
    x += 1;
    dx += 2 * b2;
    d += b2 + dx;
  }
  if (px == 0) {
    Stroke(rows, SInt32(cx - x + 1), SInt32(cy - y), SInt32(cx + x - 1));
    Stroke(rows, SInt32(cx - x + 1), SInt32(cy + y), SInt32(cx + x - 1));
  }
  d += (3 * (a2 - b2) / 2 - (dx + dy)) / 2;
  Wide py = y;
  while (y >= 0) {
    if (d < 0) {
      Point4(rows, cx, cy, SInt32(x), SInt32(py));
      if (py != y) SideRuns(cx, cy, SInt32(x), SInt32(py), SInt32(y));
      py = y - 1;
      x += 1;
      dx += 2 * b2;
      d += dx;
    }
    y -= 1;
    dy -= 2 * a2;
    d += a2 - dy;
  }
  if (py != y) {
    Point4(rows, cx, cy, SInt32(x), SInt32(py));
    SideRuns(cx, cy, SInt32(x), SInt32(py), SInt32(y));
  }
}

void FilledOvalVerb(const Rect* r, ShapeVerb verb, const Pattern* pat) {
  if (!thePort) return;
  RecordShape(kOpFrameOval, verb, r, 8, pat);
  if (thePort->pnVis < 0) return;
  DrawingScope drawing;
  VerbPen pen(verb, pat);
  const Point saved = thePort->pnLoc;
  FilledOval(r);
  thePort->pnLoc = saved;
}

}  // namespace

void FrameOval(const Rect* r) {
  if (!thePort) return;
  RecordShape(kOpFrameOval, kVerbFrame, r, 8, nullptr);
  if (thePort->pnVis < 0) return;
  DrawingScope drawing;
  const Point saved = thePort->pnLoc;
  OvalOutline(r);
  thePort->pnLoc = saved;
}

void PaintOval(const Rect* r) { FilledOvalVerb(r, kVerbPaint, nullptr); }
void EraseOval(const Rect* r) { FilledOvalVerb(r, kVerbErase, nullptr); }
void FillOval(const Rect* r, const Pattern* pat) { FilledOvalVerb(r, kVerbFill, pat); }
