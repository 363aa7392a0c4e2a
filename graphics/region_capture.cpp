// Building a region from a replayed outline: the span collector that takes the fill slot, the
// edge collector that takes the lines, and the edge pass that turns the lines into spans.
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "graphics/region.h"
#include "graphics/region_internal.h"
#include "memory_resources/memory_manager.h"

using namespace region_detail;

bool rgnReplaying = false;

namespace {

struct Edge {
  SInt16 startH, startV, endH, endV;
};

// The capture state, from orva_region_capture_debut to orva_region_capture_fin.
struct CaptureState {
  RgnHandle building = nullptr;
  SInt32 rgnSize = 0;       // bytes counted so far, the final 32767 included
  SInt32 blockSize = 0;     // bytes the block holds (grown ahead of the count)
  // Span cache: the last interval toggled (left, right + 1), the last row handled and the byte
  // offset of its record.
  SInt16 cacheLeft = 32767, cacheRight = 32767, cacheRow = 32767;
  SInt32 cachePos = 0;
  std::vector<Edge> edges;
};

CaptureState capture;

constexpr SInt16 kCaptureClipLow = -32000;   // the replay's visible area, columns and rows
constexpr SInt16 kCaptureClipHigh = 31999;

void ClearSpanCache() {
  capture.cacheLeft = capture.cacheRight = capture.cacheRow = 32767;
  capture.cachePos = 0;
}

SInt16 Word(SInt32 at) {
  SInt16 w;
  std::memcpy(&w, reinterpret_cast<const char*>(*capture.building) + at, 2);
  return w;
}

void PutWord(SInt32 at, SInt16 w) { std::memcpy(reinterpret_cast<char*>(*capture.building) + at, &w, 2); }

// Makes room for `more` bytes beyond the count; false when the block cannot grow that far.
bool Reserve(SInt32 more) {
  const SInt32 need = capture.rgnSize + more;
  if (need > kRgnMaxSize) return false;
  if (need <= capture.blockSize) return true;
  SInt32 grown = capture.blockSize * 2;
  if (grown < need) grown = need;
  if (grown > kRgnMaxSize) grown = kRgnMaxSize;
  Handle h = reinterpret_cast<Handle>(capture.building);
  SetHandleSize(h, grown);
  if (MemError() != noErr) {
    SetHandleSize(h, need);
    if (MemError() != noErr) return false;
    grown = need;
  }
  capture.blockSize = grown;
  return true;
}

// Opens (delta > 0) or closes (delta < 0) a gap at byte offset `at`, moving the rest of the
// counted bytes.
bool Shift(SInt32 at, SInt32 delta) {
  if (delta > 0 && !Reserve(delta)) return false;
  char* base = reinterpret_cast<char*>(*capture.building);
  std::memmove(base + at + delta, base + at, std::size_t(capture.rgnSize - at));
  capture.rgnSize += delta;
  return true;
}

// Byte offset of the record of row v, or of the record (or final mark) it would go before.
SInt32 FindRow(SInt16 v, bool* found) {
  SInt32 pos = kRgnRectSize;
  if (capture.cacheRow != 32767 && capture.cacheRow <= v && capture.cachePos >= kRgnRectSize &&
      capture.cachePos < capture.rgnSize) {
    pos = capture.cachePos;
  }
  for (;;) {
    const SInt16 rv = Word(pos);
    if (rv == kRgnEndMark || rv > v) {
      *found = false;
      return pos;
    }
    if (rv == v) {
      *found = true;
      return pos;
    }
    pos += 2;
    while (Word(pos) != kRgnEndMark) pos += 2;
    pos += 2;
  }
}

// Exclusive-ors the points a < b into the record at pos.
void TogglePoints(SInt32 pos, SInt16 a, SInt16 b) {
  SInt32 at = pos + 2;
  for (const SInt16 p : {a, b}) {
    while (Word(at) != kRgnEndMark && Word(at) < p) at += 2;
    if (Word(at) == p) {
      Shift(at + 2, -2);
    } else {
      if (!Shift(at, 2)) return;
      PutWord(at, p);
      at += 2;
    }
  }
}

// Horizontal run of the edge pass on one row, as the 1 x 1 pen's stroke reaches the collector
// through the replay's clip.
void Run(SInt32 from, SInt32 to, SInt32 v) {
  if (v < kCaptureClipLow || v > kCaptureClipHigh) return;
  if (from < kCaptureClipLow) from = kCaptureClipLow;
  if (to > kCaptureClipHigh) to = kCaptureClipHigh;
  if (from > to) return;
  orva_region_ajoute_rect(SInt16(from), SInt16(v), SInt16(to), SInt16(v));
}

// A line drawn the way the line routine draws while a region is being built: a horizontal line
// is one run, a vertical one draws nothing, any other one run per row from the upper end.
void RowRunLine(SInt32 ha, SInt32 va, SInt32 hb, SInt32 vb) {
  if (va == vb) {
    Run(ha < hb ? ha : hb, ha < hb ? hb : ha, va);
    return;
  }
  if (ha == hb) return;
  if (va > vb) {
    std::swap(ha, hb);
    std::swap(va, vb);
  }
  const std::int64_t dh = hb > ha ? hb - ha : ha - hb;
  const std::int64_t step = (dh << 16) / (vb - va);
  const bool right = hb > ha;
  std::int64_t x = (std::int64_t(ha) << 16) + 0x8000;
  SInt32 h = ha;
  for (SInt32 v = va; v <= vb; ++v) {
    x += right ? step : -step;
    SInt32 nh = SInt32(x >> 16);
    if (right ? nh > hb : nh < hb) nh = hb;
    if (nh == h) {
      Run(h, h, v);
    } else if (right) {
      Run(h, nh - 1, v);
    } else {
      Run(nh + 1, h, v);
    }
    h = nh;
  }
}

SInt16 Sign(SInt32 x) { return SInt16(x > 0 ? 1 : x < 0 ? -1 : 0); }
bool Vertical(const Edge& e) { return e.startH == e.endH; }

// The edge before `from` (searching backwards and round) whose end is from's start, or -1.
SInt32 Predecessor(SInt32 from) {
  const SInt32 n = SInt32(capture.edges.size());
  const Edge& e = capture.edges[std::size_t(from)];
  for (SInt32 k = 1; k < n; ++k) {
    const SInt32 j = (from - k + n) % n;
    const Edge& p = capture.edges[std::size_t(j)];
    if (p.endH == e.startH && p.endV == e.startV) return j;
  }
  return -1;
}

void EdgePass() {
  const SInt32 n = SInt32(capture.edges.size());
  for (SInt32 i = 0; i < n; ++i) {
    ClearSpanCache();
    Edge e = capture.edges[std::size_t(i)];
    const SInt16 dir = Sign(SInt32(e.endH) - e.startH);
    SInt32 pred = Predecessor(i);
    if (pred >= 0 && Vertical(capture.edges[std::size_t(pred)])) {
      pred = Vertical(e) ? -1 : Predecessor(pred);
    }
    SInt32 startH = e.startH, startV = e.startV;
    if (pred >= 0 && dir != 0) {
      const Edge& p = capture.edges[std::size_t(pred)];
      if (Sign(SInt32(p.endH) - p.startH) == dir) {
        const SInt32 width = (e.endH > e.startH ? e.endH - e.startH : e.startH - e.endH) + 1;
        startV += (SInt32(e.endV) - startV) / width;
        startH += dir;
      }
    }
    if (dir != 0 && startH == e.endH) {
      const SInt32 v = (startV + e.endV) / 2;
      Run(startH, startH, v);
    } else {
      RowRunLine(startH, startV, e.endH, e.endV);
    }
  }
}

}  // namespace

void orva_region_ajoute_rect(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  if (capture.building == nullptr) return;
  const SInt32 r1 = SInt32(right) + 1;
  if (left >= r1 || top > bottom) return;  // nothing to toggle (equal points would cancel)
  for (SInt32 v = top; v <= bottom; ++v) {
    if (left == capture.cacheLeft && r1 == capture.cacheRight && capture.cacheRow != 32767 &&
        v == SInt32(capture.cacheRow) + 1) {
      capture.cacheRow = SInt16(v);
      continue;
    }
    bool found = false;
    SInt32 pos = FindRow(SInt16(v), &found);
    if (found) {
      TogglePoints(pos, left, SInt16(r1));
    } else {
      if (!Shift(pos, 8)) return;  // no room: the region keeps what it has
      PutWord(pos, SInt16(v));
      PutWord(pos + 2, left);
      PutWord(pos + 4, SInt16(r1));
      PutWord(pos + 6, kRgnEndMark);
    }
    capture.cacheLeft = left;
    capture.cacheRight = SInt16(r1);
    capture.cacheRow = SInt16(v);
    capture.cachePos = pos;
  }
}

void orva_region_ajoute_segment(SInt16 ha, SInt16 va, SInt16 hb, SInt16 vb) {
  if (ha == hb && va == vb) return;
  if (ha == hb) {
    for (std::size_t k = capture.edges.size(); k-- > 0;) {
      Edge& e = capture.edges[k];
      if (!Vertical(e) || e.startH != ha) continue;
      if (e.startV == va) {
        e.startV = vb;
      } else if (e.endV == va) {
        e.endV = vb;
      } else if (e.startV == vb) {
        e.startV = va;
      } else if (e.endV == vb) {
        e.endV = va;
      } else {
        continue;
      }
      return;
    }
  }
  capture.edges.push_back(Edge{ha, va, hb, vb});
}

bool orva_region_capture_debut(RgnHandle dst) {
  capture.building = nullptr;
  capture.edges.clear();
  ClearSpanCache();
  if (dst == nullptr) return false;
  Handle h = reinterpret_cast<Handle>(dst);
  SInt32 size = GetHandleSize(h);
  if (size < 12) {
    SetHandleSize(h, 12);
    if (MemError() != noErr) return false;
    size = 12;
  }
  capture.building = dst;
  capture.blockSize = size;
  capture.rgnSize = 12;
  PutWord(kRgnRectSize, kRgnEndMark);
  return true;
}

void orva_region_capture_fin() {
  if (capture.building == nullptr) return;
  EdgePass();
  capture.edges.clear();
  capture.edges.shrink_to_fit();
  RgnHandle dst = capture.building;
  SetHandleSize(reinterpret_cast<Handle>(dst), capture.rgnSize);  // shrinking
  (*dst)->rgnSize = SInt16(capture.rgnSize);
  capture.building = nullptr;
  ClearSpanCache();
  orva_region_normalise(dst);
}
