/*
 * Collects the lines drawn between OpenPoly and ClosePoly in a growing handle, and moves, records
 * and frames finished polygons. OpenPoly starts a picture capture, and points arrive through
 * CapturePolygonPenPosition and CapturePolygonLine; ClosePoly discards the captured picture and
 * computes the bounding box. The state is file-wide, so one polygon can be open at a time. The
 * caller frees it with KillPoly.
 */
#include "graphics/polygon.h"

#include <cstring>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/picture_recorder.h"
#include "graphics/rect_math.h"
#include "graphics/shape_pen.h"
#include "memory_resources/memory_manager.h"

PolyHandle thePoly = nullptr;

namespace {

Handle savedPicSave = nullptr;
Handle polyPicture = nullptr;
bool movePending = false;
Point pendingMove = {0, 0};

void AppendPoint(Point p) {
  if (!thePoly) return;
  SInt32 size = (*thePoly)->polySize;
  if (size + 4 > 32767) return;  // polySize is 16-bit: the polygon stops growing there
  // The block may move when it grows, so thePoly is dereferenced again afterwards. polySize
  // changes last, so a failed growth leaves the polygon as it was.
  SetHandleSize(reinterpret_cast<Handle>(thePoly), size + 4);
  if (MemError() != noErr || GetHandleSize(reinterpret_cast<Handle>(thePoly)) != size + 4) return;
  std::memcpy(reinterpret_cast<char*>(*thePoly) + size, &p, 4);
  (*thePoly)->polySize = SInt16(size + 4);
}

Point PointAt(PolyHandle poly, int i) {
  Point p;
  std::memcpy(&p, reinterpret_cast<const char*>(*poly) + kPolygonHeaderSize + 4 * i, 4);
  return p;
}

void SetPointAt(PolyHandle poly, int i, Point p) {
  std::memcpy(reinterpret_cast<char*>(*poly) + kPolygonHeaderSize + 4 * i, &p, 4);
}

}  // namespace

void PolyOutline(PolyHandle poly) {
  const int n = PolyPointCount(poly);
  if (n <= 0) return;
  Point p = PointAt(poly, 0);
  MoveTo(p.h, p.v);
  for (int i = 1; i < n; ++i) {
    p = PointAt(poly, i);
    LineTo(p.h, p.v);
  }
}

void RecordPoly(PolyHandle poly, ShapeVerb verb, const Pattern* pat) {
  if (!IsRecording()) return;
  // RecordShape gets a plain pointer into the handle, so the block is locked against moving during
  // the call.
  HLock(reinterpret_cast<Handle>(poly));
  RecordShape(kOpFramePoly, verb, *poly, (*poly)->polySize, pat);
  HUnlock(reinterpret_cast<Handle>(poly));
}

void CapturePolygonPenPosition(Point p) {
  movePending = true;
  pendingMove = p;
}

// The first line stores its start and its end, later ones only their end, so two joined lines give
// three points. After a pen move the new position is added first and becomes a corner too.
void CapturePolygonLine(Point end) {
  if (!thePoly || !thePort) return;
  if (PolyPointCount(thePoly) == 0)
    AppendPoint(movePending ? pendingMove : thePort->pnLoc);
  else if (movePending)
    AppendPoint(pendingMove);
  movePending = false;
  AppendPoint(end);
}

PolyHandle OpenPoly() {
  if (!thePort) return nullptr;
  PolyHandle poly = reinterpret_cast<PolyHandle>(NewHandle(kPolygonHeaderSize));
  if (!poly) return nullptr;
  (*poly)->polySize = kPolygonHeaderSize;
  (*poly)->polyBBox = Rect{0, 0, 0, 0};
  // The port's picSave is put aside before the capture opens, and ClosePoly gives it back once the
  // capture is closed.
  savedPicSave = thePort->picSave;
  thePort->picSave = nullptr;
  movePending = false;
  thePoly = poly;
  const Rect frame{0, 0, 10, 10};
  polyPicture = OpenPictureCapture(&frame);
  return poly;
}

void ClosePoly() {
  if (!thePoly) return;
  ClosePictureCapture();
  if (polyPicture) KillPictureCapture(polyPicture);
  polyPicture = nullptr;
  SInt16 minV = 32000, minH = 32000, maxV = -32000, maxH = -32000;
  const int n = PolyPointCount(thePoly);
  for (int i = 0; i < n; ++i) {
    Point p = PointAt(thePoly, i);
    if (p.v < minV) minV = p.v;
    if (p.h < minH) minH = p.h;
    if (p.v > maxV) maxV = p.v;
    if (p.h > maxH) maxH = p.h;
  }
  (*thePoly)->polyBBox = Rect{minV, minH, maxV, maxH};
  thePoly = nullptr;
  movePending = false;
  if (thePort) thePort->picSave = savedPicSave;
  savedPicSave = nullptr;
}

void KillPoly(PolyHandle poly) {
  if (poly) DisposHandle(reinterpret_cast<Handle>(poly));
}

void OffsetPoly(PolyHandle poly, SInt16 dh, SInt16 dv) {
  if (!poly || (dh == 0 && dv == 0)) return;
  Rect box = (*poly)->polyBBox;
  OffsetRect(&box, dh, dv);
  (*poly)->polyBBox = box;
  const int n = PolyPointCount(poly);
  for (int i = 0; i < n; ++i) {
    Point p = PointAt(poly, i);
    p.h = SInt16(p.h + dh);
    p.v = SInt16(p.v + dv);
    SetPointAt(poly, i, p);
  }
}

void FramePoly(PolyHandle poly) {
  if (!thePort || !poly) return;
  // Recording comes before the visibility test, so a polygon framed with a hidden pen still
  // reaches the picture.
  RecordPoly(poly, kVerbFrame, nullptr);
  if (thePort->pnVis < 0) return;
  DrawingScope drawing;
  // The polygon is already recorded as one shape; the pause keeps the lines of its outline from
  // being recorded as well.
  RecordingPause pause;
  const Point saved = thePort->pnLoc;
  PolyOutline(poly);
  thePort->pnLoc = saved;
}
