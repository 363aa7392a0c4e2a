/*
 * Draws one-bit icons and extracts patterns from resource lists. PlotIcon checks the port, handle
 * and rectangle, then paints each destination row as runs through the current pen, which it saves
 * first and puts back last. GetIndPattern checks the list's declared length before it copies eight
 * bytes out.
 */
#include "graphics/icons_patterns.h"

#include <cstring>
#include <span>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/shape_pen.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"

namespace {
constexpr Size kIconBytes = 128;  // 32 rows of 4 bytes
}

Handle GetIcon(SInt16 id) { return GetResource(FourCC("ICON"), id); }

void PlotIcon(const Rect* r, Handle icon) {
  if (!thePort || !icon || !*icon || GetHandleSize(icon) < kIconBytes) return;
  const SInt32 width = SInt32(r->right) - r->left, height = SInt32(r->bottom) - r->top;
  if (width <= 0 || height <= 0 || thePort->pnVis < 0) return;
  UInt8 bits[kIconBytes];
  // Drawing works from this copy, so it does not depend on the handle's block staying in place.
  std::memcpy(bits, *icon, sizeof bits);
  DrawingScope drawing;
  PenState saved;
  GetPenState(&saved);
  RecordingPause pause;
  PenState ps = saved;
  ps.pnSize = Point{1, 1};
  ps.pnMode = patCopy;
  for (SInt32 y = 0; y < height; ++y) {
    // Nearest source row, rounded down: at height 64, y = 5 takes row 2; at height 16 it takes row
    // 10 and the odd rows are dropped.
    const int srcRow = int(y * 32 / height);
    const UInt8* row = bits + srcRow * 4;
    auto bit = [&](SInt32 x) {
      const int srcCol = int(x * 32 / width);
      // The leftmost pixel is the high bit: column 10 is byte 1, bit 5.
      return (row[srcCol >> 3] >> (7 - (srcCol & 7))) & 1;
    };
    // Runs of equal bits, each one fill: black gives the foreground, white the background.
    SInt32 start = 0;
    while (start < width) {
      const int b = bit(start);
      SInt32 end = start;
      while (end + 1 < width && bit(end + 1) == b) ++end;
      ps.pnPat = b ? black : white;
      SetPenState(&ps);
      // Both ends are inclusive, so a one-pixel run has start equal to end.
      FillLocalRect(r->left + start, r->top + y, r->left + end, r->top + y);
      start = end + 1;
    }
  }
  SetPenState(&saved);
}

void GetIndPattern(Pattern* out, SInt16 id, SInt16 index) {
  Handle h = GetResource(FourCC("PAT#"), id);
  if (!h || !*h) return;
  ByteReader in(*h, GetHandleSize(h));
  const int count = in.U16();
  // The whole list must be there, not only the pattern asked for.
  if (!in.Ok() || index < 1 || index > count || in.Remaining() < std::size_t(count) * 8) return;
  // Index 3 skips 16 bytes, past the first two patterns.
  in.Skip(std::size_t(index - 1) * 8);
  const std::span<const UInt8> pattern = in.Bytes(8);
  if (!in.Ok()) return;
  std::memcpy(out->pat, pattern.data(), 8);
}
