// Regions: arbitrary pixel sets in the Macintosh region format, their algebra, their capture
// from drawn outlines, and the band walker that the clipped fill uses.
//
// Block layout (native little-endian integers), reached through a relocatable handle:
//   rgnSize  int16  size of the block in bytes
//   rgnBBox  Rect   bounding box
//   when rgnSize is 10 the region is the rectangle rgnBBox (empty: rgnBBox (0, 0, 0, 0));
//   otherwise scan-line records follow, in increasing v: v, then increasing h values ending with
//   32767; a final 32767 ends the records.
// The h values of a record are inversion points: the inside of the band starting at row v is the
// exclusive-or of the point lists of all records so far, read as (from, to) pairs, to exclusive.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "graphics/geometry.h"
#include "graphics/quickdraw_types.h"
#include "memory_resources/toolbox_types.h"

struct Region {
  SInt16 rgnSize;
  Rect rgnBBox;
  // scan-line records follow when rgnSize > 10
};
static_assert(sizeof(Region) == 10);

using RgnPtr = Region*;
using RgnHandle = Region**;

constexpr SInt16 kRgnRectSize = 10;    // rgnSize of the rectangular (or empty) form
constexpr SInt16 kRgnEndMark = 32767;  // ends a record's h list and the record list
// Largest block the int16 rgnSize can describe (kept even); operations whose result would be
// larger stop there and leave a valid, shortened region.
constexpr SInt32 kRgnMaxSize = 32766;

inline bool IsRectRgn(RgnHandle rgn) { return (*rgn)->rgnSize == kRgnRectSize; }

// ---- Making and changing regions ----
RgnHandle NewRgn();  // 10-byte empty region, or null when memory is short
void DisposeRgn(RgnHandle rgn);
inline void DisposRgn(RgnHandle rgn) { DisposeRgn(rgn); }
void CopyRgn(RgnHandle src, RgnHandle dst);
void SetEmptyRgn(RgnHandle rgn);
void RectRgn(RgnHandle rgn, const Rect* r);
void SetRectRgn(RgnHandle rgn, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void OffsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv);
// Moves every boundary inwards by dh across and dv down (outwards when negative).
void InsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv);

// ---- Questions ----
bool EmptyRgn(RgnHandle rgn);
bool PtInRgn(Point pt, RgnHandle rgn);
bool RectInRgn(const Rect* r, RgnHandle rgn);
bool EqualRgn(RgnHandle a, RgnHandle b);  // same set of pixels

// ---- Algebra (dst may be a or b) ----
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst);

// ---- Capture: OpenRgn records what is drawn, CloseRgn turns it into dst ----
void OpenRgn();
void CloseRgn(RgnHandle dst);
// CloseRgn for a region that is only drawn, through a clip inside window (local coordinates): on
// window's pixels dst is CloseRgn's region; outside them it may differ (see
// orva_region_capture_fenetre). A huge shape then costs its window's rows. Null: CloseRgn.
void CloseRgnWithin(RgnHandle dst, const Rect* window);

// ---- Drawing (current port, inside one drawing operation each) ----
void FrameRgn(RgnHandle rgn);
void PaintRgn(RgnHandle rgn);
void EraseRgn(RgnHandle rgn);
void InvertRgn(RgnHandle rgn);
void FillRgn(RgnHandle rgn, const Pattern* pat);

// ---- The current port's clip region ----
void SetClip(RgnHandle rgn);
void GetClip(RgnHandle dst);

// ---- Layer routines ----

// Puts a region in normal form: exactly one rectangle (two records of one equal interval)
// becomes the 10-byte form, records without any point become empty, otherwise rgnBBox is
// recomputed from the records. Every routine here reads only within rgnSize, so records out of
// order give wrong answers but never a read beyond the block; data from outside goes through
// orva_verifie_region first.
void orva_region_normalise(RgnHandle rgn);

// Checks that bytes from outside (a picture, a clip opcode) form a well-formed region before
// use: 10 <= rgnSize <= length, rgnSize even; when rgnSize > 10, records with strictly
// increasing v, each holding strictly increasing h values, all within -32767..32766, each
// ended by 32767, and the final 32767 exactly at the end of rgnSize. bigEndian reads the
// integers in stored picture order. Never reads beyond length.
bool orva_verifie_region(const void* bytes, SInt32 length, bool bigEndian);
// Checks such bytes and, when they are well-formed, makes dst that region in native order and
// normal form. False (dst unchanged) for bad data or when dst cannot be resized.
bool orva_charge_region(RgnHandle dst, const void* bytes, SInt32 length, bool bigEndian);

// ---- Band walker ----
// Walks a region band by band: a band is a run of rows [bandTop, bandEnd) over which the inside
// is the fixed, strictly increasing list of inversion points `points` (pairs from, to). A
// rectangular region is one band over its rectangle; rows above the first record and below the
// last are bands too (empty, or whatever an unbalanced captured region leaves open). The walker
// keeps a byte offset into the region, so the block may move between calls; it must be Reset
// whenever the region's contents change.
struct RgnBandWalker {
  RgnHandle rgn = nullptr;
  SInt32 next = 0;  // byte offset of the next record, or -1 once the records end
  SInt16 bandTop = -32768;
  SInt16 bandEnd = -32768;  // exclusive; 32767 for the last band
  std::vector<SInt16> points;

  void Reset(RgnHandle region);  // before the first band (rows from -32768 to the first record)
  bool Next();                   // steps to the next band; false when there is none
  void Seek(SInt16 v);           // makes the current band the one holding row v
  // Seek(v) forwards, for a long way: each record passed over toggles its points into the band
  // list by binary search instead of merging the whole list, so a region whose bands hold many
  // points costs the records' points, not bands times points. Records that are not strictly
  // increasing are merged as Next merges them, so the result is always Seek's.
  void Skip(SInt16 v);
};

// The walker of the clipped fill on the current port's effective clip. The port code calls
// clipBands.Reset(effectiveClip) whenever the effective clip is rebuilt; RectInRgn answers from
// it when asked about the region it walks and the rectangle lies within its current band.
extern RgnBandWalker clipBands;

// Clips the rectangle left..right, top..bottom (inclusive) against the region walked by w and
// calls emit(left, top, right, bottom) (inclusive) for every visible piece, band by band, left
// to right. A rectangle inside the current band and its first interval costs one call; the
// walker stays on the last band touched, so the strokes of one shape rarely walk again.
template <class Emit>
void RgnClipRect(RgnBandWalker& w, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom, Emit&& emit) {
  if (w.rgn == nullptr) return;
  // First cut to the bounding box (which also keeps a band a capture left open from reaching
  // below the box).
  const Rect& box = (*w.rgn)->rgnBBox;
  if (left < box.left) left = box.left;
  if (top < box.top) top = box.top;
  if (right > box.right - 1) right = box.right - 1;
  if (bottom > box.bottom - 1) bottom = box.bottom - 1;
  if (left > right || top > bottom) return;
  if (IsRectRgn(w.rgn)) {
    emit(SInt16(left), SInt16(top), SInt16(right), SInt16(bottom));
    return;
  }
  if (top < w.bandTop || top >= w.bandEnd) w.Seek(SInt16(top));
  // Fast path: wholly inside the current band and its first interval.
  if (bottom < w.bandEnd && w.points.size() >= 2 && left >= w.points[0] && right < w.points[1]) {
    emit(SInt16(left), SInt16(top), SInt16(right), SInt16(bottom));
    return;
  }
  SInt32 row = top;
  for (;;) {
    SInt32 last = bottom < w.bandEnd - 1 ? bottom : w.bandEnd - 1;
    // The first interval that can reach left: the one holding the first point beyond left.
    const std::size_t first =
        std::size_t(std::upper_bound(w.points.begin(), w.points.end(), left) - w.points.begin()) & ~std::size_t(1);
    for (std::size_t i = first; i + 1 < w.points.size(); i += 2) {
      SInt32 from = w.points[i], to = w.points[i + 1] - 1;
      if (from > right) break;
      if (to < left) continue;
      emit(SInt16(from > left ? from : left), SInt16(row), SInt16(to < right ? to : right), SInt16(last));
    }
    if (last >= bottom || !w.Next()) return;
    row = w.bandTop;
  }
}

// ---- Capture internals ----
// OpenRgn records what is drawn (the pen hidden) until CloseRgn, which replays it on a scratch
// port whose rgnSave is the region being built. During the replay rgnReplaying is true and the
// line routine hands every line to orva_region_ajoute_segment instead of drawing it (pnLoc still
// moves to the end). For the whole of CloseRgn the pixel driver's fill slot feeds
// orva_region_ajoute_rect: every rectangle (inclusive coordinates) that the clipped fill lets
// through toggles into the region, the first of a run of equal rows only. Vertical pen strokes
// draw nothing while the port's rgnSave is set. A shape that builds a region of its own (a
// filled round rectangle, say) replayed inside CloseRgn contributes nothing: one region is
// built at a time.
extern bool rgnReplaying;
void orva_region_ajoute_segment(SInt16 ha, SInt16 va, SInt16 hb, SInt16 vb);
void orva_region_ajoute_rect(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);

// The building steps of CloseRgn, usable without a port: start makes dst the region being built
// (and clears the edge list and span cache; null only clears them); finish runs the edge pass
// over the collected lines, rasterised exactly as the line routine draws them one run per row
// while a region is being built, cuts dst to its counted size and normalises it. False from
// start when dst cannot hold the 12-byte start; false from finish when no region was being
// built or memory ran short (the region then holds what fitted).
bool orva_region_capture_debut(RgnHandle dst);
bool orva_region_capture_fin();
// After start: the region being built needs to be right only inside window (an empty window
// keeps nothing). Toggles on rows above it fold onto its top row, points left or right of it onto
// its left and right edges, and rows below it are passed over; inside, the region is the one a
// capture without a window builds, whatever lies outside, and it ends at the row past the window
// at the latest. A huge shape then makes records for the window's rows only, and the rows below
// it are inert. Null: no window (start clears it too).
void orva_region_capture_fenetre(const Rect* window);
// While the region rgnSave is being built: the stretch first .. last of rows (buffer rows of the
// replay) around v on which a rectangle toggled in changes nothing, because they lie outside the
// replay's clip or below the capture's window, or because the block is full and they have no
// record to change. False when one on row v may change something, or when rgnSave is not the
// region being built. The answer holds until something is toggled in; a shape generator uses it
// to pass over rows of a huge shape without drawing them.
bool orva_region_lignes_inertes(Handle rgnSave, SInt32 v, SInt32* first, SInt32* last);
