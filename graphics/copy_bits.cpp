// CopyBits, CopyMask and DrawImage: pixels into the current port with index 10 transparent.
// Same-size copies between pixel buffers go straight from row to row; everything else goes
// through an intermediate image (FABRIQUE_MOB).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/bit_transfer.h"
#include "graphics/drawing_bracket.h"
#include "graphics/fill.h"
#include "graphics/offscreen.h"
#include "graphics/pen.h"
#include "graphics/pixel_driver.h"
#include "graphics/region.h"
#include "memory_resources/memory_manager.h"

namespace {

constexpr UInt8 kMaskHidden = kCubeWhite;  // a pixel buffer mask hides where it is white

// The bit-transfer pen (black, patCopy, 1 x 1) for the duration of a transfer, recording nothing.
class TransferPen {
 public:
  TransferPen() {
    if (!thePort) return;
    GetPenState(&saved_);
    PenState ps = saved_;
    ps.pnSize = Point{1, 1};
    ps.pnMode = patCopy;
    ps.pnPat = black;
    SetPenStateUnrecorded(&ps);
  }
  ~TransferPen() {
    if (thePort) SetPenStateUnrecorded(&saved_);
  }
  TransferPen(const TransferPen&) = delete;
  TransferPen& operator=(const TransferPen&) = delete;

 private:
  PenState saved_{};
};

struct RowsSource {
  SInt32 left, top;  // buffer coordinates of source pixel (0, 0)
  const UInt8* bits;
  SInt32 stride;
  UInt8 transparent;
};

// One visible piece of a transparent block copy, on the selected buffer.
void CopyPiece(SInt16 l, SInt16 t, SInt16 r, SInt16 b, void* context) {
  const auto& s = *static_cast<const RowsSource*>(context);
  AddDirtyRect(l, t, r, b);
  SInt32 left = l, top = t, right = r, bottom = b;
  if (!drawBits) return;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (right > drawStride - 1) right = drawStride - 1;
  if (bottom > drawHeight - 1) bottom = drawHeight - 1;
  if (left > right || top > bottom) return;
  for (SInt32 y = top; y <= bottom; ++y) {
    const UInt8* src = s.bits + std::ptrdiff_t(y - s.top) * s.stride + (left - s.left);
    UInt8* dst = drawBits + std::size_t(y) * std::size_t(drawStride) + std::size_t(left);
    CopyRowTransparent(dst, src, right - left + 1, s.transparent);
  }
}

// Rows of bits (stride apart) at buffer position (left, top), width x height, through the clip.
void DrawRowsClipped(const UInt8* bits, SInt32 stride, SInt32 width, SInt32 height, SInt32 left, SInt32 top,
                     UInt8 transparent) {
  if (width <= 0 || height <= 0) return;
  DrawingScope drawing;
  if (pixelDriver.drawRowsTransparent == &DrawRowsTransparent) {
    RowsSource s{left, top, bits, stride, transparent};
    ForEachClippedPiece(left, top, left + width - 1, top + height - 1, CopyPiece, &s);
  } else if (pixelDriver.drawRowsTransparent) {
    FillClippedTransparent(left, top, left + width - 1, top + height - 1, bits, stride, transparent);
  } else {
    // No block copy in the driver: runs of equal pixels, each one fill in its colour.
    for (SInt32 y = 0; y < height; ++y) {
      const UInt8* row = bits + std::ptrdiff_t(y) * stride;
      SInt32 x = 0;
      while (x < width) {
        SInt32 end = x;
        while (end + 1 < width && row[end + 1] == row[x]) ++end;
        if (row[x] != transparent) {
          thePort->fgIndex = row[x];
          FillClipped(left + x, top + y, left + end, top + y);
        }
        x = end + 1;
      }
    }
  }
}

SInt32 BufferLeft(SInt32 localLeft) { return localLeft - thePort->portBits.bounds.left; }
SInt32 BufferTop(SInt32 localTop) { return localTop - thePort->portBits.bounds.top; }

// Cuts the source rectangle (pixel coordinates) to the source's extent, moving the destination's
// edges by the proportional amount. False when either is then empty.
bool ClipToSource(Rect* s, Rect* d, SInt32 width, SInt32 height) {
  const SInt32 sw = SInt32(s->right) - s->left, sh = SInt32(s->bottom) - s->top;
  const SInt32 dw = SInt32(d->right) - d->left, dh = SInt32(d->bottom) - d->top;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return false;
  SInt32 st = s->top, sl = s->left, sb = s->bottom, sr = s->right;
  SInt32 dt = d->top, dl = d->left, db = d->bottom, dr = d->right;
  if (st < 0) {
    dt -= SInt32(std::int64_t(st) * dh / sh);
    st = 0;
  }
  if (sl < 0) {
    dl -= SInt32(std::int64_t(sl) * dw / sw);
    sl = 0;
  }
  if (sb > height) {
    db -= SInt32(std::int64_t(sb - height) * dh / sh);
    sb = height;
  }
  if (sr > width) {
    dr -= SInt32(std::int64_t(sr - width) * dw / sw);
    sr = width;
  }
  if (st >= sb || sl >= sr || dt >= db || dl >= dr) return false;
  *s = Rect{SInt16(st), SInt16(sl), SInt16(sb), SInt16(sr)};
  *d = Rect{SInt16(dt), SInt16(dl), SInt16(db), SInt16(dr)};
  return true;
}

// Same size from a buffer, optionally through a buffer mask at maskOffset from the source.
void CopyRowsDirect(const TransferSource& src, const Rect& s, const Rect& d, const TransferSource* mask, SInt32 maskDh,
                    SInt32 maskDv) {
  const SInt32 w = SInt32(s.right) - s.left, h = SInt32(s.bottom) - s.top;
  const UInt8* bits = src.bits + std::size_t(s.top) * std::size_t(src.stride) + std::size_t(s.left);
  SInt32 stride = src.stride;
  std::vector<UInt8> temp;
  // A mask, or a copy within the buffer being drawn on, goes through a block of its own.
  if (mask || src.bits == drawBits) {
    temp.resize(std::size_t(w) * std::size_t(h));
    for (SInt32 y = 0; y < h; ++y) {
      const UInt8* row = bits + std::ptrdiff_t(y) * src.stride;
      UInt8* out = temp.data() + std::size_t(y) * std::size_t(w);
      std::memcpy(out, row, std::size_t(w));
      if (!mask) continue;
      const SInt32 my = s.top + y + maskDv;
      if (my < 0 || my >= mask->height) continue;
      const UInt8* mrow = mask->bits + std::size_t(my) * std::size_t(mask->stride);
      for (SInt32 x = 0; x < w; ++x) {
        const SInt32 mx = s.left + x + maskDh;
        if (mx >= 0 && mx < mask->width && mrow[mx] == kMaskHidden) out[x] = kTransparentIndex;
      }
    }
    bits = temp.data();
    stride = w;
  }
  DrawRowsClipped(bits, stride, w, h, BufferLeft(d.left), BufferTop(d.top), kTransparentIndex);
}

// The image of the source rectangle at the destination's size, masked, drawn with 10 transparent.
void CopyThroughImage(const TransferSource& src, const Rect& s, const Rect& d, const TransferSource* mask,
                      const Rect* maskRect) {
  const SInt32 dw = SInt32(d.right) - d.left, dh = SInt32(d.bottom) - d.top;
  if (dw > 32767 || dh > 32767 || !effectiveClip) return;
  // Only the part the clip and the buffer let through is built (in image coordinates).
  const Rect& clip = (*effectiveClip)->rgnBBox;
  const SInt32 bl = thePort->portBits.bounds.left, bt = thePort->portBits.bounds.top;
  SInt32 left = std::max<SInt32>({SInt32(d.left), clip.left + bl, bl});
  SInt32 top = std::max<SInt32>({SInt32(d.top), clip.top + bt, bt});
  SInt32 right = std::min<SInt32>({SInt32(d.right), clip.right + bl, drawStride + bl});
  SInt32 bottom = std::min<SInt32>({SInt32(d.bottom), clip.bottom + bt, drawHeight + bt});
  if (left >= right || top >= bottom) return;
  const Rect window{SInt16(top - d.top), SInt16(left - d.left), SInt16(bottom - d.top), SInt16(right - d.left)};
  const SInt32 ww = right - left, wh = bottom - top;
  MobSource ms;
  ms.source = &src;
  ms.depth = src.depth;
  UInt8* image = BuildMobWindow(&s, dw, dh, window, ms, nullptr);
  if (!image) return;  // reported by FABRIQUE_MOB; nothing to draw
  if (mask && maskRect) {
    if (mask->isBuffer) {
      const Rect m = *maskRect;
      if (m.left >= 0 && m.top >= 0 && m.right <= mask->width && m.bottom <= mask->height) {
        MobSource mm;
        mm.source = mask;
        UInt8* maskImage = BuildMobWindow(&m, dw, dh, window, mm, nullptr);
        if (maskImage) {
          for (std::size_t i = 0; i < std::size_t(ww) * std::size_t(wh); ++i)
            if (maskImage[i] == kMaskHidden) image[i] = kTransparentIndex;
          DisposPtr(reinterpret_cast<Ptr>(maskImage));
        }
      }
    } else if (mask->depth == 1 && maskRect->top == 0 && maskRect->left == 0 && maskRect->bottom == dh &&
               maskRect->right == dw && mask->width >= dw && mask->height >= dh) {
      for (SInt32 y = 0; y < wh; ++y) {
        const UInt8* mrow = mask->bits + std::size_t(y + window.top) * std::size_t(mask->stride);
        UInt8* row = image + std::size_t(y) * std::size_t(ww);
        for (SInt32 x = 0; x < ww; ++x) {
          const SInt32 mx = x + window.left;
          if (((mrow[mx >> 3] >> (7 - (mx & 7))) & 1) == 0) row[x] = kTransparentIndex;
        }
      }
    }
  }
  DrawImage(image, SInt16(ww), SInt16(wh), kTransparentIndex, SInt16(left), SInt16(top));
  DisposPtr(reinterpret_cast<Ptr>(image));
}

}  // namespace

void CopyRowTransparent(UInt8* dest, const UInt8* source, SInt32 count, UInt8 transparent) {
  if (count <= 0) return;
  const std::size_t n = std::size_t(count);
  // A row without a transparent byte is one block copy (the library's search and copy both
  // work many bytes at a time).
  if (!std::memchr(source, transparent, n)) {
    std::memcpy(dest, source, n);
    return;
  }
  // Otherwise eight bytes at a time without branches: a byte mask marks the transparent bytes
  // (exactly: the high bit of each byte of w ^ pattern that is zero), which keep the destination.
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t pattern = 0x0101010101010101ull * transparent;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t s, d;
    std::memcpy(&s, source + i, 8);
    std::memcpy(&d, dest + i, 8);
    const std::uint64_t x = s ^ pattern;
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);  // 0x80 in each byte equal to transparent
    const std::uint64_t keep = (zero >> 7) * 0xFF;
    d = (d & keep) | (s & ~keep);
    std::memcpy(dest + i, &d, 8);
  }
  for (; i < n; ++i)
    if (source[i] != transparent) dest[i] = source[i];
}

void DrawImage(const UInt8* image, SInt16 width, SInt16 height, UInt8 transparent, SInt16 left, SInt16 top) {
  if (!thePort || !image || width <= 0 || height <= 0) return;
  DrawRowsClipped(image, width, width, height, BufferLeft(left), BufferTop(top), transparent);
}

void CopyBitsFromSource(const TransferSource& src, const Rect* srcRect, const Rect* dstRect, const TransferSource* mask,
                        const Rect* maskRect) {
  if (!thePort || !srcRect || !dstRect) return;
  Rect s = *srcRect, d = *dstRect;
  const Rect given = s;
  if (!ClipToSource(&s, &d, src.width, src.height)) return;
  TransferPen pen;
  DrawingScope drawing;
  const bool sameSize = s.right - s.left == d.right - d.left && s.bottom - s.top == d.bottom - d.top;
  if (!mask) {
    if (src.isBuffer && sameSize)
      CopyRowsDirect(src, s, d, nullptr, 0, 0);
    else
      CopyThroughImage(src, s, d, nullptr, nullptr);
    return;
  }
  const bool maskSameSize = maskRect && maskRect->right - maskRect->left == given.right - given.left &&
                            maskRect->bottom - maskRect->top == given.bottom - given.top;
  if (src.isBuffer && mask->isBuffer && sameSize && maskSameSize) {
    CopyRowsDirect(src, s, d, mask, maskRect->left - given.left, maskRect->top - given.top);
    return;
  }
  // A buffer mask follows the source's cut; a one-bit mask must match the destination as given.
  Rect m = maskRect ? *maskRect : Rect{0, 0, 0, 0};
  if (mask->isBuffer && maskRect) {
    m.top = SInt16(m.top + (s.top - given.top));
    m.left = SInt16(m.left + (s.left - given.left));
    m.bottom = SInt16(m.top + (s.bottom - s.top));
    m.right = SInt16(m.left + (s.right - s.left));
  }
  CopyThroughImage(src, s, d, mask, maskRect ? &m : nullptr);
}

namespace {

Rect ToPixelCoordinates(const Rect& r, const BitMap* bm) {
  return Rect{SInt16(r.top - bm->bounds.top), SInt16(r.left - bm->bounds.left), SInt16(r.bottom - bm->bounds.top),
              SInt16(r.right - bm->bounds.left)};
}

}  // namespace

void CopyBits(const BitMap* src, const BitMap*, const Rect* srcRect, const Rect* dstRect, SInt16, RgnHandle) {
  if (!thePort || !src || !srcRect || !dstRect) return;
  TransferSource ctx;
  if (!SetupTransferSource(src, &ctx)) return;
  const Rect s = ToPixelCoordinates(*srcRect, src);
  CopyBitsFromSource(ctx, &s, dstRect, nullptr, nullptr);
}

void CopyMask(const BitMap* src, const BitMap* mask, const BitMap*, const Rect* srcRect, const Rect* maskRect,
              const Rect* dstRect) {
  if (!thePort || !src || !srcRect || !dstRect) return;
  TransferSource ctx;
  if (!SetupTransferSource(src, &ctx)) return;
  const Rect s = ToPixelCoordinates(*srcRect, src);
  TransferSource maskCtx;
  if (!mask || !maskRect || !SetupTransferSource(mask, &maskCtx)) {
    CopyBitsFromSource(ctx, &s, dstRect, nullptr, nullptr);
    return;
  }
  // A buffer mask is read in its own pixel coordinates; a one-bit mask's rectangle is compared
  // with the destination as it was given.
  const Rect m = maskCtx.isBuffer ? ToPixelCoordinates(*maskRect, mask) : *maskRect;
  CopyBitsFromSource(ctx, &s, dstRect, &maskCtx, &m);
}
