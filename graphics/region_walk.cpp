// The band walker: the current band of a region and its inversion points, stepped record by
// record.
#include "graphics/region.h"

#include <algorithm>

#include "graphics/region_internal.h"

using namespace region_detail;

RgnBandWalker clipBands;

namespace {

// Stage numbers of the two virtual records of a rectangular region.
constexpr SInt32 kRectTopPending = 0;
constexpr SInt32 kRectBottomPending = 1;

std::vector<SInt16>& Scratch() {
  static std::vector<SInt16> scratch;
  return scratch;
}

// After a record, word i of the region's w[0..count) starts the next record or ends the list:
// the band reaches to that record's row, or to the last row.
void FollowRecord(RgnBandWalker& walker, const SInt16* w, SInt32 count, SInt32 i) {
  if (i < count && w[i] != kRgnEndMark) {
    walker.next = 2 * i;
    walker.bandEnd = w[i];
  } else {
    walker.next = -1;
    walker.bandEnd = 32767;
  }
}

}  // namespace

void RgnBandWalker::Reset(RgnHandle region) {
  rgn = region;
  points.clear();
  bandTop = -32768;
  bandEnd = 32767;
  next = -1;
  if (rgn == nullptr) return;
  const SInt32 limit = RecordLimit(rgn);
  if (limit == 0) {
    const Rect& r = (*rgn)->rgnBBox;
    const SInt16 top = ClampCoord(r.top), bottom = ClampCoord(r.bottom);
    if (top < bottom && ClampCoord(r.left) < ClampCoord(r.right)) {
      next = kRectTopPending;
      bandEnd = top;
    }
    return;
  }
  const SInt16* w = Words(rgn);
  if (limit >= 12 && w[5] != kRgnEndMark) {
    next = 10;
    bandEnd = w[5];
  }
}

bool RgnBandWalker::Next() {
  if (next < 0 || rgn == nullptr) return false;
  const SInt32 limit = RecordLimit(rgn);
  if (limit == 0) {
    const Rect& r = (*rgn)->rgnBBox;
    if (next == kRectTopPending) {
      points.assign({ClampCoord(r.left), ClampCoord(r.right)});
      bandTop = ClampCoord(r.top);
      bandEnd = ClampCoord(r.bottom);
      next = kRectBottomPending;
    } else {
      points.clear();
      bandTop = ClampCoord(r.bottom);
      bandEnd = 32767;
      next = -1;
    }
    return true;
  }
  const SInt16* w = Words(rgn);
  const SInt32 count = limit / 2;
  SInt32 i = next / 2;
  if (i >= count) {
    next = -1;
    return false;
  }
  bandTop = w[i++];
  // Exclusive-or the record's points into the band list, in place through a scratch list.
  std::vector<SInt16>& out = Scratch();
  out.clear();
  std::size_t k = 0;
  while (i < count && w[i] != kRgnEndMark) {
    const SInt16 h = w[i];
    while (k < points.size() && points[k] < h) out.push_back(points[k++]);
    if (k < points.size() && points[k] == h) {
      ++k;
    } else {
      out.push_back(h);
    }
    ++i;
  }
  out.insert(out.end(), points.begin() + std::ptrdiff_t(k), points.end());
  points.swap(out);
  FollowRecord(*this, w, count, i + 1);  // past the record's 32767
  return true;
}

void RgnBandWalker::Seek(SInt16 v) {
  if (v < bandTop) Reset(rgn);
  while (v >= bandEnd && Next()) {
  }
}

void RgnBandWalker::Skip(SInt16 v) {
  if (rgn != nullptr && v < bandTop) Reset(rgn);
  if (rgn == nullptr || next < 0 || v < bandEnd) return;
  const SInt32 limit = RecordLimit(rgn);
  // Toggling equals merging only on a strictly increasing list; the rectangular form has two
  // bands and nothing to gain.
  bool toggling = limit > 0 && std::adjacent_find(points.begin(), points.end(),
                                                  [](SInt16 a, SInt16 b) { return a >= b; }) == points.end();
  while (toggling && next >= 0 && v >= bandEnd) {
    const SInt16* w = Words(rgn);
    const SInt32 count = limit / 2;
    SInt32 i = next / 2;
    if (i >= count) break;  // Next ends the walk
    SInt32 end = i + 1;
    while (end < count && w[end] != kRgnEndMark) ++end;
    for (SInt32 j = i + 2; j < end; ++j) {
      if (w[j - 1] >= w[j]) toggling = false;
    }
    if (!toggling) break;  // this record goes through Next
    bandTop = w[i];
    for (SInt32 j = i + 1; j < end; ++j) {
      const auto at = std::lower_bound(points.begin(), points.end(), w[j]);
      if (at != points.end() && *at == w[j]) {
        points.erase(at);
      } else {
        points.insert(at, w[j]);
      }
    }
    FollowRecord(*this, w, count, end + 1);  // past the record's 32767
  }
  while (v >= bandEnd && Next()) {
  }
}
