// The filled forms of ovals (inverted), round rectangles, wedges and polygons: the framed outline
// is captured as a region, which is then painted, erased, inverted or filled. The verb records
// its own opcode; the region steps record nothing.
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/polygon.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shape_pen.h"
#include "graphics/shapes.h"

namespace {

void DrawRegionVerb(RgnHandle rgn, ShapeVerb verb, const Pattern* pat) {
  switch (verb) {
    case kVerbPaint:
      PaintRgn(rgn);
      break;
    case kVerbErase:
      EraseRgn(rgn);
      break;
    case kVerbInvert:
      InvertRgn(rgn);
      break;
    default:
      FillRgn(rgn, pat);
      break;
  }
}

// The local rectangle that holds every pixel the port can draw (its visible and clip regions'
// boxes); false when it is empty.
bool DrawableBox(Rect* box) {
  if (!thePort->visRgn || !thePort->clipRgn) return false;
  return SectRect(&(*thePort->visRgn)->rgnBBox, &(*thePort->clipRgn)->rgnBBox, box);
}

// Captures what outline() draws as a region and draws it with the verb. The region is drawn and
// thrown away, so it needs to be right only where the port can draw: a huge shape then costs the
// rows of the window, not its own. A shape replayed while another region is captured keeps feeding
// that one its strokes and lines as they come.
template <class Outline>
void FillOutline(ShapeVerb verb, const Pattern* pat, Outline&& outline) {
  if (thePort->pnVis < 0) return;
  Rect window{};
  if (!rgnReplaying && !DrawableBox(&window)) return;
  RecordingPause pause;
  RgnHandle rgn = NewRgn();
  if (!rgn) return;
  const Point saved = thePort->pnLoc;
  OpenRgn();
  outline();
  CloseRgnWithin(rgn, rgnReplaying ? nullptr : &window);
  DrawRegionVerb(rgn, verb, pat);
  DisposeRgn(rgn);
  thePort->pnLoc = saved;
}

void RoundRectVerb(const Rect* r, SInt16 w, SInt16 h, ShapeVerb verb, const Pattern* pat) {
  if (!thePort) return;
  RecordRoundRect(r, w, h, verb, pat);
  FillOutline(verb, pat, [&] { FrameRoundRect(r, w, h); });
}

void WedgeVerb(const Rect* r, SInt16 startAngle, SInt16 arcAngle, ShapeVerb verb, const Pattern* pat) {
  if (!thePort) return;
  RecordArc(r, startAngle, arcAngle, verb, pat);
  const SInt16 ch = SInt16((SInt32(r->left) + r->right) / 2), cv = SInt16((SInt32(r->top) + r->bottom) / 2);
  FillOutline(verb, pat, [&] {
    MoveTo(ch, cv);
    ArcPolyline(r, startAngle, arcAngle, true);
    LineTo(ch, cv);
  });
}

void PolyVerb(PolyHandle poly, ShapeVerb verb, const Pattern* pat) {
  if (!thePort || !poly) return;
  RecordPoly(poly, verb, pat);
  FillOutline(verb, pat, [&] { PolyOutline(poly); });
}

}  // namespace

void InvertOval(const Rect* r) {
  if (!thePort) return;
  RecordShape(kOpFrameOval, kVerbInvert, r, 8, nullptr);
  FillOutline(kVerbInvert, nullptr, [&] { FrameOval(r); });
}

void PaintRoundRect(const Rect* r, SInt16 w, SInt16 h) { RoundRectVerb(r, w, h, kVerbPaint, nullptr); }
void EraseRoundRect(const Rect* r, SInt16 w, SInt16 h) { RoundRectVerb(r, w, h, kVerbErase, nullptr); }
void InvertRoundRect(const Rect* r, SInt16 w, SInt16 h) { RoundRectVerb(r, w, h, kVerbInvert, nullptr); }
void FillRoundRect(const Rect* r, SInt16 w, SInt16 h, const Pattern* pat) { RoundRectVerb(r, w, h, kVerbFill, pat); }

void PaintArc(const Rect* r, SInt16 s, SInt16 a) { WedgeVerb(r, s, a, kVerbPaint, nullptr); }
void EraseArc(const Rect* r, SInt16 s, SInt16 a) { WedgeVerb(r, s, a, kVerbErase, nullptr); }
void InvertArc(const Rect* r, SInt16 s, SInt16 a) { WedgeVerb(r, s, a, kVerbInvert, nullptr); }
void FillArc(const Rect* r, SInt16 s, SInt16 a, const Pattern* pat) { WedgeVerb(r, s, a, kVerbFill, pat); }

void PaintPoly(PolyHandle poly) { PolyVerb(poly, kVerbPaint, nullptr); }
void ErasePoly(PolyHandle poly) { PolyVerb(poly, kVerbErase, nullptr); }
void InvertPoly(PolyHandle poly) { PolyVerb(poly, kVerbInvert, nullptr); }
void FillPoly(PolyHandle poly, const Pattern* pat) { PolyVerb(poly, kVerbFill, pat); }
