// FABRIQUE_MOB: the intermediate 8-bit image of scaled transfers and of sources that are not
// pixel buffers. One palette index per pixel, rows without padding, 10 meaning transparent.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/bit_transfer.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"

namespace {

struct Reader {
  const MobSource& m;
  SInt32 left, top;  // srcRect's corner
  UInt8 ink1 = 0;    // a one-bit transfer source's ink (the index its 1-bits map to)

  UInt8 Fetch(SInt32 x, SInt32 y) const {
    if (m.source) return FetchSourcePixel(*m.source, left + x, top + y);
    return m.fetch(m.fetchContext, left + x, top + y);
  }
  bool IsInk(UInt8 v) const { return m.source ? v == ink1 : v != kTransparentIndex; }
};

// The smoothing of enlarged one-bit text: which of the pixel, its vertical, horizontal and
// diagonal neighbours (towards the quadrant the position falls in) are ink decides.
template <class InkAt>
bool SmoothInk(const InkAt& ink, SInt32 x, SInt32 y, UInt32 fx, UInt32 fy) {
  const SInt32 nx = fx < 0x8000 ? x - 1 : x + 1;
  const SInt32 ny = fy < 0x8000 ? y - 1 : y + 1;
  if (fx >= 0x8000) fx = 0xFFFF - fx;
  if (fy >= 0x8000) fy = 0xFFFF - fy;
  const int bits = (ink(x, y) ? 1 : 0) | (ink(x, ny) ? 2 : 0) | (ink(nx, y) ? 4 : 0) | (ink(nx, ny) ? 8 : 0);
  switch (bits) {
    case 1:
      return fx + fy >= 0x8000;
    case 6:
    case 14:
      return fx + fy < 0x8000;
    case 3:
    case 5:
    case 7:
    case 9:
    case 11:
    case 13:
    case 15:
      return true;
    default:
      return false;
  }
}

// Whether each source pixel the window's smoothing looks at is ink, read once: an enlarged pixel
// is looked at by every destination pixel it covers and their neighbours, four reads each.
class InkMap {
 public:
  InkMap(const Reader& r, SInt32 sw, SInt32 sh, SInt32 x0, SInt32 y0, SInt32 x1, SInt32 y1)
      : sw_(sw), sh_(sh), x0_(x0 > 0 ? x0 - 1 : 0), y0_(y0 > 0 ? y0 - 1 : 0) {
    const SInt32 xEnd = x1 + 1 < sw ? x1 + 1 : sw - 1, yEnd = y1 + 1 < sh ? y1 + 1 : sh - 1;
    w_ = xEnd - x0_ + 1;
    ink_.resize(std::size_t(w_) * std::size_t(yEnd - y0_ + 1));
    for (SInt32 y = y0_; y <= yEnd; ++y)
      for (SInt32 x = x0_; x <= xEnd; ++x) ink_[Index(x, y)] = r.IsInk(r.Fetch(x, y)) ? 1 : 0;
  }
  // (x, y) within one pixel of the source area given to the constructor.
  bool operator()(SInt32 x, SInt32 y) const { return x >= 0 && y >= 0 && x < sw_ && y < sh_ && ink_[Index(x, y)] != 0; }

 private:
  std::size_t Index(SInt32 x, SInt32 y) const { return std::size_t(y - y0_) * std::size_t(w_) + std::size_t(x - x0_); }
  SInt32 sw_, sh_, x0_, y0_, w_ = 0;
  std::vector<UInt8> ink_;
};

// The part of the full dw x dh image that is built: columns x0 .. x0 + w - 1, rows y0 .. y0 + h - 1.
struct Window {
  SInt32 x0, y0, w, h;
};

void SameSize(const Reader& r, const Window& win, UInt8* out) {
  const TransferSource* s = r.m.source;
  for (SInt32 y = 0; y < win.h; ++y) {
    UInt8* o = out + std::size_t(y) * std::size_t(win.w);
    if (s && s->depth == 8) {
      const UInt8* row = s->bits + std::size_t(r.top + win.y0 + y) * std::size_t(s->stride) + r.left + win.x0;
      for (SInt32 x = 0; x < win.w; ++x) o[x] = s->colorMap[row[x]];
    } else {
      for (SInt32 x = 0; x < win.w; ++x) o[x] = r.Fetch(win.x0 + x, win.y0 + y);
    }
  }
}

void Enlarge(const Reader& r, SInt32 sw, SInt32 sh, SInt32 dw, SInt32 dh, const Window& win, UInt8* out) {
  const std::int64_t sx = (std::int64_t(sw) << 16) / dw;
  const std::int64_t sy = (std::int64_t(sh) << 16) / dh;
  const bool smooth = r.m.smoothOneBit && r.m.depth == 1;
  const TransferSource* s = r.m.source;
  if (s && s->depth == 8 && !smooth) {
    // 8-bit sources: the source column of every destination column once, then a lookup per pixel.
    std::vector<SInt32> columns(std::size_t(win.w));
    for (SInt32 x = 0; x < win.w; ++x) {
      const SInt32 srcX = SInt32((std::int64_t(win.x0 + x) * sx) >> 16);
      columns[std::size_t(x)] = r.left + (srcX < sw ? srcX : sw - 1);
    }
    for (SInt32 y = 0; y < win.h; ++y) {
      SInt32 srcY = SInt32((std::int64_t(win.y0 + y) * sy) >> 16);
      if (srcY >= sh) srcY = sh - 1;
      const UInt8* row = s->bits + std::size_t(r.top + srcY) * std::size_t(s->stride);
      UInt8* o = out + std::size_t(y) * std::size_t(win.w);
      for (SInt32 x = 0; x < win.w; ++x) o[x] = s->colorMap[row[columns[std::size_t(x)]]];
    }
    return;
  }
  auto sourceX = [&](SInt32 x) {
    const SInt32 srcX = SInt32((std::int64_t(x) * sx) >> 16);
    return srcX < sw ? srcX : sw - 1;
  };
  auto sourceY = [&](SInt32 y) {
    const SInt32 srcY = SInt32((std::int64_t(y) * sy) >> 16);
    return srcY < sh ? srcY : sh - 1;
  };
  auto smoothed = [&](const auto& ink) {
    for (SInt32 y = 0; y < win.h; ++y) {
      const std::int64_t py = std::int64_t(win.y0 + y) * sy;
      const SInt32 srcY = sourceY(win.y0 + y);
      UInt8* o = out + std::size_t(y) * std::size_t(win.w);
      for (SInt32 x = 0; x < win.w; ++x) {
        const std::int64_t px = std::int64_t(win.x0 + x) * sx;
        o[x] =
            SmoothInk(ink, sourceX(win.x0 + x), srcY, UInt32(px & 0xFFFF), UInt32(py & 0xFFFF)) ? 0 : kTransparentIndex;
      }
    }
  };
  if (smooth) {
    const SInt32 x0 = sourceX(win.x0), y0 = sourceY(win.y0);
    const SInt32 x1 = sourceX(win.x0 + win.w - 1), y1 = sourceY(win.y0 + win.h - 1);
    // Read once when that reads fewer pixels than the four per destination pixel (an image
    // enlarged one way may be shrunk the other).
    if ((std::int64_t(x1) - x0 + 3) * (std::int64_t(y1) - y0 + 3) <= 4 * std::int64_t(win.w) * win.h) {
      smoothed(InkMap(r, sw, sh, x0, y0, x1, y1));
    } else {
      smoothed(
          [&](SInt32 px, SInt32 py) { return px >= 0 && py >= 0 && px < sw && py < sh && r.IsInk(r.Fetch(px, py)); });
    }
    return;
  }
  for (SInt32 y = 0; y < win.h; ++y) {
    const SInt32 srcY = sourceY(win.y0 + y);
    UInt8* o = out + std::size_t(y) * std::size_t(win.w);
    for (SInt32 x = 0; x < win.w; ++x) o[x] = r.Fetch(sourceX(win.x0 + x), srcY);
  }
}

void Shrink(const Reader& r, SInt32 sw, SInt32 sh, SInt32 dw, SInt32 dh, const Window& win, UInt8* out) {
  std::memset(out, kTransparentIndex, std::size_t(win.w) * std::size_t(win.h));
  const std::int64_t dx = (std::int64_t(dw) << 16) / sw;
  const std::int64_t dy = (std::int64_t(dh) << 16) / sh;
  const bool oneBit = r.m.depth == 1 || (r.m.source && r.m.source->depth == 1);
  for (SInt32 y = 0; y < sh; ++y) {
    SInt32 ty = SInt32((std::int64_t(y) * dy) >> 16);
    if (ty >= dh) ty = dh - 1;
    if (ty < win.y0 || ty >= win.y0 + win.h) continue;
    UInt8* o = out + std::size_t(ty - win.y0) * std::size_t(win.w);
    for (SInt32 x = 0; x < sw; ++x) {
      SInt32 tx = SInt32((std::int64_t(x) * dx) >> 16);
      if (tx >= dw) tx = dw - 1;
      if (tx < win.x0 || tx >= win.x0 + win.w) continue;
      const UInt8 v = r.Fetch(x, y);
      // One-bit sources: ink wins over paper, whichever lands last.
      UInt8& d = o[tx - win.x0];
      if (!oneBit || d == kTransparentIndex || r.IsInk(v)) d = v;
    }
  }
}

}  // namespace

UInt8* BuildMobWindow(const Rect* srcRect, SInt32 width, SInt32 height, const Rect& window, const MobSource& source,
                      UInt8* buffer) {
  if (!srcRect || width <= 0 || height <= 0) return nullptr;
  if (!source.source && !source.fetch) return nullptr;
  const SInt32 sw = SInt32(srcRect->right) - srcRect->left, sh = SInt32(srcRect->bottom) - srcRect->top;
  if (sw <= 0 || sh <= 0) return nullptr;
  if (const TransferSource* s = source.source) {
    // Never read outside the source's extent.
    if (srcRect->left < 0 || srcRect->top < 0 || srcRect->right > s->width || srcRect->bottom > s->height)
      return nullptr;
  }
  const Window win{window.left, window.top, SInt32(window.right) - window.left, SInt32(window.bottom) - window.top};
  if (win.x0 < 0 || win.y0 < 0 || win.w <= 0 || win.h <= 0 || win.x0 + win.w > width || win.y0 + win.h > height)
    return nullptr;
  UInt8* image = buffer;
  if (!image) {
    const std::int64_t size = std::int64_t(win.w) * win.h;
    image = size <= 0x7FFFFFFF ? reinterpret_cast<UInt8*>(NewPtr(Size(size))) : nullptr;
    if (!image) {
      char text[96];
      std::snprintf(text, sizeof text, "Pas de place pour FABRIQUE_MOB Taille : %ld (%dx%d)", long(size), int(win.w),
                    int(win.h));
      orva_erreur_systeme(text);
      return nullptr;
    }
  }
  Reader r{source, srcRect->left, srcRect->top};
  if (source.source) r.ink1 = source.source->colorMap[1];
  if (sw == width && sh == height)
    SameSize(r, win, image);
  else if (width > sw || height > sh)
    Enlarge(r, sw, sh, width, height, win, image);
  else
    Shrink(r, sw, sh, width, height, win, image);
  return image;
}

UInt8* FABRIQUE_MOB(const Rect* srcRect, SInt16 width, SInt16 height, const MobSource& source, UInt8* buffer) {
  const Rect whole{0, 0, height, width};
  return BuildMobWindow(srcRect, width, height, whole, source, buffer);
}
