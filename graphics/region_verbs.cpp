// Drawing regions on the current port: frame, paint, erase, invert and fill.
#include <cstring>
#include <vector>

#include "graphics/drawing_bracket.h"
#include "graphics/fill.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/picture_recorder.h"
#include "graphics/region.h"
#include "graphics/shape_pen.h"
#include "graphics/shapes.h"

namespace {

// Records the verb's opcode with the region's bytes (copied first: recording may move blocks).
void RecordRegion(RgnHandle rgn, ShapeVerb verb) {
  if (!IsRecording()) return;
  const SInt32 size = UInt16((*rgn)->rgnSize);
  const char* p = reinterpret_cast<const char*>(*rgn);
  const std::vector<char> bytes(p, p + size);
  RecordShape(kOpFrameRgn, verb, bytes.data(), size, nullptr);
}

// The band at the clip's top of the large regions filled last, and those regions' bytes: pictures
// fill the same huge shapes again and again (a recorded drawing replays every one), and passing
// over thousands of bands above the clip costs far more than comparing bytes. The oldest gives
// way to a new one.
struct LastSkip {
  std::vector<char> bytes;
  SInt16 row = 0;
  SInt32 next = -1;
  SInt16 bandTop = 0, bandEnd = 0;
  std::vector<SInt16> points;
};
constexpr std::size_t kRememberedSkips = 8;
LastSkip lastSkips[kRememberedSkips];
std::size_t oldestSkip = 0;
constexpr SInt32 kRememberedSkip = 512;  // regions of at least this many bytes

// w, just reset on rgn, moved on to the band holding row v.
void SkipTo(RgnBandWalker& w, RgnHandle rgn, SInt16 v) {
  const std::size_t size = UInt16((*rgn)->rgnSize);
  if (size < std::size_t(kRememberedSkip)) {
    w.Skip(v);
    return;
  }
  const char* bytes = reinterpret_cast<const char*>(*rgn);
  for (const LastSkip& known : lastSkips) {
    if (known.row == v && known.bytes.size() == size && std::memcmp(known.bytes.data(), bytes, size) == 0) {
      w.next = known.next;
      w.bandTop = known.bandTop;
      w.bandEnd = known.bandEnd;
      w.points = known.points;
      return;
    }
  }
  w.Skip(v);
  LastSkip& lastSkip = lastSkips[oldestSkip];
  oldestSkip = (oldestSkip + 1) % kRememberedSkips;
  lastSkip.bytes.assign(bytes, bytes + size);
  lastSkip.row = v;
  lastSkip.next = w.next;
  lastSkip.bandTop = w.bandTop;
  lastSkip.bandEnd = w.bandEnd;
  lastSkip.points = w.points;
}

// Every interval of every band, each filled as one rectangle. Bands end at the box's bottom, so
// an open band that a capture leaves below its last record draws nothing.
void FillRegionBands(RgnHandle rgn) {
  const Rect box = (*rgn)->rgnBBox;
  if (box.top >= box.bottom || box.left >= box.right) return;
  if (IsRectRgn(rgn)) {
    FillLocalRect(box.left, box.top, box.right - 1, box.bottom - 1);
    return;
  }
  // Bands outside the rows of the clip's box draw nothing: those above are only passed over
  // (their points make the later bands), and the walk stops at the box's bottom. A region wholly
  // above or below the clip's box is not walked at all.
  SInt32 start = box.top, stop = box.bottom;
  if (effectiveClip && clipBands.rgn == effectiveClip) {
    const Rect& clip = (*effectiveClip)->rgnBBox;
    start = SInt32(clip.top) + thePort->portBits.bounds.top;
    const SInt32 clipBottom = SInt32(clip.bottom) + thePort->portBits.bounds.top;
    if (clipBottom < stop) stop = clipBottom;
  }
  if (stop <= start) return;
  RgnBandWalker w;
  w.Reset(rgn);
  // The band holding row start, or the empty one before the first record.
  SkipTo(w, rgn, SInt16(start < -32768 ? -32768 : start > 32767 ? 32767 : start));
  do {
    if (w.bandTop >= stop) break;
    const SInt32 last = (w.bandEnd < box.bottom ? w.bandEnd : box.bottom) - 1;
    if (last < start) continue;
    for (std::size_t i = 0; i + 1 < w.points.size(); i += 2) {
      FillLocalRect(w.points[i], w.bandTop, SInt32(w.points[i + 1]) - 1, last);
    }
  } while (w.Next());
}

void FillVerb(RgnHandle rgn, ShapeVerb verb, const Pattern* pat) {
  if (!thePort || !rgn) return;
  RecordRegion(rgn, verb);
  if (thePort->pnVis < 0) return;
  DrawingScope drawing;
  VerbPen pen(verb, pat);
  FillRegionBands(rgn);
}

// The frame's pen: 1 x 1, black, patCopy; the caller's pen comes back afterwards.
class FramePen {
 public:
  FramePen() {
    GetPenState(&saved_);
    RecordingPause pause;
    PenState ps = saved_;
    ps.pnSize = Point{1, 1};
    ps.pnPat = black;
    ps.pnMode = patCopy;
    SetPenState(&ps);
  }
  ~FramePen() {
    RecordingPause pause;
    SetPenState(&saved_);
  }
  FramePen(const FramePen&) = delete;
  FramePen& operator=(const FramePen&) = delete;

 private:
  PenState saved_{};
};

}  // namespace

void FrameRgn(RgnHandle rgn) {
  if (!thePort || !rgn) return;
  RecordRegion(rgn, kVerbFrame);
  if (thePort->pnVis < 0) return;
  DrawingScope drawing;
  FramePen pen;
  const Rect box = (*rgn)->rgnBBox;
  if (IsRectRgn(rgn)) {
    if (box.top >= box.bottom || box.left >= box.right) return;
    RecordingPause pause;
    FrameRect(&box);
    return;
  }
  // Points right of the centre and rows below it move in by one, so that the frame of a convex
  // shape lies inside it.
  const SInt32 centreH = (SInt32(box.left) + box.right) / 2;
  const SInt32 centreV = (SInt32(box.top) + box.bottom) / 2;
  auto column = [&](SInt32 h) { return SInt16(h > centreH ? h - 1 : h); };
  auto row = [&](SInt32 v) { return SInt16(v > centreV ? v - 1 : v); };
  // The record list, read once: rows and their points.
  const SInt16* w = reinterpret_cast<const SInt16*>(*rgn);
  const SInt32 count = UInt16((*rgn)->rgnSize) / 2;
  struct Record {
    SInt16 v;
    std::vector<SInt16> points;
  };
  std::vector<Record> records;
  for (SInt32 i = 5; i < count && w[i] != kRgnEndMark;) {
    Record rec{w[i++], {}};
    while (i < count && w[i] != kRgnEndMark) rec.points.push_back(w[i++]);
    ++i;
    records.push_back(std::move(rec));
  }
  RgnBandWalker band;
  band.Reset(rgn);
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (!band.Next()) break;
    const Record& rec = records[k];
    const SInt16 r = row(rec.v);
    for (std::size_t i = 0; i + 1 < rec.points.size(); i += 2) {
      HStroke(column(rec.points[i]), r, column(rec.points[i + 1]));
    }
    if (k + 1 >= records.size()) break;
    // From the record's own row down to the next record's: the sides of every interval.
    const SInt16 nextRow = row(records[k + 1].v);
    if (nextRow - 1 < r) continue;
    for (std::size_t i = 0; i + 1 < band.points.size(); i += 2) {
      VStroke(column(band.points[i]), r, SInt16(nextRow - 1));
      VStroke(column(band.points[i + 1]), r, SInt16(nextRow - 1));
    }
  }
}

void PaintRgn(RgnHandle rgn) { FillVerb(rgn, kVerbPaint, nullptr); }
void EraseRgn(RgnHandle rgn) { FillVerb(rgn, kVerbErase, nullptr); }
void InvertRgn(RgnHandle rgn) { FillVerb(rgn, kVerbInvert, nullptr); }
void FillRgn(RgnHandle rgn, const Pattern* pat) { FillVerb(rgn, kVerbFill, pat); }
