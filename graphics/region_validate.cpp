// Checking region bytes that come from outside (pictures, clip opcodes) before they are used.
#include "graphics/region.h"

#include "graphics/region_internal.h"
#include "memory_resources/memory_manager.h"

using namespace region_detail;

namespace {

struct Reader {
  const UInt8* bytes;
  bool bigEndian;
  SInt16 Word(SInt32 at) const {
    const UInt8 a = bytes[at], b = bytes[at + 1];
    return SInt16(bigEndian ? (a << 8) | b : (b << 8) | a);
  }
};

bool Representable(SInt16 c) { return c >= kLowest && c <= kHighest; }

}  // namespace

bool orva_verifie_region(const void* data, SInt32 length, bool bigEndian) {
  if (data == nullptr || length < kRgnRectSize) return false;
  const Reader in{static_cast<const UInt8*>(data), bigEndian};
  const SInt32 size = in.Word(0);
  if (size < kRgnRectSize || size > length || (size & 1) != 0) return false;
  if (size == kRgnRectSize) return true;
  // Records: v, strictly increasing h values, 32767; the final 32767 is the block's last word.
  SInt32 at = kRgnRectSize;
  bool firstRecord = true;
  SInt16 lastV = 0;
  for (;;) {
    if (at + 2 > size) return false;
    const SInt16 v = in.Word(at);
    at += 2;
    if (v == kRgnEndMark) return at == size;
    if (!Representable(v) || (!firstRecord && v <= lastV)) return false;
    firstRecord = false;
    lastV = v;
    bool firstPoint = true;
    SInt16 lastH = 0;
    for (;;) {
      if (at + 2 > size) return false;
      const SInt16 h = in.Word(at);
      at += 2;
      if (h == kRgnEndMark) break;
      if (!Representable(h) || (!firstPoint && h <= lastH)) return false;
      firstPoint = false;
      lastH = h;
    }
  }
}

bool orva_charge_region(RgnHandle dst, const void* data, SInt32 length, bool bigEndian) {
  if (dst == nullptr || !orva_verifie_region(data, length, bigEndian)) return false;
  const Reader in{static_cast<const UInt8*>(data), bigEndian};
  const SInt32 size = in.Word(0);
  SetHandleSize(reinterpret_cast<Handle>(dst), size);
  if (MemError() != noErr) return false;
  SInt16* w = Words(dst);
  for (SInt32 i = 0; i < size / 2; ++i) w[i] = in.Word(2 * i);
  orva_region_normalise(dst);
  return true;
}
