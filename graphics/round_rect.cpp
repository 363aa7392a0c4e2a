// Round rectangles: straight edges and four quarter-circle corners of radius
// (ovalWidth + ovalHeight) / 4; the filled forms go through a region of that outline.
#include "graphics/drawing_bracket.h"
#include "graphics/fill.h"
#include "graphics/grafport.h"
#include "graphics/shape_pen.h"
#include "graphics/shapes.h"

namespace {

// The corners' strokes; rows that cannot change a region being captured are passed over, so a
// huge corner costs its arithmetic, not a stroke a row.
void Run(InertStrokeRows& rows, SInt32 from, SInt32 row, SInt32 to) {
  if (rows.Skips(SInt16(row))) return;
  HStroke(SInt16(from), SInt16(row), SInt16(to));
  rows.Drew();
}
void Dot(InertStrokeRows& rows, SInt32 h, SInt32 v) { Run(rows, h, v, h); }

// Walks the arc from offset (0, d) down to row 0; s mirrors it, -1 left and 1 right. e stays x*x +
// y*y - d*d + d/4, so a step takes only additions. While x < y, a row's columns are gathered into
// one run, stroked on leaving the row: with d 4, rows -4 to 0 get columns 0..1, 2, 3, 4, 4.
void TopCorner(InertStrokeRows& rows, SInt32 cx, SInt32 cy, SInt32 s, SInt32 d) {
  SInt32 x = 0, y = d, px = 0, e = d / 4;
  while (y >= 0) {
    if (x < y) {
      e += 2 * x + 1;
      x += 1;
      if (e >= y) {
        e += 1 - 2 * y;
        // With s -1 the run's ends come in descending order.
        Run(rows, cx + s * px, cy - y, cx + s * (x - 1));
        px = x;
        y -= 1;
      }
    } else {
      e += 1 - 2 * y;
      Dot(rows, cx + s * x, cy - y);
      y -= 1;
      if (-e > x) {
        e += 2 * x + 1;
        x += 1;
      }
    }
  }
}

// The same error term from (d, 0) downwards until x reaches 0.
void BottomCorner(InertStrokeRows& rows, SInt32 cx, SInt32 cy, SInt32 s, SInt32 d) {
  SInt32 x = d, y = 0, px = 0, e = d / 4;
  while (x > 0) {
    if (x < y) {
      e += 1 - 2 * x;
      x -= 1;
      if (-e > y) {
        e += 2 * y + 1;
        Run(rows, cx + s * (x + 1), cy + y, cx + s * px);
        px = x;
        y += 1;
      }
    } else {
      e += 2 * y + 1;
      Dot(rows, cx + s * x, cy + y);
      y += 1;
      if (e >= x) {
        e += 1 - 2 * x;
        x -= 1;
        px = x;
      }
    }
  }
  // The loop can end with the last row still gathered: with d 4, columns 0..1 of row 4 are stroked
  // here.
  if (px != x) Run(rows, cx + s * x, cy + y, cx + s * px);
}

void RoundRectOutline(const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight) {
  // The pen hangs right and down from its position, so the far edges move in by its size.
  const SInt32 right = SInt32(r->right) - thePort->pnSize.h;
  const SInt32 bottom = SInt32(r->bottom) - thePort->pnSize.v;
  const SInt32 d = (SInt32(ovalWidth) + ovalHeight) / 4;
  const SInt32 left = r->left, top = r->top;
  // The edges start just past the corners: with top 0 and d 4 the corner covers rows 0..4 and the
  // edge begins at 5.
  VStroke(SInt16(left), SInt16(top + d + 1), SInt16(bottom - d - 1));
  VStroke(SInt16(right), SInt16(top + d + 1), SInt16(bottom - d - 1));
  HStroke(SInt16(left + d + 1), SInt16(top), SInt16(right - d - 1));
  HStroke(SInt16(left + d + 1), SInt16(bottom), SInt16(right - d - 1));
  InertStrokeRows rows;
  TopCorner(rows, left + d, top + d, -1, d);
  TopCorner(rows, right - d, top + d, 1, d);
  BottomCorner(rows, left + d, bottom - d, -1, d);
  BottomCorner(rows, right - d, bottom - d, 1, d);
}

}  // namespace

void RecordRoundRect(const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight, ShapeVerb verb, const Pattern* pat) {
  if (!IsRecording()) return;
  // Height first, the vertical-then-horizontal order of a Point.
  SInt16 size[2] = {ovalHeight, ovalWidth};
  RecordOpcode(kOpOvSize, size, 4);
  RecordShape(kOpFrameRRect, verb, r, 8, pat);
}

void FrameRoundRect(const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight) {
  if (!thePort) return;
  RecordRoundRect(r, ovalWidth, ovalHeight, kVerbFrame, nullptr);
  // A hidden pen still records the shape, so this test follows the recording.
  if (thePort->pnVis < 0) return;
  DrawingScope drawing;
  const Point saved = thePort->pnLoc;
  RoundRectOutline(r, ovalWidth, ovalHeight);
  thePort->pnLoc = saved;
}
