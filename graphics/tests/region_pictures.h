// Test support for regions: text pictures ('#' inside, '.' outside) read from a region's raw
// records by a plain decoder of its own, and regions built from such pictures.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "graphics/region.h"
#include "memory_resources/memory_manager.h"

namespace region_test {

// Raw words of a region block.
inline std::vector<SInt16> RawWords(RgnHandle rgn) {
  const SInt32 size = UInt16((*rgn)->rgnSize);
  std::vector<SInt16> w(std::size_t(size / 2));
  std::memcpy(w.data(), *rgn, w.size() * 2);
  return w;
}

// Membership from the records, decoded row by row without the library's walker.
inline bool Inside(const std::vector<SInt16>& w, int h, int v) {
  const Rect box{w[1], w[2], w[3], w[4]};
  if (w[0] == 10) return v >= box.top && v < box.bottom && h >= box.left && h < box.right;
  bool in = false;
  std::size_t i = 5;
  while (i < w.size() && w[i] != 32767) {
    const int rv = w[i++];
    while (i < w.size() && w[i] != 32767) {
      if (rv <= v && w[i] <= h) in = !in;
      ++i;
    }
    ++i;
  }
  return in;
}

// The region's pixels over columns left..left+width-1 and rows top..top+height-1, one line per
// row, lines joined with '\n'.
inline std::string Picture(RgnHandle rgn, int left, int top, int width, int height) {
  const std::vector<SInt16> w = RawWords(rgn);
  std::string out;
  for (int v = top; v < top + height; ++v) {
    if (v != top) out += '\n';
    for (int h = left; h < left + width; ++h) out += Inside(w, h, v) ? '#' : '.';
  }
  return out;
}

// A region holding the '#' pixels of rows (row 0 at top, column 0 at left), encoded directly.
inline RgnHandle FromPicture(const std::vector<std::string>& rows, int left = 0, int top = 0) {
  std::vector<SInt16> records;
  std::vector<SInt16> previous;
  for (std::size_t r = 0; r <= rows.size(); ++r) {
    std::vector<SInt16> points;
    if (r < rows.size()) {
      bool in = false;
      for (std::size_t c = 0; c <= rows[r].size(); ++c) {
        const bool now = c < rows[r].size() && rows[r][c] == '#';
        if (now != in) points.push_back(SInt16(left + int(c)));
        in = now;
      }
    }
    // The change from the row above, as inversion points.
    std::vector<SInt16> change;
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < points.size()) {
      if (j >= points.size() || (i < previous.size() && previous[i] < points[j])) {
        change.push_back(previous[i++]);
      } else if (i >= previous.size() || points[j] < previous[i]) {
        change.push_back(points[j++]);
      } else {
        ++i;
        ++j;
      }
    }
    if (!change.empty()) {
      records.push_back(SInt16(top + int(r)));
      records.insert(records.end(), change.begin(), change.end());
      records.push_back(32767);
    }
    previous = points;
  }
  records.push_back(32767);
  RgnHandle rgn = NewRgn();
  SetHandleSize(reinterpret_cast<Handle>(rgn), SInt32(10 + 2 * records.size()));
  std::memcpy(reinterpret_cast<SInt16*>(*rgn) + 5, records.data(), records.size() * 2);
  (*rgn)->rgnSize = SInt16(10 + 2 * records.size());
  orva_region_normalise(rgn);
  return rgn;
}

inline std::string Join(const std::vector<std::string>& rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i != 0) out += '\n';
    out += rows[i];
  }
  return out;
}

}  // namespace region_test
