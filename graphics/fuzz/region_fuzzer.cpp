// Region bytes from outside: the check must never read past the data, and whatever it accepts
// must be safe for every region routine.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/region.h"
#include "memory_resources/memory_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 70000) return 0;
  const bool bigEndian = (data[0] & 1) != 0;
  const std::uint8_t* bytes = data + 1;
  const SInt32 length = SInt32(size - 1);
  if (!orva_verifie_region(bytes, length, bigEndian)) return 0;
  // Accepted: load it in native order and put it through the routines.
  const SInt32 rgnSize = bigEndian ? SInt32(SInt16((bytes[0] << 8) | bytes[1])) : SInt32(SInt16(bytes[0] | (bytes[1] << 8)));
  RgnHandle rgn = NewRgn();
  RgnHandle other = NewRgn();
  RgnHandle dst = NewRgn();
  if (rgn == nullptr || other == nullptr || dst == nullptr) return 0;
  SetHandleSize(reinterpret_cast<Handle>(rgn), rgnSize);
  char* p = reinterpret_cast<char*>(*rgn);
  for (SInt32 i = 0; i + 1 < rgnSize; i += 2) {
    const std::uint8_t lo = bigEndian ? bytes[i + 1] : bytes[i];
    const std::uint8_t hi = bigEndian ? bytes[i] : bytes[i + 1];
    p[i] = char(lo);
    p[i + 1] = char(hi);
  }
  orva_region_normalise(rgn);
  SetRectRgn(other, -5, -5, 40, 30);
  SectRgn(rgn, other, dst);
  UnionRgn(rgn, other, dst);
  DiffRgn(other, rgn, dst);
  XorRgn(rgn, rgn, dst);
  const Rect r{0, 0, 20, 20};
  (void)RectInRgn(&r, rgn);
  (void)PtInRgn(Point{3, 3}, rgn);
  (void)EqualRgn(rgn, other);
  CopyRgn(rgn, dst);
  OffsetRgn(dst, 30000, -30000);
  InsetRgn(dst, 1, 1);
  RgnBandWalker w;
  w.Reset(rgn);
  int pieces = 0;
  RgnClipRect(w, -100, -100, 100, 100, [&](SInt16, SInt16, SInt16, SInt16) { ++pieces; });
  DisposeRgn(rgn);
  DisposeRgn(other);
  DisposeRgn(dst);
  return 0;
}
