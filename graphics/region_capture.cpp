// Building a region from a replayed outline: the span collector that takes the fill slot, the
// edge collector that takes the lines, and the edge pass that turns the lines into spans.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory_resource>
#include <set>
#include <tuple>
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

bool Vertical(const Edge& e) { return e.startH == e.endH; }

// The capture state, from orva_region_capture_debut to orva_region_capture_fin. The records are
// kept by row while the region is built (a row found in constant time, a point toggled in
// logarithmic time, so a shape of many rows costs no more than its rows) and written into the
// block at the end; the byte count and the block's growth follow the records as the block would
// hold them, so a region that reaches its limit keeps exactly the toggles that fitted. The tables
// live in an arena that is emptied after each capture, so the small shapes of everyday drawing
// allocate nothing.
struct RowRecord {
  SInt16 v;
  std::pmr::vector<SInt16> points;  // the row's inversion points, increasing
};

// Which rows have a record: a bit a row, and a bit for each word of them that has one, so the
// next or previous row with a record is found in a few words' steps.
struct RowSet {
  static constexpr SInt32 kWords = 65536 / 64;
  std::uint64_t bits[kWords] = {};
  std::uint64_t words[kWords / 64] = {};

  static SInt32 Key(SInt32 v) { return v + 32768; }
  void Insert(SInt32 v) {
    const SInt32 k = Key(v);
    bits[k >> 6] |= std::uint64_t(1) << (k & 63);
    words[k >> 12] |= std::uint64_t(1) << ((k >> 6) & 63);
  }
  // Clears the whole word holding v: for emptying the set, row by row of those it holds.
  void ClearWordOf(SInt32 v) {
    const SInt32 k = Key(v);
    bits[k >> 6] = 0;
    words[k >> 12] = 0;
  }
  // The first word index >= w with a bit set, or kWords.
  SInt32 WordAtOrAfter(SInt32 w) const {
    if (w >= kWords) return kWords;
    SInt32 group = w >> 6;
    std::uint64_t m = words[group] & (~std::uint64_t(0) << (w & 63));
    while (m == 0) {
      if (++group >= kWords / 64) return kWords;
      m = words[group];
    }
    return group * 64 + __builtin_ctzll(m);
  }
  // The last word index <= w with a bit set, or -1.
  SInt32 WordAtOrBefore(SInt32 w) const {
    if (w < 0) return -1;
    SInt32 group = w >> 6;
    std::uint64_t m = words[group] & (~std::uint64_t(0) >> (63 - (w & 63)));
    while (m == 0) {
      if (--group < 0) return -1;
      m = words[group];
    }
    return group * 64 + 63 - __builtin_clzll(m);
  }
  // The first row >= v with a record, or 32768 for none.
  SInt32 AtOrAfter(SInt32 v) const {
    const SInt32 k = Key(v);
    std::uint64_t m = bits[k >> 6] & (~std::uint64_t(0) << (k & 63));
    if (m == 0) {
      const SInt32 w = WordAtOrAfter((k >> 6) + 1);
      if (w >= kWords) return 32768;
      m = bits[w];
      return w * 64 + __builtin_ctzll(m) - 32768;
    }
    return (k & ~63) + __builtin_ctzll(m) - 32768;
  }
  // The last row < v with a record, or -32769 for none.
  SInt32 Before(SInt32 v) const {
    const SInt32 k = Key(v) - 1;
    if (k < 0) return -32769;
    std::uint64_t m = bits[k >> 6] & (~std::uint64_t(0) >> (63 - (k & 63)));
    if (m == 0) {
      const SInt32 w = WordAtOrBefore((k >> 6) - 1);
      if (w < 0) return -32769;
      m = bits[w];
      return w * 64 + 63 - __builtin_clzll(m) - 32768;
    }
    return (k & ~63) + 63 - __builtin_clzll(m) - 32768;
  }
};

struct CaptureState {
  alignas(std::max_align_t) static inline std::byte arenaStart[1 << 15];
  std::pmr::monotonic_buffer_resource arena{arenaStart, sizeof arenaStart};
  RgnHandle building = nullptr;
  SInt32 rgnSize = 0;          // bytes counted so far, the final 32767 included
  SInt32 blockSize = 0;        // bytes the block holds (grown ahead of the count)
  bool shortOfMemory = false;  // the block could not grow as far as the count needed
  // Span cache: the last interval toggled (left, right + 1) and the last row handled.
  SInt16 cacheLeft = 32767, cacheRight = 32767, cacheRow = 32767;
  std::pmr::vector<RowRecord> rows{&arena};  // the records, in the order they were made
  static inline SInt32 rowIndex[65536];      // row + 32768 -> its index in rows + 1, 0 for none
  static inline RowSet rowSet;               // the rows that have one
  std::vector<Edge> edges;
  // Vertical edges by (h, v of either end), for joining a new vertical segment to the latest
  // vertical edge it continues.
  std::pmr::map<std::pair<SInt16, SInt16>, std::pmr::set<std::size_t>> verticalEnds{&arena};
  std::size_t indexedEdges = 0;  // edges before this one are in verticalEnds (when vertical)
  // The window kept exactly (orva_region_capture_fenetre): toggles fold into it, rows above onto
  // its top row, points onto its left and right edges; rows below it are passed over.
  bool windowed = false;
  bool passedBelow = false;  // a run below the window was passed over
  Rect window{};
};

CaptureState capture;

constexpr SInt16 kCaptureClipLow = -32000;  // the replay's visible area, columns and rows
constexpr SInt16 kCaptureClipHigh = 31999;
constexpr SInt32 kRecordBytes = 4;  // a record's v and its 32767
constexpr SInt32 kPointBytes = 2;

void ClearSpanCache() { capture.cacheLeft = capture.cacheRight = capture.cacheRow = 32767; }

// Empties the tables and gives their arena back.
void ClearTables() {
  for (const RowRecord& r : capture.rows) {
    CaptureState::rowIndex[RowSet::Key(r.v)] = 0;
    CaptureState::rowSet.ClearWordOf(r.v);
  }
  // The list's own block is in the arena too: let it go before the arena is emptied.
  std::pmr::vector<RowRecord>(&capture.arena).swap(capture.rows);
  capture.verticalEnds.clear();
  capture.indexedEdges = 0;
  capture.arena.release();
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
    if (MemError() != noErr) {
      capture.shortOfMemory = true;
      return false;
    }
    grown = need;
  }
  capture.blockSize = grown;
  return true;
}

// The record of row v, or null.
RowRecord* RowAt(SInt32 v) {
  const SInt32 i = CaptureState::rowIndex[RowSet::Key(v)];
  return i != 0 ? &capture.rows[std::size_t(i - 1)] : nullptr;
}

// Exclusive-ors the points a < b into a row's points; a point that finds no room ends the toggle.
void TogglePoints(std::pmr::vector<SInt16>& points, SInt16 a, SInt16 b) {
  for (const SInt16 p : {a, b}) {
    const auto at = std::lower_bound(points.begin(), points.end(), p);
    if (at != points.end() && *at == p) {
      points.erase(at);
      capture.rgnSize -= kPointBytes;
    } else {
      if (!Reserve(kPointBytes)) return;
      points.insert(at, p);
      capture.rgnSize += kPointBytes;
    }
  }
}

// The records into the block (already grown to the count), in row order, with the final mark.
void WriteCapturedRecords() {
  SInt32 at = kRgnRectSize;
  for (SInt32 v = capture.rows.empty() ? 32768 : CaptureState::rowSet.AtOrAfter(-32768); v < 32768;
       v = v < 32767 ? CaptureState::rowSet.AtOrAfter(v + 1) : 32768) {
    PutWord(at, SInt16(v));
    at += 2;
    for (const SInt16 p : RowAt(v)->points) {
      PutWord(at, p);
      at += 2;
    }
    PutWord(at, kRgnEndMark);
    at += 2;
  }
  PutWord(at, kRgnEndMark);
}

void ForgetVerticalEnds(std::size_t k) {
  const Edge& e = capture.edges[k];
  for (const SInt16 v : {e.startV, e.endV}) {
    auto it = capture.verticalEnds.find({e.startH, v});
    if (it == capture.verticalEnds.end()) continue;
    it->second.erase(k);
    if (it->second.empty()) capture.verticalEnds.erase(it);
  }
}

void NoteVerticalEnds(std::size_t k) {
  const Edge& e = capture.edges[k];
  capture.verticalEnds[{e.startH, e.startV}].insert(k);
  capture.verticalEnds[{e.startH, e.endV}].insert(k);
}

bool Touches(const Edge& e, SInt16 h, SInt16 va, SInt16 vb) {
  return e.startH == h && e.endH == h && (e.startV == va || e.endV == va || e.startV == vb || e.endV == vb);
}

// The latest vertical edge at column h with an end at va or vb, or -1. Along a path it is the
// last edge; the index of vertical edges is brought up to date only when it is not.
std::ptrdiff_t LatestVerticalTouching(SInt16 h, SInt16 va, SInt16 vb) {
  if (!capture.edges.empty() && Touches(capture.edges.back(), h, va, vb)) {
    return std::ptrdiff_t(capture.edges.size() - 1);
  }
  for (; capture.indexedEdges < capture.edges.size(); ++capture.indexedEdges) {
    if (Vertical(capture.edges[capture.indexedEdges])) NoteVerticalEnds(capture.indexedEdges);
  }
  std::ptrdiff_t best = -1;
  for (const SInt16 v : {va, vb}) {
    auto it = capture.verticalEnds.find({h, v});
    if (it != capture.verticalEnds.end() && !it->second.empty()) {
      best = std::max(best, std::ptrdiff_t(*it->second.rbegin()));
    }
  }
  return best;
}

// Rows beyond the replay's clip stretch this far in an answer of InertStretch.
constexpr SInt32 kFarRow = 1 << 20;

// The stretch first .. last of rows around v on which a run changes nothing: rows outside the
// replay's clip, rows below the window of a windowed capture, or, when the block has no room for
// another record, rows that have none and onto which the span cache does not continue. False
// when a run on row v itself may change something. The records, the count and the cache change
// only when a run changes something, so the answer holds until then.
bool InertStretch(SInt32 v, SInt32* first, SInt32* last) {
  if (v > kCaptureClipHigh) {
    *first = kCaptureClipHigh + 1;
    *last = kFarRow;
    return true;
  }
  if (v < kCaptureClipLow) {
    *first = -kFarRow;
    *last = kCaptureClipLow - 1;
    return true;
  }
  if (capture.windowed && v >= capture.window.bottom) {
    // Below the window a run only shapes rows that are never drawn, and it leaves the span cache
    // holding a run no row of the window can continue: forgetting the cache keeps that.
    ClearSpanCache();
    capture.passedBelow = true;
    *first = capture.window.bottom;
    *last = kFarRow;
    return true;
  }
  if (capture.rgnSize + kRecordBytes + 2 * kPointBytes <= kRgnMaxSize) return false;
  if (capture.windowed) return false;  // a run's record is its folded row's, not its own
  const bool cached = capture.cacheRow != 32767;
  if (cached && SInt32(capture.cacheRow) + 1 == v) return false;
  const SInt32 next = CaptureState::rowSet.AtOrAfter(v);
  SInt32 end = kCaptureClipHigh, begin = kCaptureClipLow;
  if (next < 32768) {
    if (next == v) return false;
    end = next - 1;
  }
  const SInt32 previous = CaptureState::rowSet.Before(v);
  if (previous >= -32768) begin = previous + 1;
  // The row after the cache's is not inert: a run equal to the cache's would move it on.
  if (cached && capture.cacheRow >= v && capture.cacheRow < end) end = capture.cacheRow;
  if (cached && SInt32(capture.cacheRow) + 1 < v && capture.cacheRow + 2 > begin) begin = capture.cacheRow + 2;
  *first = begin == kCaptureClipLow ? -kFarRow : begin;
  *last = end == kCaptureClipHigh ? kFarRow : end;
  return true;
}

// The last row of v .. last on which, as on every row from v to it, a run changes nothing; v - 1
// when a run on row v may change something. A line of tens of thousands of rows through a full
// region then costs its recorded rows only.
SInt32 LastInertRow(SInt32 v, SInt32 last) {
  SInt32 first = 0, end = 0;
  if (!InertStretch(v, &first, &end)) return v - 1;
  return end < last ? end : last;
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

// The rows from v on whose run, in the line's column h, is the span cache's own continued: the
// cache holds the run h .. h on the row before, and the line's position x (16.16, before row v's
// step) stays in column h. 0 when the cache does not continue there.
SInt32 RowsInCachedColumn(SInt32 h, SInt32 hb, bool right, std::int64_t x, std::int64_t step, SInt32 v, SInt32 vb) {
  if (h < kCaptureClipLow || h > kCaptureClipHigh || step <= 0) return 0;
  if (capture.cacheRow == 32767 || SInt32(capture.cacheRow) + 1 != v) return 0;
  if (capture.cacheLeft != h || SInt32(capture.cacheRight) != h + 1) return 0;
  std::int64_t rows = std::int64_t(vb) - v + 1;  // at the far end the column stays hb
  if (h != hb) {
    rows = right ? (std::int64_t(h + 1) * 65536 - 1 - x) / step : (x - std::int64_t(h) * 65536) / step;
  }
  const std::int64_t limit = std::min<std::int64_t>(std::int64_t(vb) - v + 1, std::int64_t(kCaptureClipHigh) - v + 1);
  if (rows > limit) rows = limit;
  return rows > 0 ? SInt32(rows) : 0;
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
    const SInt32 inert = LastInertRow(v, vb);
    if (inert >= v) {
      // The rows up to it are passed over as the loop would step them, drawing nothing.
      const std::int64_t rows = std::int64_t(inert) - v + 1;
      x += right ? rows * step : -rows * step;
      h = SInt32(x >> 16);
      if (right ? h > hb : h < hb) h = hb;
      v = inert;
      continue;
    }
    const SInt32 same = RowsInCachedColumn(h, hb, right, x, step, v, vb);
    if (same > 0) {
      // Each of these rows would only move the span cache on by one.
      x += right ? same * step : -same * step;
      capture.cacheRow = SInt16(v + same - 1);
      v += same - 1;
      continue;
    }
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

// Every edge as (end h, end v, index), sorted: the edges ending at a point are one run of it, in
// increasing index, for the predecessor search.
using EndIndex = std::pmr::vector<std::tuple<SInt16, SInt16, SInt32>>;

// The edge before `from` (searching backwards and round) whose end is from's start, or -1. Along
// a path it is the edge just before; the index (made on first need) finds it elsewhere.
SInt32 Predecessor(EndIndex& ends, SInt32 from) {
  const SInt32 n = SInt32(capture.edges.size());
  const Edge& e = capture.edges[std::size_t(from)];
  const SInt32 previous = (from - 1 + n) % n;
  const Edge& p = capture.edges[std::size_t(previous)];
  if (previous != from && p.endH == e.startH && p.endV == e.startV) return previous;
  if (ends.empty()) {
    ends.reserve(std::size_t(n));
    for (SInt32 j = 0; j < n; ++j) {
      const Edge& q = capture.edges[std::size_t(j)];
      ends.emplace_back(q.endH, q.endV, j);
    }
    std::sort(ends.begin(), ends.end());
  }
  const auto first = std::lower_bound(ends.begin(), ends.end(), std::make_tuple(e.startH, e.startV, SInt32(-1)));
  const auto below = std::lower_bound(first, ends.end(), std::make_tuple(e.startH, e.startV, from));
  const auto last = std::lower_bound(below, ends.end(), std::make_tuple(e.startH, e.startV, SInt32(INT32_MAX)));
  if (first == last) return -1;
  // The nearest index below from, else the highest one above it (the search wraps round).
  if (below != first) return std::get<2>(*(below - 1));
  const SInt32 highest = std::get<2>(*(last - 1));
  return highest != from ? highest : -1;
}

void EdgePass() {
  const SInt32 n = SInt32(capture.edges.size());
  EndIndex ends{&capture.arena};
  for (SInt32 i = 0; i < n; ++i) {
    ClearSpanCache();
    Edge e = capture.edges[std::size_t(i)];
    const SInt16 dir = Sign(SInt32(e.endH) - e.startH);
    SInt32 pred = Predecessor(ends, i);
    if (pred >= 0 && Vertical(capture.edges[std::size_t(pred)])) {
      pred = Vertical(e) ? -1 : Predecessor(ends, pred);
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

// A new, empty record for row v (which has none), its room already reserved and counted.
std::pmr::vector<SInt16>& NewRow(SInt32 v) {
  capture.rows.push_back(RowRecord{SInt16(v), std::pmr::vector<SInt16>(&capture.arena)});
  CaptureState::rowIndex[RowSet::Key(v)] = SInt32(capture.rows.size());
  CaptureState::rowSet.Insert(v);
  return capture.rows.back().points;
}

// Toggles the points a < b into row v's record, making it when there is none; false when the
// block has no room for a new record.
bool ToggleRow(SInt32 v, SInt16 a, SInt16 b) {
  if (RowRecord* at = RowAt(v)) {
    TogglePoints(at->points, a, b);
    return true;
  }
  if (!Reserve(kRecordBytes + 2 * kPointBytes)) return false;
  std::pmr::vector<SInt16>& points = NewRow(v);
  points.reserve(4);
  points.push_back(a);
  points.push_back(b);
  capture.rgnSize += kRecordBytes + 2 * kPointBytes;
  return true;
}

// Runs below the window were passed over: the row at its bottom gets a record (empty unless runs
// folded onto it), for a region reaches down to its last record, and the whole capture's last
// record is at or below that row too.
void EndBelowWindow() {
  const SInt32 v = capture.window.bottom;
  if (RowAt(v) || !Reserve(kRecordBytes)) return;
  NewRow(v);
  capture.rgnSize += kRecordBytes;
}

}  // namespace

void orva_region_ajoute_rect(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  if (capture.building == nullptr) return;
  const SInt32 r1 = SInt32(right) + 1;
  if (left >= r1 || top > bottom) return;  // nothing to toggle (equal points would cancel)
  const Rect& w = capture.window;
  // Inside the window each row's state is the exclusive-or of the toggles on it and above, and
  // each column's the parity of the points at or left of it: folded toggles keep both.
  const SInt32 a = capture.windowed ? std::clamp<SInt32>(left, w.left, w.right) : left;
  const SInt32 b = capture.windowed ? std::clamp<SInt32>(r1, w.left, w.right) : r1;
  for (SInt32 v = top; v <= bottom; ++v) {
    // The span cache follows the runs as they come, folded or not, so that the rows it merges
    // are the ones a capture without a window merges.
    if (left == capture.cacheLeft && r1 == capture.cacheRight && capture.cacheRow != 32767 &&
        v == SInt32(capture.cacheRow) + 1) {
      capture.cacheRow = SInt16(v);
      continue;
    }
    if (a != b && !ToggleRow(capture.windowed ? std::clamp<SInt32>(v, w.top, w.bottom) : v, SInt16(a), SInt16(b))) {
      return;  // no room: the region keeps what it has
    }
    capture.cacheLeft = left;
    capture.cacheRight = SInt16(r1);
    capture.cacheRow = SInt16(v);
  }
}

void orva_region_capture_fenetre(const Rect* window) {
  capture.windowed = window != nullptr;
  capture.passedBelow = false;
  if (!window) return;
  capture.window = *window;
  // An empty window keeps nothing: every pair of points folds onto one column and cancels.
  if (window->right <= window->left || window->bottom <= window->top) {
    capture.window = Rect{window->top, window->left, window->top, window->left};
  }
}

void orva_region_ajoute_segment(SInt16 ha, SInt16 va, SInt16 hb, SInt16 vb) {
  if (ha == hb && va == vb) return;
  if (ha == hb) {
    const std::ptrdiff_t k = LatestVerticalTouching(ha, va, vb);
    if (k >= 0) {
      const bool indexed = std::size_t(k) < capture.indexedEdges;
      if (indexed) ForgetVerticalEnds(std::size_t(k));
      Edge& e = capture.edges[std::size_t(k)];
      if (e.startV == va) {
        e.startV = vb;
      } else if (e.endV == va) {
        e.endV = vb;
      } else if (e.startV == vb) {
        e.startV = va;
      } else {
        e.endV = va;
      }
      if (indexed) NoteVerticalEnds(std::size_t(k));
      return;
    }
  }
  capture.edges.push_back(Edge{ha, va, hb, vb});
}

bool orva_region_lignes_inertes(Handle rgnSave, SInt32 v, SInt32* first, SInt32* last) {
  if (capture.building == nullptr || reinterpret_cast<Handle>(capture.building) != rgnSave) return false;
  return InertStretch(v, first, last);
}

bool orva_region_capture_debut(RgnHandle dst) {
  capture.building = nullptr;
  capture.windowed = false;
  capture.edges.clear();
  ClearTables();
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
  capture.shortOfMemory = false;
  capture.blockSize = size;
  capture.rgnSize = 12;
  PutWord(kRgnRectSize, kRgnEndMark);
  return true;
}

bool orva_region_capture_fin() {
  if (capture.building == nullptr) return false;
  EdgePass();
  if (capture.windowed && capture.passedBelow) EndBelowWindow();
  capture.edges.clear();
  capture.edges.shrink_to_fit();
  WriteCapturedRecords();
  ClearTables();
  RgnHandle dst = capture.building;
  SetHandleSize(reinterpret_cast<Handle>(dst), capture.rgnSize);  // shrinking
  (*dst)->rgnSize = SInt16(capture.rgnSize);
  capture.building = nullptr;
  capture.windowed = false;
  ClearSpanCache();
  orva_region_normalise(dst);
  return !capture.shortOfMemory;
}
