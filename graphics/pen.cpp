/*
 * Keeps the pen state in the current port and passes most changes on to the picture recorder as
 * opcodes. Without a current port the calls do nothing, and GetPen and GetPenState leave their
 * output untouched. Changes of pen mode or pattern also set penChanged.
 */
#include "graphics/pen.h"

#include "graphics/drawing_bracket.h"
#include "graphics/fill.h"
#include "graphics/grafport.h"
#include "graphics/picture_recorder.h"

void GetPen(Point* pt) {
  if (thePort) *pt = thePort->pnLoc;
}

void MoveTo(SInt16 h, SInt16 v) {
  if (!thePort) return;
  thePort->pnLoc = Point{v, h};
  RecordOpcode(kOpPenPosition, &thePort->pnLoc, 4);
}

void Move(SInt16 dh, SInt16 dv) {
  if (!thePort) return;
  // The sum is cut back to 16 bits, and the recorder gets the resulting absolute position, not the
  // offset.
  thePort->pnLoc.h = SInt16(thePort->pnLoc.h + dh);
  thePort->pnLoc.v = SInt16(thePort->pnLoc.v + dv);
  RecordOpcode(kOpPenPosition, &thePort->pnLoc, 4);
}

void LineTo(SInt16 h, SInt16 v) {
  if (!thePort) return;
  DrawingScope drawing;
  Point end{v, h};
  // Only the end point is recorded; the start is wherever the pen stood. A hidden pen still
  // records the line and moves to its end.
  RecordOpcode(kOpLineFrom, &end, 4);
  if (thePort->pnVis >= 0)
    DrawLine(h, v);
  else
    thePort->pnLoc = end;
}

void Line(SInt16 dh, SInt16 dv) {
  if (!thePort) return;
  LineTo(SInt16(thePort->pnLoc.h + dh), SInt16(thePort->pnLoc.v + dv));
}

void PenSize(SInt16 width, SInt16 height) {
  if (!thePort) return;
  thePort->pnSize = Point{height, width};
  RecordOpcode(kOpPnSize, &thePort->pnSize, 4);
}

void PenMode(SInt16 mode) {
  if (!thePort) return;
  thePort->pnMode = mode;
  penChanged = true;
  RecordOpcode(kOpPnMode, &mode, 2);
}

void PenPat(const Pattern* pat) {
  if (!thePort) return;
  thePort->pnPat = *pat;
  penChanged = true;
  RecordOpcode(kOpPnPat, pat, 8);
}

void BackPat(const Pattern* pat) {
  if (!thePort) return;
  thePort->bkPat = *pat;
  RecordOpcode(kOpBkPat, pat, 8);
}

void PenNormal() {
  PenSize(1, 1);
  PenMode(patCopy);
  PenPat(&black);
}

// Visibility is a counter, so hides nest: two calls need two ShowPen calls before LineTo draws
// again.
void HidePen() {
  if (thePort) --thePort->pnVis;
}

void ShowPen() {
  if (thePort) ++thePort->pnVis;
}

void GetPenState(PenState* ps) {
  if (!thePort) return;
  ps->pnLoc = thePort->pnLoc;
  ps->pnSize = thePort->pnSize;
  ps->pnMode = thePort->pnMode;
  ps->pnPat = thePort->pnPat;
}

void SetPenState(const PenState* ps) {
  if (!thePort) return;
  thePort->pnLoc = ps->pnLoc;
  thePort->pnSize = ps->pnSize;
  thePort->pnMode = ps->pnMode;
  thePort->pnPat = ps->pnPat;
  penChanged = true;
}

void SetPenStateUnrecorded(const PenState* ps) {
  if (!thePort) return;
  Handle saved = thePort->picSave;
  // With picSave null the port has no picture to record into; the same handle goes back
  // afterwards.
  thePort->picSave = nullptr;
  SetPenState(ps);
  thePort->picSave = saved;
}
