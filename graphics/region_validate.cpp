// Checking region bytes that come from outside (pictures, clip opcodes) before they are used.
#include "graphics/region.h"

#include <cstddef>

#include "graphics/region_internal.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"

using namespace region_detail;

namespace {

ByteOrder OrderOf(bool bigEndian) { return bigEndian ? ByteOrder::big : ByteOrder::little; }

bool Representable(SInt16 c) { return c >= kLowest && c <= kHighest; }

}  // namespace

bool orva_verifie_region(const void* data, SInt32 length, bool bigEndian) {
  if (data == nullptr || length < kRgnRectSize) return false;
  ByteReader sizeField(data, length, OrderOf(bigEndian));
  // Read as signed, so a stored size above 32767 comes out negative and is refused below.
  const SInt32 size = sizeField.S16();
  if (size < kRgnRectSize || size > length || (size & 1) != 0) return false;
  if (size == kRgnRectSize) return true;
  // Records: v, strictly increasing h values, 32767; the final 32767 is the block's last word.
  ByteReader in(data, size, OrderOf(bigEndian));
  in.Skip(std::size_t(kRgnRectSize));
  bool firstRecord = true;
  SInt16 lastV = 0;
  for (;;) {
    const SInt16 v = in.S16();
    if (!in.Ok()) return false;
    // An end mark where a row is due closes the list, and must use up the stored size exactly:
    // with size 20, the words after the box may be 5, 2, 8, 32767, 32767.
    if (v == kRgnEndMark) return in.Remaining() == 0;
    // The flag lets the first row be zero or negative, which a bare comparison with the initial
    // lastV of 0 would refuse.
    if (!Representable(v) || (!firstRecord && v <= lastV)) return false;
    firstRecord = false;
    lastV = v;
    bool firstPoint = true;
    SInt16 lastH = 0;
    for (;;) {
      const SInt16 h = in.S16();
      if (!in.Ok()) return false;
      if (h == kRgnEndMark) break;
      if (!Representable(h) || (!firstPoint && h <= lastH)) return false;
      firstPoint = false;
      lastH = h;
    }
  }
}

// Bytes are checked before dst is resized, so malformed data leaves it as it was.
bool orva_charge_region(RgnHandle dst, const void* data, SInt32 length, bool bigEndian) {
  if (dst == nullptr || !orva_verifie_region(data, length, bigEndian)) return false;
  ByteReader in(data, length, OrderOf(bigEndian));
  const SInt32 size = in.S16();
  SetHandleSize(reinterpret_cast<Handle>(dst), size);
  if (MemError() != noErr) return false;
  SInt16* w = Words(dst);
  w[0] = SInt16(size);
  // The size word is already consumed, so copying starts at word 1, the box, and each word is
  // converted from the source byte order.
  for (SInt32 i = 1; i < size / 2; ++i) w[i] = in.S16();
  orva_region_normalise(dst);
  return true;
}
