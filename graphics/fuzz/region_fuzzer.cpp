// Region bytes from outside: the check must never read past the data, and whatever it accepts
// must be safe for every region routine.
#include <cstddef>
#include <cstdint>

#include "graphics/region.h"
#include "memory_resources/memory_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 70000) return 0;
  const bool bigEndian = (data[0] & 1) != 0;
  const std::uint8_t* bytes = data + 1;
  const SInt32 length = SInt32(size - 1);
  RgnHandle rgn = NewRgn();
  RgnHandle other = NewRgn();
  RgnHandle dst = NewRgn();
  if (rgn == nullptr || other == nullptr || dst == nullptr) return 0;
  // Accepted bytes become a native region; everything must then be safe on it.
  if (!orva_charge_region(rgn, bytes, length, bigEndian)) {
    DisposeRgn(rgn);
    DisposeRgn(other);
    DisposeRgn(dst);
    return 0;
  }
  // Every result must itself be a well-formed region.
  auto check = [](RgnHandle r) {
    if (!orva_verifie_region(*r, (*r)->rgnSize, false)) __builtin_trap();
  };
  SetRectRgn(other, -5, -5, 40, 30);
  SectRgn(rgn, other, dst);
  check(dst);
  UnionRgn(rgn, other, dst);
  check(dst);
  DiffRgn(other, rgn, dst);
  check(dst);
  XorRgn(rgn, rgn, dst);
  check(dst);
  if (!EmptyRgn(dst)) __builtin_trap();  // a region exclusive-ored with itself
  const Rect r{0, 0, 20, 20};
  (void)RectInRgn(&r, rgn);
  (void)PtInRgn(Point{3, 3}, rgn);
  (void)EqualRgn(rgn, other);
  CopyRgn(rgn, dst);
  OffsetRgn(dst, 30000, -30000);
  check(dst);
  InsetRgn(dst, 1, 1);
  check(dst);
  CopyRgn(rgn, dst);
  InsetRgn(dst, -2, -3);
  check(dst);
  RgnBandWalker w;
  w.Reset(rgn);
  int pieces = 0;
  RgnClipRect(w, -100, -100, 100, 100, [&](SInt16, SInt16, SInt16, SInt16) { ++pieces; });
  DisposeRgn(rgn);
  DisposeRgn(other);
  DisposeRgn(dst);
  return 0;
}
