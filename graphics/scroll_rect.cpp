#include "graphics/scroll_rect.h"

#include <vector>

#include "graphics/drawing_bracket.h"
#include "graphics/fill.h"
#include "graphics/grafport.h"
#include "graphics/pixel_driver.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shape_pen.h"

namespace {

struct RowPiece {
  SInt16 from, to;
};

void CollectPiece(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, void* context) {
  static_cast<std::vector<RowPiece>*>(context)->push_back(RowPiece{left, right});
}

// Copies the visible pieces of destination row y (buffer coordinates) from dh columns left and
// dv rows up, right to left when the move goes right so no piece reads pixels already moved.
void MoveRow(std::vector<RowPiece>& pieces, SInt32 left, SInt32 right, SInt32 y, SInt32 dh, SInt32 dv) {
  pieces.clear();
  ForEachClippedPiece(left, y, right, y, CollectPiece, &pieces);
  const int n = int(pieces.size());
  for (int k = 0; k < n; ++k) {
    const RowPiece& p = pieces[std::size_t(dh > 0 ? n - 1 - k : k)];
    pixelDriver.copyRow(SInt16(p.from - dh), SInt16(y - dv), SInt16(p.to - dh), p.from, SInt16(y));
  }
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
    std::vector<RowPiece> pieces;
    if (dv > 0) {
      for (SInt32 y = dst.bottom - 1; y >= dst.top; --y) MoveRow(pieces, left, right, y - b.top, dh, dv);
    } else {
      for (SInt32 y = dst.top; y < dst.bottom; ++y) MoveRow(pieces, left, right, y - b.top, dh, dv);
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
