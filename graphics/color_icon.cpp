#include "graphics/color_icon.h"

#include <cstring>

#include "graphics/bit_transfer.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"

namespace {

struct BigEndianReader {
  const UInt8* p;
  SInt16 S16(Size at) const { return SInt16(UInt16((p[at] << 8) | p[at + 1])); }
  SInt32 S32(Size at) const {
    return SInt32(UInt32(p[at]) << 24 | UInt32(p[at + 1]) << 16 | UInt32(p[at + 2]) << 8 | UInt32(p[at + 3]));
  }
  Rect R(Size at) const { return Rect{S16(at), S16(at + 2), S16(at + 4), S16(at + 6)}; }
};

// Offsets in the stored header.
constexpr Size kMaskAt = 50, kBMapAt = 64;

bool ValidBitMap(SInt16 rowBytes, const Rect& b, int depth, SInt32* bytes) {
  const SInt32 w = SInt32(b.right) - b.left, h = SInt32(b.bottom) - b.top;
  if (rowBytes < 0 || w < 0 || h < 0) return false;
  if (rowBytes == 0 || w == 0 || h == 0) {
    *bytes = SInt32(rowBytes) * (h > 0 ? h : 0);
    return *bytes <= 32767;
  }
  if ((SInt32(w) * depth + 7) / 8 > rowBytes) return false;
  *bytes = SInt32(rowBytes) * h;
  return *bytes <= 32767;
}

}  // namespace

CIconHandle ParseCIcon(const void* data, Size size) {
  if (!data || size < kCIconResourceHeaderSize) return nullptr;
  const BigEndianReader in{static_cast<const UInt8*>(data)};
  const SInt16 pmRowBytes = in.S16(4);
  const Rect pmBounds = in.R(6);
  const SInt16 pixelSize = in.S16(32);
  const SInt16 maskRowBytes = in.S16(kMaskAt + 4);
  const Rect maskBounds = in.R(kMaskAt + 6);
  const SInt16 bmapRowBytes = in.S16(kBMapAt + 4);
  const Rect bmapBounds = in.R(kBMapAt + 6);
  if (pixelSize != 1 && pixelSize != 2 && pixelSize != 4 && pixelSize != 8) return nullptr;
  SInt32 maskSize = 0, iconSize = 0, pixSize = 0;
  if (!ValidBitMap(maskRowBytes, maskBounds, 1, &maskSize) || !ValidBitMap(bmapRowBytes, bmapBounds, 1, &iconSize) ||
      !ValidBitMap(SInt16(pmRowBytes & 0x7FFF), pmBounds, pixelSize, &pixSize))
    return nullptr;
  // The mask and the pixels must cover the icon.
  if (pmBounds.right - pmBounds.left <= 0 || pmBounds.bottom - pmBounds.top <= 0 || maskSize == 0) return nullptr;
  const Size tableAt = kCIconResourceHeaderSize + maskSize + iconSize;
  if (tableAt + 8 > size) return nullptr;
  const SInt16 ctSize = in.S16(tableAt + 6);
  if (ctSize < 0 || ctSize > 255) return nullptr;
  const Size tableBytes = (Size(ctSize) + 1) * 8 + 8;
  const Size pixelsAt = tableAt + tableBytes;
  if (pixelsAt + pixSize > size) return nullptr;

  Handle icon = NewHandle(kCIconHeaderSize + maskSize + iconSize + pixSize);
  Handle table = NewHandle(tableBytes);
  Handle sizes = NewHandle(6);
  if (!icon || !table || !sizes) {
    if (icon) DisposHandle(icon);
    if (table) DisposHandle(table);
    if (sizes) DisposHandle(sizes);
    return nullptr;
  }
  CIcon header{};
  PixMap& pm = header.iconPMap;
  pm.rowBytes = pmRowBytes;
  pm.bounds = pmBounds;
  pm.pmVersion = in.S16(14);
  pm.packType = in.S16(16);
  pm.packSize = in.S32(18);
  pm.hRes = in.S32(22);
  pm.vRes = in.S32(26);
  pm.pixelType = in.S16(30);
  pm.pixelSize = pixelSize;
  pm.cmpCount = in.S16(34);
  pm.cmpSize = in.S16(36);
  pm.planeBytes = in.S32(38);
  pm.pmTable = reinterpret_cast<CTabHandle>(table);
  pm.pmReserved = 0;
  header.iconMask.rowBytes = maskRowBytes;
  header.iconMask.bounds = maskBounds;
  header.iconBMap.rowBytes = bmapRowBytes;
  header.iconBMap.bounds = bmapBounds;
  header.iconData = sizes;
  const auto* bytes = static_cast<const UInt8*>(data);
  std::memcpy(*icon, &header, sizeof header);
  std::memcpy(*icon + kCIconHeaderSize, bytes + kCIconResourceHeaderSize, std::size_t(maskSize) + std::size_t(iconSize));
  std::memcpy(*icon + kCIconHeaderSize + maskSize + iconSize, bytes + pixelsAt, std::size_t(pixSize));
  // The colour table in native order: ctSeed, ctFlags, ctSize, then value, red, green, blue.
  auto* t = reinterpret_cast<UInt8*>(*table);
  const SInt32 seed = in.S32(tableAt);
  std::memcpy(t, &seed, 4);
  for (Size at = 4; at < tableBytes; at += 2) {
    const SInt16 w = in.S16(tableAt + at);
    std::memcpy(t + at, &w, 2);
  }
  const SInt16 three[3] = {SInt16(maskSize), SInt16(iconSize), SInt16(pixSize)};
  std::memcpy(*sizes, three, sizeof three);
  return reinterpret_cast<CIconHandle>(icon);
}

CIconHandle GetCIcon(SInt16 id) {
  Handle res = GetResource(FourCC("cicn"), id);
  if (!res || !*res) return nullptr;
  return ParseCIcon(*res, GetHandleSize(res));
}

void PlotCIcon(const Rect* r, CIconHandle icon) {
  if (!r || !icon || !*icon || !thePort) return;
  Handle h = reinterpret_cast<Handle>(icon);
  if (GetHandleSize(h) < kCIconHeaderSize || !(*icon)->iconData || !*(*icon)->iconData) return;
  SInt16 sizes[3];
  std::memcpy(sizes, *(*icon)->iconData, sizeof sizes);
  if (GetHandleSize(h) < kCIconHeaderSize + Size(sizes[0]) + sizes[1] + sizes[2]) return;
  const SignedByte state = HGetState(h);
  HLock(h);
  CIcon& c = **icon;
  c.iconPMap.baseAddr = *h + kCIconHeaderSize + sizes[0] + sizes[1];
  c.iconMask.baseAddr = *h + kCIconHeaderSize;
  c.iconBMap.baseAddr = *h + kCIconHeaderSize + sizes[0];
  // The screen is 8 bits deep, so the colour pixels are always the ones drawn.
  const Rect src = c.iconPMap.bounds, mask = c.iconMask.bounds;
  CopyMask(reinterpret_cast<const BitMap*>(&c.iconPMap), &c.iconMask, nullptr, &src, &mask, r);
  HSetState(h, state);
}

void DisposCIcon(CIconHandle icon) {
  if (!icon) return;
  if (*icon) {
    if ((*icon)->iconPMap.pmTable) DisposHandle(reinterpret_cast<Handle>((*icon)->iconPMap.pmTable));
    if ((*icon)->iconData) DisposHandle((*icon)->iconData);
  }
  DisposHandle(reinterpret_cast<Handle>(icon));
}
