// Intersection, union, difference and exclusive-or of regions, band by band.
#include "graphics/region.h"

#include "graphics/region_internal.h"

using namespace region_detail;

namespace {

// Both operands are walked together; at every row where either changes, the combined list of
// the band below is compared with the one above and the change, if any, becomes a record.
void Combine(Op op, RgnHandle a, RgnHandle b, RgnHandle dst) {
  // Kept between calls so that their lists keep their room: most operations then allocate
  // nothing. Nothing called from here combines regions again.
  static RgnBandWalker wa, wb;
  static std::vector<SInt16> records, previous, current, change;
  records.clear();
  previous.clear();
  wa.Reset(a);
  wb.Reset(b);
  for (;;) {
    const SInt16 v = wa.bandEnd < wb.bandEnd ? wa.bandEnd : wb.bandEnd;
    if (v == kRgnEndMark) break;
    bool moved = false;
    if (wa.bandEnd == v) moved |= wa.Next();
    if (wb.bandEnd == v) moved |= wb.Next();
    if (!moved) break;
    CombinePoints(op, wa.points, wb.points, current);
    XorPoints(previous, current, change);
    if (!change.empty()) {
      records.push_back(v);
      records.insert(records.end(), change.begin(), change.end());
      records.push_back(kRgnEndMark);
      previous.swap(current);
    }
  }
  WriteRecords(dst, records);
  wa.rgn = wb.rgn = nullptr;
}

}  // namespace

void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  // Two rectangles: one SectRect, as the band walk would give the same rectangle.
  if (IsRectRgn(a) && IsRectRgn(b)) {
    const Rect& ra = (*a)->rgnBBox;
    const Rect& rb = (*b)->rgnBBox;
    Rect r{ra.top > rb.top ? ra.top : rb.top, ra.left > rb.left ? ra.left : rb.left,
           ra.bottom < rb.bottom ? ra.bottom : rb.bottom, ra.right < rb.right ? ra.right : rb.right};
    r = Rect{ClampCoord(r.top), ClampCoord(r.left), ClampCoord(r.bottom), ClampCoord(r.right)};
    SetRectForm(dst, r);
    return;
  }
  Combine(Op::Sect, a, b, dst);
}

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst) { Combine(Op::Union, a, b, dst); }
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst) { Combine(Op::Diff, a, b, dst); }
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst) { Combine(Op::Xor, a, b, dst); }
