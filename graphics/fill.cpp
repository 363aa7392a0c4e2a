/*
 * Cuts rectangles in buffer coordinates against the current clip and passes the visible pieces to
 * the pixel driver or a callback. The pen strokes turn local coordinates into buffer coordinates,
 * widen them by the pen size and end in FillClipped, while DrawLine breaks a slanted line into
 * such strokes. The walks draw nothing unless clipBands was built for the present effectiveClip,
 * so the band cache must be brought up to date after the clip changes.
 */
#include "graphics/fill.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "graphics/grafport.h"
#include "graphics/pixel_driver.h"
#include "graphics/region.h"

namespace {

struct TransparentSource {
  SInt32 left, top;
  const UInt8* source;
  SInt32 stride;
  UInt8 transparent;
};

}  // namespace

void FillClipped(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
  if (!thePort || !effectiveClip || clipBands.rgn != effectiveClip) return;
  // Adding bounds.top turns a buffer row back into a local one: with bounds.top = -30, buffer row
  // 40 is local row 10. The pattern therefore follows the port's origin.
  const SInt16 rowBase = thePort->portBits.bounds.top;
  const SInt16 phase = SInt16(-thePort->portBits.bounds.left);
  RgnClipRect(clipBands, left, top, right, bottom, [&](SInt16 l, SInt16 t, SInt16 r, SInt16 b) {
    pixelDriver.fillPenRect(l, t, r, b, SInt16(t + rowBase), phase);
  });
}

void FillClippedTransparent(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom, const UInt8* source,
                            SInt32 sourceStride, UInt8 transparent) {
  if (!thePort || !effectiveClip || clipBands.rgn != effectiveClip || !source) return;
  RgnClipRect(clipBands, left, top, right, bottom, [&](SInt16 l, SInt16 t, SInt16 r, SInt16 b) {
    // Clipping may cut off the upper left, so the source moves along with it: a piece starting 2
    // rows down and 3 columns in begins 2 * sourceStride + 3 bytes further on.
    const UInt8* s = source + std::ptrdiff_t(t - top) * sourceStride + (l - left);
    pixelDriver.drawRowsTransparent(l, t, r, b, s, sourceStride, transparent);
  });
}

void ForEachClippedPiece(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom, ClippedPieceProc piece, void* context) {
  if (!thePort || !effectiveClip || clipBands.rgn != effectiveClip) return;
  RgnClipRect(clipBands, left, top, right, bottom,
              [&](SInt16 l, SInt16 t, SInt16 r, SInt16 b) { piece(l, t, r, b, context); });
}

void HStroke(SInt16 ha, SInt16 v, SInt16 hb) {
  if (!thePort) return;
  const GrafPort& p = *thePort;
  SInt32 lo = ha < hb ? ha : hb, hi = ha < hb ? hb : ha;
  SInt32 left = lo - p.portBits.bounds.left;
  SInt32 right = hi + p.pnSize.h - 1 - p.portBits.bounds.left;
  SInt32 top = SInt32(v) - p.portBits.bounds.top;
  SInt32 bottom = SInt32(v) + p.pnSize.v - 1 - p.portBits.bounds.top;
  FillClipped(left, top, right, bottom);
  thePort->pnLoc = Point{v, hb};
}

// Writes first and last only when it returns true, so a caller's remembered stretch survives a
// false result.
bool HStrokeRowsInert(SInt16 v, SInt32* first, SInt32* last) {
  if (!thePort) return false;
  constexpr SInt32 kFar = 1 << 20;  // beyond every row a stroke can name
  // The stroke on local row u covers buffer rows u - top .. u - top + depth; all must be inert.
  const SInt32 top = thePort->portBits.bounds.top;
  const SInt32 depth = thePort->pnSize.v > 1 ? thePort->pnSize.v - 1 : 0;
  const SInt32 row = SInt32(v) - top;
  // Rows outside the clip's box draw nothing, whether a region is being captured or not.
  if (effectiveClip && clipBands.rgn == effectiveClip) {
    const Rect& box = (*effectiveClip)->rgnBBox;
    // The whole pen height must stay above the box. With box.top = 50, depth = 2 and bounds.top =
    // 0, the last inert row is 47, whose stroke covers rows 47 to 49.
    if (row + depth < box.top) {
      *first = -kFar;
      *last = box.top - depth - 1 + top;
      return true;
    }
    if (row > box.bottom - 1) {
      *first = box.bottom + top;
      *last = kFar;
      return true;
    }
  }
  if (!thePort->rgnSave) return false;
  SInt32 from = 0, to = 0;
  if (!orva_region_lignes_inertes(thePort->rgnSave, row, &from, &to)) return false;
  // The pen's lower rows must be inert too: an inert stretch of 10 to 20 with depth 2 allows
  // strokes on rows 10 to 18 only.
  if (to - depth < row) return false;
  *first = from + top;
  *last = to - depth + top;
  return true;
}

void VStroke(SInt16 h, SInt16 va, SInt16 vb) {
  if (!thePort) return;
  if (!thePort->rgnSave) {
    const GrafPort& p = *thePort;
    SInt32 lo = va < vb ? va : vb, hi = va < vb ? vb : va;
    SInt32 left = SInt32(h) - p.portBits.bounds.left;
    SInt32 right = SInt32(h) + p.pnSize.h - 1 - p.portBits.bounds.left;
    SInt32 top = lo - p.portBits.bounds.top;
    SInt32 bottom = hi + p.pnSize.v - 1 - p.portBits.bounds.top;
    FillClipped(left, top, right, bottom);
  }
  thePort->pnLoc = Point{vb, h};
}

void DrawLine(SInt16 hb, SInt16 vb) {
  if (!thePort) return;
  SInt16 ha = thePort->pnLoc.h, va = thePort->pnLoc.v;
  if (rgnReplaying) {
    orva_region_ajoute_segment(ha, va, hb, vb);
    thePort->pnLoc = Point{vb, hb};
    return;
  }
  if (va == vb) {
    HStroke(ha, va, hb);
  } else if (ha == hb) {
    VStroke(ha, va, vb);
  } else {
    SInt32 h0 = ha, v0 = va, h1 = hb, v1 = vb;
    // Going downwards makes dv positive, and the branches above have taken dv = 0 and dh = 0, so
    // neither division below can be by zero.
    if (v0 > v1) {
      std::swap(h0, h1);
      std::swap(v0, v1);
    }
    const SInt32 dh = std::abs(h1 - h0), dv = v1 - v0;
    const int dir = h1 > h0 ? 1 : -1;
    // 16.16 fixed point; 64-bit so that lines longer than 32767 pixels across cannot overflow.
    if (dh > dv || thePort->rgnSave) {
      SInt32 h = h0;
      // x starts at the pixel's centre and is advanced before each stroke, so nh is where the next
      // row begins. From (0, 0) to (4, 2) the step is 2 and the rows get columns 0-1, 2-3 and 4;
      // the clamp to h1 stops the last row from overshooting.
      std::int64_t x = (std::int64_t(h0) << 16) + 0x8000;
      const std::int64_t step = (std::int64_t(dh) << 16) / dv;
      for (SInt32 v = v0; v <= v1; ++v) {
        x += dir * step;
        SInt32 nh = SInt32(x >> 16);
        if (dir > 0 ? nh > h1 : nh < h1) nh = h1;
        if (nh == h)
          HStroke(SInt16(h), SInt16(v), SInt16(h));
        else if (dir > 0)
          HStroke(SInt16(h), SInt16(v), SInt16(nh - 1));
        else
          HStroke(SInt16(nh + 1), SInt16(v), SInt16(h));
        h = nh;
      }
    } else {
      SInt32 v = v0;
      std::int64_t y = (std::int64_t(v0) << 16) + 0x8000;
      const std::int64_t step = (std::int64_t(dv) << 16) / dh;
      // The exit test follows the stroke so that column h1 is drawn too, whichever way h runs.
      for (SInt32 h = h0;; h += dir) {
        y += step;
        SInt32 nv = SInt32(y >> 16);
        if (nv > v1) nv = v1;
        if (nv == v)
          VStroke(SInt16(h), SInt16(v), SInt16(v));
        else
          VStroke(SInt16(h), SInt16(v), SInt16(nv - 1));
        v = nv;
        if (h == h1) break;
      }
    }
  }
  // The strokes moved pnLoc, and after a swap they finished at the starting end, so the requested
  // end is set here.
  thePort->pnLoc = Point{vb, hb};
}
