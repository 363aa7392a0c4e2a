#include "graphics/scroll_rect.h"

#include "graphics/drawing_bracket.h"
#include "graphics/fill.h"
#include "graphics/grafport.h"
#include "graphics/pixel_driver.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shape_pen.h"

namespace {

struct RowPieces {
  SInt16 from[64];
  SInt16 to[64];
  int count;
  bool overflow;
};

void CollectPiece(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, void* context) {
  auto* p = static_cast<RowPieces*>(context);
  if (p->count == 64) {
    p->overflow = true;
    return;
  }
  p->from[p->count] = left;
  p->to[p->count] = right;
  ++p->count;
}

// Copies the visible pieces of destination row y (buffer coordinates) from dh columns left and
// dv rows up, right to left when the move goes right so no piece reads pixels already moved.
void MoveRow(SInt32 left, SInt32 right, SInt32 y, SInt32 dh, SInt32 dv) {
  RowPieces pieces{{}, {}, 0, false};
  ForEachClippedPiece(left, y, right, y, CollectPiece, &pieces);
  if (pieces.overflow) {
    // A clip with more than 64 intervals on one row: move the row in chunks of 64 intervals.
    SInt32 start = left;
    while (start <= right) {
      pieces = RowPieces{{}, {}, 0, false};
      ForEachClippedPiece(start, y, right, y, CollectPiece, &pieces);
      if (pieces.count == 0) break;
      for (int i = dh > 0 ? pieces.count - 1 : 0; dh > 0 ? i >= 0 : i < pieces.count; i += dh > 0 ? -1 : 1)
        pixelDriver.copyRow(SInt16(pieces.from[i] - dh), SInt16(y - dv), SInt16(pieces.to[i] - dh), pieces.from[i],
                            SInt16(y));
      start = pieces.to[pieces.count - 1] + 1;
    }
    return;
  }
  for (int i = dh > 0 ? pieces.count - 1 : 0; dh > 0 ? i >= 0 : i < pieces.count; i += dh > 0 ? -1 : 1)
    pixelDriver.copyRow(SInt16(pieces.from[i] - dh), SInt16(y - dv), SInt16(pieces.to[i] - dh), pieces.from[i],
                        SInt16(y));
}

}  // namespace

void ScrollRect(const Rect* r, SInt16 dh, SInt16 dv, RgnHandle updateRgn) {
  if (!thePort) return;
  if (dh == 0 && dv == 0) {
    if (updateRgn) SetEmptyRgn(updateRgn);
    return;
  }
  DrawingScope drawing;
  // Where the kept pixels land: r moved, cut back to r.
  Rect moved{SInt16(r->top + dv), SInt16(r->left + dh), SInt16(r->bottom + dv), SInt16(r->right + dh)};
  Rect dst;
  bool overlap = SectRect(r, &moved, &dst) && !EmptyRect(&dst);
  if (overlap) {
    const Rect& b = thePort->portBits.bounds;
    // A downward move copies the bottom rows first.
    const SInt32 left = dst.left - b.left, right = dst.right - 1 - b.left;
    if (dv > 0) {
      for (SInt32 y = dst.bottom - 1; y >= dst.top; --y) MoveRow(left, right, y - b.top, dh, dv);
    } else {
      for (SInt32 y = dst.top; y < dst.bottom; ++y) MoveRow(left, right, y - b.top, dh, dv);
    }
  }
  RgnHandle uncovered = updateRgn ? updateRgn : NewRgn();
  if (!uncovered) return;
  RectRgn(uncovered, r);
  if (overlap) {
    RgnHandle kept = NewRgn();
    if (kept) {
      RectRgn(kept, &dst);
      DiffRgn(uncovered, kept, uncovered);
      DisposeRgn(kept);
    }
  }
  {
    RecordingPause pause;
    EraseRgn(uncovered);
  }
  if (!updateRgn) DisposeRgn(uncovered);
}
