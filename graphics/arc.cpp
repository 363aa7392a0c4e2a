// Arcs as polylines along the oval, and wedges as regions of the arc closed at the centre.
#include <cmath>
#include <cstdlib>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/shape_pen.h"
#include "graphics/shapes.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// One polyline vertex per degree keeps the chord within a fraction of a pixel of the oval for
// every size the screen can show.
constexpr int kDegreesPerStep = 1;

}  // namespace

void ArcPolyline(const Rect* r, SInt16 startAngle, SInt16 arcAngle, bool fromCurrentPen) {
  int span = arcAngle;
  if (span > 360) span = 360;
  if (span < -360) span = -360;
  const int steps = std::abs(span) / kDegreesPerStep + (std::abs(span) % kDegreesPerStep ? 1 : 0);
  Point p = ArcPoint(r, startAngle);
  if (fromCurrentPen)
    LineTo(p.h, p.v);
  else
    MoveTo(p.h, p.v);
  Point last = p;
  for (int i = 1; i <= steps; ++i) {
    double a = startAngle + double(span) * i / (steps ? steps : 1);
    Point q = ArcPoint(r, a);
    if (q == last) continue;
    LineTo(q.h, q.v);
    last = q;
  }
  if (steps == 0) LineTo(p.h, p.v);
}

void RecordArc(const Rect* r, SInt16 startAngle, SInt16 arcAngle, ShapeVerb verb, const Pattern* pat) {
  if (!IsRecording()) return;
  if (verb == kVerbFill && pat) RecordOpcode(kOpFillPat, pat, 8);
  SInt16 angles[2] = {startAngle, arcAngle};
  RecordOpcode2(UInt16(UInt16(kOpFrameArc) + UInt16(verb)), r, 8, angles, 4);
}

Point ArcPoint(const Rect* r, double angle) {
  const double t = (90.0 - angle) * kPi / 180.0;
  const int ch = (SInt32(r->left) + r->right) / 2, cv = (SInt32(r->top) + r->bottom) / 2;
  const double h = ch + 0.5 + std::cos(t) * (SInt32(r->right) - r->left) / 2.0;
  const double v = cv + 0.5 - std::sin(t) * (SInt32(r->bottom) - r->top) / 2.0;
  return Point{SInt16(int(v)), SInt16(int(h))};
}

void FrameArc(const Rect* r, SInt16 startAngle, SInt16 arcAngle) {
  if (!thePort) return;
  RecordArc(r, startAngle, arcAngle, kVerbFrame, nullptr);
  if (thePort->pnVis < 0) return;
  DrawingScope drawing;
  RecordingPause pause;
  const Point saved = thePort->pnLoc;
  ArcPolyline(r, startAngle, arcAngle, false);
  thePort->pnLoc = saved;
}
