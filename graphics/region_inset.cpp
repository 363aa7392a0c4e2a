// InsetRgn: every boundary moved inwards (or outwards for negative amounts).
#include "graphics/region.h"

#include "graphics/rect_math.h"
#include "graphics/region_internal.h"

using namespace region_detail;

namespace {

// Across: each interval of each band shrinks (or grows) by dh at both ends; grown intervals that
// come to overlap are joined.
void InsetAcross(RgnHandle rgn, SInt16 dh) {
  RgnBandWalker w;
  w.Reset(rgn);
  std::vector<SInt16> records, previous, current, change;
  while (w.Next()) {
    current.clear();
    for (std::size_t i = 0; i + 1 < w.points.size(); i += 2) {
      const SInt16 from = ClampCoord(SInt32(w.points[i]) + dh);
      const SInt16 to = ClampCoord(SInt32(w.points[i + 1]) - dh);
      if (from >= to) continue;
      if (!current.empty() && from <= current.back()) {
        if (to > current.back()) current.back() = to;
      } else {
        current.push_back(from);
        current.push_back(to);
      }
    }
    XorPoints(previous, current, change);
    if (!change.empty()) {
      records.push_back(w.bandTop);
      records.insert(records.end(), change.begin(), change.end());
      records.push_back(kRgnEndMark);
      previous.swap(current);
    }
  }
  WriteRecords(rgn, records);
}

// Down: a pixel stays (erosion) when the 2|dv| + 1 rows centred on it all hold its column, or is
// added (dilation) when any of them does. Runs of rows are combined by doubling: cur covers len
// rows, acc the rows taken so far.
// Offsets beyond one int16 step, in pieces (the offset holds records at the coordinate edges).
void ShiftDown(RgnHandle rgn, SInt32 dv) {
  while (dv != 0) {
    const SInt32 step = dv > 30000 ? 30000 : dv < -30000 ? -30000 : dv;
    OffsetRgn(rgn, 0, SInt16(step));
    dv -= step;
  }
}

void InsetDown(RgnHandle rgn, SInt16 dv) {
  const bool erode = dv > 0;
  const SInt32 reach = erode ? dv : -SInt32(dv);
  const Rect box = (*rgn)->rgnBBox;
  if (erode && 2 * reach + 1 > SInt32(box.bottom) - box.top) {
    SetEmptyRgn(rgn);
    return;
  }
  SInt32 n = 2 * reach + 1;
  RgnHandle cur = NewRgn();
  RgnHandle acc = NewRgn();
  RgnHandle tmp = NewRgn();
  if (cur == nullptr || acc == nullptr || tmp == nullptr) {
    DisposeRgn(cur);
    DisposeRgn(acc);
    DisposeRgn(tmp);
    return;
  }
  CopyRgn(rgn, cur);
  SInt32 len = 1, taken = 0;
  while (n != 0) {
    if (n & 1) {
      CopyRgn(cur, tmp);
      ShiftDown(tmp, -taken);
      if (taken == 0) {
        CopyRgn(tmp, acc);
      } else if (erode) {
        SectRgn(acc, tmp, acc);
      } else {
        UnionRgn(acc, tmp, acc);
      }
      taken += len;
    }
    n >>= 1;
    if (n == 0) break;
    CopyRgn(cur, tmp);
    ShiftDown(tmp, -len);
    if (erode) {
      SectRgn(cur, tmp, cur);
    } else {
      UnionRgn(cur, tmp, cur);
    }
    len *= 2;
  }
  ShiftDown(acc, reach);
  CopyRgn(acc, rgn);
  DisposeRgn(cur);
  DisposeRgn(acc);
  DisposeRgn(tmp);
}

// A rectangle moves its sides in 32 bits, held inside the coordinate space.
void InsetRectForm(RgnHandle rgn, SInt16 dh, SInt16 dv) {
  const Rect r = (*rgn)->rgnBBox;
  if (EmptyRect(&r)) return;
  auto hold = [](SInt32 c) { return SInt16(c < -32767 ? -32767 : c > 32767 ? 32767 : c); };
  const Rect inset{hold(SInt32(r.top) + dv), hold(SInt32(r.left) + dh), hold(SInt32(r.bottom) - dv),
                   hold(SInt32(r.right) - dh)};
  RectRgn(rgn, &inset);
}

}  // namespace

void InsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv) {
  if (dh == 0 && dv == 0) return;
  if (IsRectRgn(rgn)) {
    InsetRectForm(rgn, dh, dv);
    return;
  }
  if (dh != 0) InsetAcross(rgn, dh);
  if (dv == 0) return;
  if (IsRectRgn(rgn)) {
    InsetRectForm(rgn, 0, dv);
  } else {
    InsetDown(rgn, dv);
  }
}
