// Making, copying, moving and normalising regions, and writing built records back into a block.
#include "graphics/region.h"

#include <cstring>

#include "graphics/rect_math.h"
#include "graphics/region_internal.h"
#include "memory_resources/memory_manager.h"

using namespace region_detail;

namespace {

Handle AsHandle(RgnHandle rgn) { return reinterpret_cast<Handle>(rgn); }

// Record boundaries of an in-memory list: v, points, 32767; the list ends with a lone 32767.
struct RecordView {
  std::size_t begin;  // index of v
  std::size_t end;    // index just past the record's 32767
};

bool ReadRecord(const std::vector<SInt16>& w, std::size_t at, RecordView* rec) {
  if (at >= w.size() || w[at] == kRgnEndMark) return false;
  std::size_t i = at + 1;
  while (i < w.size() && w[i] != kRgnEndMark) ++i;
  if (i >= w.size()) return false;
  rec->begin = at;
  rec->end = i + 1;
  return true;
}

// Keeps the longest prefix of records that fits in cap bytes together with a record closing
// whatever band is still open, so the shortened region is still a proper set of rows.
void CutRecords(std::vector<SInt16>& records, SInt32 cap) {
  std::vector<SInt16> out, band, next, points;
  std::size_t at = 0;
  RecordView rec;
  while (ReadRecord(records, at, &rec)) {
    points.assign(records.begin() + std::ptrdiff_t(rec.begin + 1), records.begin() + std::ptrdiff_t(rec.end - 1));
    XorPoints(band, points, next);
    const SInt32 closing = next.empty() ? 0 : SInt32(next.size()) + 2;
    const SInt32 words = SInt32(out.size()) + SInt32(rec.end - rec.begin) + closing + 1;
    if (kRgnRectSize + 2 * words > cap) {
      if (!band.empty()) {
        out.push_back(records[rec.begin]);
        out.insert(out.end(), band.begin(), band.end());
        out.push_back(kRgnEndMark);
      }
      out.push_back(kRgnEndMark);
      records.swap(out);
      return;
    }
    out.insert(out.end(), records.begin() + std::ptrdiff_t(rec.begin), records.begin() + std::ptrdiff_t(rec.end));
    band.swap(next);
    at = rec.end;
  }
  out.push_back(kRgnEndMark);
  records.swap(out);
}

}  // namespace

namespace region_detail {

void SetRectForm(RgnHandle rgn, const Rect& r) {
  // Shrinking fails only for a locked block, which then keeps its size; the header still fits
  // unless the block was never a region.
  SetHandleSize(AsHandle(rgn), kRgnRectSize);
  if (GetHandleSize(AsHandle(rgn)) < kRgnRectSize) return;
  (*rgn)->rgnSize = kRgnRectSize;
  if (r.top < r.bottom && r.left < r.right) {
    (*rgn)->rgnBBox = r;
  } else {
    (*rgn)->rgnBBox = Rect{0, 0, 0, 0};
  }
}

void WriteRecords(RgnHandle dst, std::vector<SInt16>& records) {
  records.push_back(kRgnEndMark);
  if (kRgnRectSize + 2 * SInt32(records.size()) > kRgnMaxSize) CutRecords(records, kRgnMaxSize);
  SInt32 size = kRgnRectSize + 2 * SInt32(records.size());
  SetHandleSize(AsHandle(dst), size);
  if (MemError() != noErr) {
    // The block keeps its size: fit what it can hold.
    SInt32 room = GetHandleSize(AsHandle(dst));
    if (room < kRgnRectSize + 2) {
      SetRectForm(dst, Rect{0, 0, 0, 0});
      return;
    }
    CutRecords(records, room & ~1);
    size = kRgnRectSize + 2 * SInt32(records.size());
  }
  std::memcpy(Words(dst) + 5, records.data(), records.size() * sizeof(SInt16));
  (*dst)->rgnSize = SInt16(size);
  orva_region_normalise(dst);
}

}  // namespace region_detail

void orva_region_normalise(RgnHandle rgn) {
  const SInt32 limit = RecordLimit(rgn);
  if (limit == 0) return;  // already the rectangular form
  const SInt16* w = Words(rgn);
  const SInt32 count = limit / 2;
  SInt32 i = 5;
  SInt32 records = 0, points = 0;
  SInt16 top = 0, bottom = 0, left = 32767, right = -32768;
  // Shape of the first two records, to recognise a plain rectangle.
  SInt16 first[2] = {0, 0}, second[2] = {0, 0};
  SInt32 firstCount = 0, secondCount = 0;
  while (i < count && w[i] != kRgnEndMark) {
    const SInt16 v = w[i++];
    if (records == 0) top = v;
    bottom = v;
    SInt32 n = 0;
    while (i < count && w[i] != kRgnEndMark) {
      const SInt16 h = w[i++];
      if (h < left) left = h;
      if (h > right) right = h;
      if (records == 0 && n < 2) first[n] = h;
      if (records == 1 && n < 2) second[n] = h;
      ++n;
    }
    ++i;  // the record's 32767
    if (records == 0) firstCount = n;
    if (records == 1) secondCount = n;
    ++records;
    points += n;
  }
  if (points == 0) {
    SetRectForm(rgn, Rect{0, 0, 0, 0});
    return;
  }
  if (records == 2 && firstCount == 2 && secondCount == 2 && first[0] == second[0] && first[1] == second[1]) {
    SetRectForm(rgn, Rect{top, first[0], bottom, first[1]});
    return;
  }
  (*rgn)->rgnBBox = Rect{top, left, bottom, right};
}

RgnHandle NewRgn() {
  Handle h = NewHandle(kRgnRectSize);
  if (h == nullptr) return nullptr;
  RgnHandle rgn = reinterpret_cast<RgnHandle>(h);
  (*rgn)->rgnSize = kRgnRectSize;
  (*rgn)->rgnBBox = Rect{0, 0, 0, 0};
  return rgn;
}

void DisposeRgn(RgnHandle rgn) {
  if (rgn != nullptr) DisposHandle(AsHandle(rgn));
}

void CopyRgn(RgnHandle src, RgnHandle dst) {
  if (src == nullptr || dst == nullptr || src == dst) return;
  const SInt32 size = UInt16((*src)->rgnSize);
  SetHandleSize(AsHandle(dst), size);
  if (MemError() != noErr) return;  // dst stays the region it was
  std::memmove(*dst, *src, std::size_t(size));
}

void SetEmptyRgn(RgnHandle rgn) { SetRectForm(rgn, Rect{0, 0, 0, 0}); }

void RectRgn(RgnHandle rgn, const Rect* r) { SetRectForm(rgn, *r); }

void SetRectRgn(RgnHandle rgn, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  SetRectForm(rgn, Rect{top, left, bottom, right});
}

bool EmptyRgn(RgnHandle rgn) { return EmptyRect(&(*rgn)->rgnBBox); }

void OffsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv) {
  if (dh == 0 && dv == 0) return;
  Rect& box = (*rgn)->rgnBBox;
  const Rect before = box;
  OffsetRect(&box, dh, dv);
  const SInt32 limit = RecordLimit(rgn);
  if (limit == 0) return;
  SInt16* w = Words(rgn);
  const SInt32 count = limit / 2;
  // First pass in 32 bits: a value pushed out of -32767..32766 would wrap, or become an end mark.
  bool fits = true;
  for (SInt32 i = 5; i < count && w[i] != kRgnEndMark && fits;) {
    fits = SInt32(w[i]) + dv >= kLowest && SInt32(w[i]) + dv <= kHighest;
    for (++i; i < count && w[i] != kRgnEndMark; ++i) {
      if (SInt32(w[i]) + dh < kLowest || SInt32(w[i]) + dh > kHighest) fits = false;
    }
    ++i;
  }
  if (fits) {
    for (SInt32 i = 5; i < count && w[i] != kRgnEndMark;) {
      w[i] = SInt16(w[i] + dv);
      for (++i; i < count && w[i] != kRgnEndMark; ++i) w[i] = SInt16(w[i] + dh);
      ++i;
    }
    // The guard kept a side of the box that the records left: take the box from the records.
    const bool guarded = box.top != SInt16(before.top + dv) || box.bottom != SInt16(before.bottom + dv) ||
                         box.left != SInt16(before.left + dh) || box.right != SInt16(before.right + dh);
    if (guarded) orva_region_normalise(rgn);
    return;
  }
  // Saturate at the edges of the coordinate space: toggles pushed onto the same column cancel,
  // records pushed onto the same row merge.
  std::vector<SInt16> out, prevPoints, points, merged;
  SInt16 prevV = 0;
  bool havePrev = false;
  auto flush = [&]() {
    if (!havePrev) return;
    out.push_back(prevV);
    out.insert(out.end(), prevPoints.begin(), prevPoints.end());
    out.push_back(kRgnEndMark);
  };
  for (SInt32 i = 5; i < count && w[i] != kRgnEndMark;) {
    const SInt16 v = ClampCoord(SInt32(w[i]) + dv);
    std::vector<SInt16> raw;
    for (++i; i < count && w[i] != kRgnEndMark; ++i) {
      const SInt16 h = ClampCoord(SInt32(w[i]) + dh);
      if (!raw.empty() && raw.back() == h) {
        raw.pop_back();
      } else {
        raw.push_back(h);
      }
    }
    ++i;
    if (havePrev && v == prevV) {
      XorPoints(prevPoints, raw, merged);
      prevPoints.swap(merged);
    } else {
      flush();
      prevV = v;
      prevPoints.swap(raw);
      havePrev = true;
    }
  }
  flush();
  WriteRecords(rgn, out);
}
