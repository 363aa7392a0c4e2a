// Polygons: defined by drawing lines between OpenPoly and ClosePoly, framed as a polyline and
// filled through a region built from that outline.
#pragma once

#include "graphics/quickdraw_types.h"

extern PolyHandle thePoly;  // the polygon being defined, or null

PolyHandle OpenPoly();
void ClosePoly();
void KillPoly(PolyHandle poly);
void OffsetPoly(PolyHandle poly, SInt16 dh, SInt16 dv);
inline int PolyPointCount(PolyHandle poly) { return ((*poly)->polySize - kPolygonHeaderSize) / 4; }

void FramePoly(PolyHandle poly);
void PaintPoly(PolyHandle poly);
void ErasePoly(PolyHandle poly);
void InvertPoly(PolyHandle poly);
void FillPoly(PolyHandle poly, const Pattern* pat);

// The picture recorder's point capture: a recorded pen position or line while thePoly is set.
void CapturePolygonPenPosition(Point p);
void CapturePolygonLine(Point end);
