// Helpers shared by the region files: the word view of a region block, point-list merging and
// writing a list of scan-line records back into a handle.
#pragma once

#include <vector>

#include "graphics/region.h"

namespace region_detail {

constexpr SInt16 kLowest = -32767;  // coordinates the algebra keeps: -32768 and 32767 never appear
constexpr SInt16 kHighest = 32766;

inline SInt16 ClampCoord(SInt32 c) { return SInt16(c < kLowest ? kLowest : c > kHighest ? kHighest : c); }

// The block's int16 words; word 5 is the first record's v.
inline SInt16* Words(RgnHandle rgn) { return reinterpret_cast<SInt16*>(*rgn); }

// Byte count of the records the walker may read: rgnSize, or 0 for the rectangular form.
inline SInt32 RecordLimit(RgnHandle rgn) {
  SInt32 size = UInt16((*rgn)->rgnSize);
  return size > kRgnRectSize ? size : 0;
}

// Merges two strictly increasing point lists, equal points cancelling (exclusive-or of the
// inside they describe).
void XorPoints(const std::vector<SInt16>& a, const std::vector<SInt16>& b, std::vector<SInt16>& out);

// The interval rules, on point lists read as (from, to) pairs.
enum class Op { Sect, Union, Diff, Xor };
void CombinePoints(Op op, const std::vector<SInt16>& a, const std::vector<SInt16>& b, std::vector<SInt16>& out);

// Writes records (v, points..., 32767 each; the final 32767 is added here) into dst and puts it in
// normal form. Results beyond kRgnMaxSize, or beyond what dst's block can be grown to, are cut
// at a record boundary and closed so that the region stays valid.
void WriteRecords(RgnHandle dst, std::vector<SInt16>& records);

// Makes rgn the rectangle r (clipped nothing: r as given), or empty when r is empty.
void SetRectForm(RgnHandle rgn, const Rect& r);

}  // namespace region_detail
