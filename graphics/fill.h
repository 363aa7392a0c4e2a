// The clipped fill that every shape ends in, and the pen strokes built on it. The region code
// draws regions through FillClipped and captures shapes by replacing pixelDriver.fillPenRect.
#pragma once

#include "graphics/quickdraw_types.h"

// left..right, top..bottom inclusive, in buffer coordinates. Cuts the rectangle against
// effectiveClip band by band (the band cache survives between calls until UpdateEffectiveClip)
// and fills every visible piece with pixelDriver.fillPenRect, the pattern aligned on the port's
// local coordinates.
void FillClipped(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom);
// The same walk for a transparent block copy: source points at the pixel for (left, top) and the
// visible pieces go to pixelDriver.drawRowsTransparent.
void FillClippedTransparent(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom, const UInt8* source,
                            SInt32 sourceStride, UInt8 transparent);
// The same walk for any per-piece action (inclusive buffer coordinates).
using ClippedPieceProc = void (*)(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, void* context);
void ForEachClippedPiece(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom, ClippedPieceProc piece, void* context);

// Pen strokes in local coordinates of the current port, widened by pnSize.
// HStroke: columns min(ha, hb) .. max(ha, hb) + pnSize.h - 1 on rows v .. v + pnSize.v - 1;
// pnLoc becomes (hb, v).
void HStroke(SInt16 ha, SInt16 v, SInt16 hb);
// The local rows first .. last around v on which an HStroke (with the current pen and origin)
// would change nothing: rows outside the clip's box, and while a region is captured through the
// port's rgnSave, rows the full region can no longer take. False when a stroke on row v may
// change something.
bool HStrokeRowsInert(SInt16 v, SInt32* first, SInt32* last);
// The rows a shape generator may pass over without stroking them: the two stretches last found
// inert. Any stroke drawn may change what is inert, so it must call Drew().
struct InertStrokeRows {
  SInt32 first[2] = {1, 1}, last[2] = {0, 0};
  int older = 0;
  bool Skips(SInt16 v) {
    for (int i = 0; i < 2; ++i) {
      if (v >= first[i] && v <= last[i]) return true;
    }
    if (!HStrokeRowsInert(v, &first[older], &last[older])) return false;
    older ^= 1;
    return true;
  }
  void Drew() {
    first[0] = first[1] = 1;
    last[0] = last[1] = 0;
  }
  // The remembered inert stretch holding row v (after Skips(v) returned true), so that a
  // generator can pass over the whole stretch without asking row by row.
  SInt32 FirstInert(SInt16 v) const { return v >= first[0] && v <= last[0] ? first[0] : first[1]; }
  SInt32 LastInert(SInt16 v) const { return v >= first[0] && v <= last[0] ? last[0] : last[1]; }
};
// VStroke: rows min .. max + pnSize.v - 1 on columns h .. h + pnSize.h - 1; pnLoc becomes (h, vb).
// Draws nothing while the port's rgnSave is set (region capture keeps horizontal runs only).
void VStroke(SInt16 h, SInt16 va, SInt16 vb);
// A line from pnLoc to (hb, vb) with the pen; pnLoc ends at (hb, vb). While the region capture
// replays a shape (rgnReplaying) the line goes to the region's edge collector instead.
void DrawLine(SInt16 hb, SInt16 vb);
