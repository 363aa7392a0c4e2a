// Pixel images in pictures (BitsRect 0x90, PackBitsRect 0x98): a one-bit BitMap or an indexed
// PixMap with its colour table, unpacked in horizontal bands and copied through the colour map.
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/bit_transfer.h"
#include "graphics/picture_internal.h"
#include "graphics/picture_recorder.h"
#include "graphics/port_colors.h"
#include "memory_resources/memory_manager.h"

namespace {

constexpr SInt32 kMemoryReserve = 10000;
constexpr SInt32 kMaxBandPixels = 2000000;
// The platform heap grows on demand, so a small "largest free block" says little: below this the
// band is sized as if this much were free, and a failed allocation is what ends the drawing.
constexpr SInt32 kAssumedFreeFloor = 1 << 20;

void PutWord(std::vector<UInt8>& v, SInt16 w) {
  const std::size_t n = v.size();
  v.resize(n + 2);
  std::memcpy(v.data() + n, &w, 2);
}
void PutLong(std::vector<UInt8>& v, SInt32 w) {
  const std::size_t n = v.size();
  v.resize(n + 4);
  std::memcpy(v.data() + n, &w, 4);
}
void PutRect(std::vector<UInt8>& v, const Rect& r) {
  PutWord(v, r.top);
  PutWord(v, r.left);
  PutWord(v, r.bottom);
  PutWord(v, r.right);
}

SInt32 RoundedDiv(std::int64_t a, std::int64_t b) { return SInt32((2 * a + b) / (2 * b)); }

}  // namespace

PixelImageResult ReadPixelImage(PictureStream& in, bool run, const PictureMapper& map) {
  if (run) {
    ForeColor(blackColor);
    BackColor(whiteColor);
  }
  const UInt16 rowBytesWord = in.U16();
  const bool pixMap = (rowBytesWord & 0x8000) != 0;
  const Rect bounds = in.R();
  SInt16 pmFields16[8] = {};  // pmVersion, packType, pixelType, pixelSize, cmpCount, cmpSize
  SInt32 pmFields32[6] = {};  // packSize, hRes, vRes, planeBytes, pmTable, pmReserved
  SInt16 pixelSize = 1;
  SInt32 ctSeed = 0;
  SInt16 ctFlags = 0, ctSize = -1;
  const UInt8* entries = nullptr;
  if (pixMap) {
    pmFields16[0] = in.S16();
    pmFields16[1] = in.S16();
    pmFields32[0] = in.S32();
    pmFields32[1] = in.S32();
    pmFields32[2] = in.S32();
    pmFields16[2] = in.S16();
    pixelSize = pmFields16[3] = in.S16();
    pmFields16[4] = in.S16();
    pmFields16[5] = in.S16();
    pmFields32[3] = in.S32();
    pmFields32[4] = in.S32();
    pmFields32[5] = in.S32();
    ctSeed = in.S32();
    ctFlags = in.S16();
    ctSize = in.S16();
    if (ctSize < -1) in.Fail();
    entries = in.Bytes((Size(ctSize) + 1) * 8);
  }
  const Rect srcRect = in.R();
  const Rect dstRect = in.R();
  const SInt16 mode = in.S16();
  const SInt32 rb = rowBytesWord & 0x7FFF;
  const SInt32 width = SInt32(bounds.right) - bounds.left, height = SInt32(bounds.bottom) - bounds.top;
  if (in.bad() || width < 0 || height < 0 || (pixelSize != 1 && pixelSize != 2 && pixelSize != 4 && pixelSize != 8) ||
      (SInt32(width) * pixelSize + 7) / 8 > rb)
    return PixelImageResult::kBadData;

  // The pixel data: unpacked rows when rb < 8, otherwise each row packed behind its byte count
  // (one byte when rb < 251, else a word, high byte first).
  const Size dataStart = in.pos();
  const bool packed = rb >= 8;
  auto nextRow = [&](UInt8* row) -> bool {
    if (!packed) {
      const UInt8* b = in.Bytes(rb);
      if (!b) return false;
      std::memcpy(row, b, std::size_t(rb));
      return true;
    }
    Size count;
    if (rb < 251) {
      count = in.U8();
    } else {
      count = in.HighFirstU16();  // PackBits counts are high byte first in every kind
    }
    const UInt8* b = in.Bytes(count);
    return b && UnpackBitsRow(b, count, row, rb);
  };

  if (!run) {
    for (SInt32 y = 0; y < height; ++y) {
      if (!packed) {
        if (!in.Bytes(rb)) return PixelImageResult::kBadData;
        continue;
      }
      Size count;
      if (rb < 251) {
        count = in.U8();
      } else {
        count = in.HighFirstU16();
      }
      const UInt8* b = in.Bytes(count);
      if (!b || !CheckPackBitsRow(b, count, rb)) return PixelImageResult::kBadData;
    }
    return PixelImageResult::kOk;
  }

  TransferSource src;
  src.depth = pixelSize;
  src.width = width;
  src.stride = rb;
  if (pixMap) {
    MapColorTable(entries, SInt32(ctSize) + 1, ctFlags, in.bigEndian(), src.colorMap);
  } else {
    std::memset(src.colorMap, UInt8(thePort->bkIndex), 256);
    src.colorMap[1] = UInt8(thePort->fgIndex);
  }
  const Rect s{SInt16(srcRect.top - bounds.top), SInt16(srcRect.left - bounds.left),
               SInt16(srcRect.bottom - bounds.top), SInt16(srcRect.right - bounds.left)};
  const Rect d = map.R(dstRect);
  const SInt32 sh = SInt32(s.bottom) - s.top, dh = SInt32(d.bottom) - d.top;
  const bool draw = thePort->pnVis >= 0 && sh > 0 && height > 0;

  // Bands bounded by free memory and by 2,000,000 pixels.
  const SInt32 cost = width + (pixelSize * width + 7) / 8;
  SInt32 avail = kAssumedFreeFloor;
  if (std::int64_t(cost) * height > kAssumedFreeFloor) {  // below the floor the heap is not asked
    SInt32 total = 0, largest = 0;
    PurgeSpace(&total, &largest);
    if (largest - kMemoryReserve > avail) avail = largest - kMemoryReserve;
  }
  SInt32 bandRows = cost > 0 ? avail / cost : height;
  if (width > 0 && std::int64_t(width) * bandRows > kMaxBandPixels) bandRows = kMaxBandPixels / width;
  if (bandRows > height) bandRows = height;
  if (bandRows < 1) bandRows = 1;
  Ptr band = NewPtr(Size(rb) * bandRows > 0 ? Size(rb) * bandRows : 1);
  if (!band) return PixelImageResult::kNoMemory;
  src.bits = reinterpret_cast<const UInt8*>(band);
  bool ok = true;
  for (SInt32 y0 = 0; y0 < height && ok; y0 += bandRows) {
    const SInt32 rows = height - y0 < bandRows ? height - y0 : bandRows;
    for (SInt32 r = 0; r < rows && ok; ++r)
      ok = nextRow(reinterpret_cast<UInt8*>(band) + std::size_t(r) * std::size_t(rb));
    if (!ok || !draw) continue;
    const SInt32 a = s.top > y0 ? s.top : y0;
    const SInt32 b = s.bottom < y0 + rows ? s.bottom : y0 + rows;
    if (a >= b) continue;
    src.height = rows;
    const Rect bandSrc{SInt16(a - y0), s.left, SInt16(b - y0), s.right};
    Rect slice = d;
    if (!(a == s.top && b == s.bottom)) {
      slice.top = SInt16(d.top + RoundedDiv(std::int64_t(a - s.top) * dh, sh));
      slice.bottom = SInt16(d.top + RoundedDiv(std::int64_t(b - s.top) * dh, sh));
    }
    CopyBitsFromSource(src, &bandSrc, &slice, nullptr, nullptr);
  }
  DisposPtr(band);
  if (!ok) return PixelImageResult::kBadData;

  if (IsRecording()) {
    // Recorded again as BitsRect, native, with the pixel data exactly as read.
    std::vector<UInt8> header;
    PutWord(header, SInt16(rowBytesWord));
    PutRect(header, bounds);
    if (pixMap) {
      PutWord(header, pmFields16[0]);
      PutWord(header, pmFields16[1]);
      PutLong(header, pmFields32[0]);
      PutLong(header, pmFields32[1]);
      PutLong(header, pmFields32[2]);
      PutWord(header, pmFields16[2]);
      PutWord(header, pmFields16[3]);
      PutWord(header, pmFields16[4]);
      PutWord(header, pmFields16[5]);
      PutLong(header, pmFields32[3]);
      PutLong(header, pmFields32[4]);
      PutLong(header, pmFields32[5]);
      PutLong(header, ctSeed);
      PutWord(header, ctFlags);
      PutWord(header, ctSize);
      PictureStream table(entries, (Size(ctSize) + 1) * 8, in.bigEndian());
      for (SInt32 i = 0; i < (SInt32(ctSize) + 1) * 4; ++i) PutWord(header, table.S16());
    }
    PutRect(header, srcRect);
    PutRect(header, d);
    PutWord(header, mode);
    RecordOpcode(0x90, header.data(), Size(header.size()));
    RecordOpcode(0, in.At(dataStart), in.pos() - dataStart);
  }
  return PixelImageResult::kOk;
}
