// Questions about regions: membership of a point, meeting a rectangle, equality.
#include "graphics/region.h"

#include <algorithm>

#include "graphics/rect_math.h"
#include "graphics/region_internal.h"

using namespace region_detail;

namespace {

// Whether h lies inside one of the intervals of a band list.
bool InsideBand(const std::vector<SInt16>& points, SInt16 h) {
  // The number of points at or before h is odd exactly when h is inside.
  const auto it = std::upper_bound(points.begin(), points.end(), h);
  return ((it - points.begin()) & 1) != 0;
}

// Whether some interval of a band list overlaps the columns left..right - 1.
bool BandMeets(const std::vector<SInt16>& points, SInt16 left, SInt16 right) {
  if (left >= right) return false;
  if (InsideBand(points, left)) return true;
  // Outside at left: a point inside (left, right) starts an interval there.
  const auto it = std::upper_bound(points.begin(), points.end(), left);
  return it != points.end() && *it < right;
}

}  // namespace

bool PtInRgn(Point pt, RgnHandle rgn) {
  if (!PtInRect(pt, &(*rgn)->rgnBBox)) return false;
  if (IsRectRgn(rgn)) return true;
  if (rgn == clipBands.rgn) {
    clipBands.Seek(pt.v);
    return InsideBand(clipBands.points, pt.h);
  }
  // Without building the band: pt is inside when an odd number of inversion points at or left of
  // pt.h lie in the records at or above pt.v.
  const SInt16* w = Words(rgn);
  const SInt32 count = RecordLimit(rgn) / 2;
  bool inside = false;
  for (SInt32 i = 5; i < count && w[i] != kRgnEndMark && w[i] <= pt.v;) {
    for (++i; i < count && w[i] != kRgnEndMark; ++i) {
      if (w[i] > pt.h) {
        while (i < count && w[i] != kRgnEndMark) ++i;
        break;
      }
      inside = !inside;
    }
    ++i;
  }
  return inside;
}

bool RectInRgn(const Rect* r, RgnHandle rgn) {
  Rect meet;
  if (!SectRect(r, &(*rgn)->rgnBBox, &meet) || EmptyRect(&meet)) return false;
  if (IsRectRgn(rgn)) return true;
  // The clipped fill's walker answers for its own region, from its cached band when it can.
  static RgnBandWalker local;  // kept, so that its list keeps its room between calls
  RgnBandWalker& w = rgn == clipBands.rgn ? clipBands : local;
  if (&w == &local) local.Reset(rgn);
  w.Seek(meet.top);
  for (;;) {
    if (BandMeets(w.points, meet.left, meet.right)) return true;
    if (w.bandEnd >= meet.bottom || !w.Next()) return false;
  }
}

bool EqualRgn(RgnHandle a, RgnHandle b) {
  if (IsRectRgn(a) && IsRectRgn(b)) {
    const bool emptyA = EmptyRect(&(*a)->rgnBBox), emptyB = EmptyRect(&(*b)->rgnBBox);
    if (emptyA || emptyB) return emptyA && emptyB;
    return (*a)->rgnBBox == (*b)->rgnBBox;
  }
  RgnBandWalker wa, wb;
  wa.Reset(a);
  wb.Reset(b);
  for (;;) {
    if (wa.points != wb.points) return false;
    const SInt16 v = wa.bandEnd < wb.bandEnd ? wa.bandEnd : wb.bandEnd;
    if (v == kRgnEndMark) return true;
    bool moved = false;
    if (wa.bandEnd == v) moved |= wa.Next();
    if (wb.bandEnd == v) moved |= wb.Next();
    if (!moved) return true;
  }
}
