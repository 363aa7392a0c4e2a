/*
 * Draws rectangles on the current port, doing nothing without one. Paint, erase, invert and fill
 * share one routine that fills the interior in a single drawing scope, while framing strokes up to
 * four edges, each in its own scope.
 */
#include <utility>

#include "graphics/drawing_bracket.h"
#include "graphics/fill.h"
#include "graphics/grafport.h"
#include "graphics/shape_pen.h"
#include "graphics/shapes.h"

namespace {

void DrawRectVerb(const Rect* r, ShapeVerb verb, const Pattern* pat) {
  if (!thePort) return;
  // Recording comes before the visibility test, so a hidden pen still records the shape.
  RecordShape(kOpFrameRect, verb, r, 8, pat);
  if (thePort->pnVis < 0 || r->left >= r->right || r->top >= r->bottom) return;
  DrawingScope drawing;
  VerbPen pen(verb, pat);
  FillLocalRect(r->left, r->top, r->right - 1, r->bottom - 1);
}

}  // namespace

void FrameRect(const Rect* rect) {
  if (!thePort) return;
  RecordShape(kOpFrameRect, kVerbFrame, rect, 8, nullptr);
  if (thePort->pnVis < 0) return;
  Rect r = *rect;
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  const Point saved = thePort->pnLoc;
  // Pulls the far edges in by the pen size: right 50 with a pen 2 wide strokes at 48.
  const SInt16 right = SInt16(r.right - thePort->pnSize.h);
  const SInt16 bottom = SInt16(r.bottom - thePort->pnSize.v);
  {
    DrawingScope edge;
    HStroke(r.left, r.top, right);
  }
  {
    DrawingScope edge;
    HStroke(r.left, bottom, right);
  }
  // Skips the sides when no row lies between the top and bottom stroke positions.
  if (bottom > r.top + 1) {
    {
      DrawingScope edge;
      VStroke(r.left, r.top, bottom);
    }
    {
      DrawingScope edge;
      VStroke(right, r.top, bottom);
    }
  }
  thePort->pnLoc = saved;
}

void PaintRect(const Rect* r) { DrawRectVerb(r, kVerbPaint, nullptr); }
void EraseRect(const Rect* r) { DrawRectVerb(r, kVerbErase, nullptr); }
void InvertRect(const Rect* r) { DrawRectVerb(r, kVerbInvert, nullptr); }
void FillRect(const Rect* r, const Pattern* pat) { DrawRectVerb(r, kVerbFill, pat); }
