/*
 * Turns a stored colour icon into a block in memory and draws it through its mask. The block holds
 * the header, the mask, the one-bit image and the pixels, in that order, while the colour table
 * and the three part sizes have handles of their own. Parsing checks the layout before it
 * allocates. Drawing works out the base addresses from the sizes each time, because a relocatable
 * block may have moved since the last call. Disposal releases all three handles.
 */
#include "graphics/color_icon.h"

#include <cstring>
#include <span>

#include "graphics/bit_transfer.h"
#include "graphics/geometry_reading.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"

namespace {

// Checks that a row holds its pixels and gives the total size in bytes. At depth 1, a width of 33
// needs 5 bytes, so a rowBytes of 4 is refused. The 32767 limit lets each size fit the signed
// 16-bit words kept in iconData.
bool ValidBitMap(SInt16 rowBytes, const Rect& b, int depth, SInt32* bytes) {
  const SInt32 w = SInt32(b.right) - b.left, h = SInt32(b.bottom) - b.top;
  if (rowBytes < 0 || w < 0 || h < 0) return false;
  // An empty bitmap passes, so the one-bit image may be absent; ParseCIcon refuses an empty mask
  // itself.
  if (rowBytes == 0 || w == 0 || h == 0) {
    *bytes = SInt32(rowBytes) * (h > 0 ? h : 0);
    return *bytes <= 32767;
  }
  if ((SInt32(w) * depth + 7) / 8 > rowBytes) return false;
  *bytes = SInt32(rowBytes) * h;
  return *bytes <= 32767;
}

}  // namespace

// The result belongs to the caller, who frees it with DisposCIcon. It keeps no pointer into data,
// but data must stay in place during the call, since the bitmaps and pixels are copied from it
// after the allocations.
CIconHandle ParseCIcon(const void* data, Size size) {
  if (!data || size < kCIconResourceHeaderSize) return nullptr;
  // The stored header: the pixel map, the mask's and the one-bit icon's bitmaps (each after its
  // base address), the data handle's placeholder.
  ByteReader in(data, size);
  in.Skip(4);
  const SInt16 pmRowBytes = in.S16();
  const Rect pmBounds = ReadRect(in);
  const SInt16 pmVersion = in.S16();
  const SInt16 packType = in.S16();
  const SInt32 packSize = in.S32();
  const SInt32 hRes = in.S32();
  const SInt32 vRes = in.S32();
  const SInt16 pixelType = in.S16();
  const SInt16 pixelSize = in.S16();
  const SInt16 cmpCount = in.S16();
  const SInt16 cmpSize = in.S16();
  const SInt32 planeBytes = in.S32();
  in.Skip(8 + 4);  // pmTable, pmReserved; the mask's base address
  const SInt16 maskRowBytes = in.S16();
  const Rect maskBounds = ReadRect(in);
  in.Skip(4);
  const SInt16 bmapRowBytes = in.S16();
  const Rect bmapBounds = ReadRect(in);
  in.Skip(4);
  if (!in.Ok()) return nullptr;
  if (pixelSize != 1 && pixelSize != 2 && pixelSize != 4 && pixelSize != 8) return nullptr;
  SInt32 maskSize = 0, iconSize = 0, pixSize = 0;
  // The top bit of the pixel map's rowBytes is a flag that would make the value negative, so it is
  // masked for the check. The header keeps it, because the transfer code recognises a PixMap by
  // it.
  if (!ValidBitMap(maskRowBytes, maskBounds, 1, &maskSize) || !ValidBitMap(bmapRowBytes, bmapBounds, 1, &iconSize) ||
      !ValidBitMap(SInt16(pmRowBytes & 0x7FFF), pmBounds, pixelSize, &pixSize))
    return nullptr;
  // The mask and the pixels must cover the icon.
  if (pmBounds.right - pmBounds.left <= 0 || pmBounds.bottom - pmBounds.top <= 0 || maskSize == 0) return nullptr;
  const std::span<const UInt8> bitmaps = in.Bytes(std::size_t(maskSize) + std::size_t(iconSize));
  // The table follows both bitmaps: with a mask and a one-bit image of 128 bytes each, it starts
  // 256 bytes after the stored header.
  const Size tableAt = kCIconResourceHeaderSize + maskSize + iconSize;
  ByteReader tableHeader = in.From(std::size_t(tableAt));
  tableHeader.Skip(6);  // ctSeed, ctFlags
  const SInt16 ctSize = tableHeader.S16();
  if (!in.Ok() || !tableHeader.Ok()) return nullptr;
  if (ctSize < 0 || ctSize > 255) return nullptr;
  // ctSize is the index of the last entry, not the count: 255 means 256 entries and 2056 bytes
  // with the table's header.
  const Size tableBytes = (Size(ctSize) + 1) * 8 + 8;
  const Size pixelsAt = tableAt + tableBytes;
  ByteReader pixelArea = in.From(std::size_t(pixelsAt));
  const std::span<const UInt8> pixels = pixelArea.Bytes(std::size_t(pixSize));
  if (!pixelArea.Ok()) return nullptr;

  Handle icon = NewHandle(kCIconHeaderSize + maskSize + iconSize + pixSize);
  Handle table = NewHandle(tableBytes);
  Handle sizes = NewHandle(6);
  // The three allocations are tested together, so when one fails the others are released and no
  // partial icon is left.
  if (!icon || !table || !sizes) {
    if (icon) DisposHandle(icon);
    if (table) DisposHandle(table);
    if (sizes) DisposHandle(sizes);
    return nullptr;
  }
  // The base addresses stay null in the stored header until PlotCIcon fills them in.
  CIcon header{};
  PixMap& pm = header.iconPMap;
  pm.rowBytes = pmRowBytes;
  pm.bounds = pmBounds;
  pm.pmVersion = pmVersion;
  pm.packType = packType;
  pm.packSize = packSize;
  pm.hRes = hRes;
  pm.vRes = vRes;
  pm.pixelType = pixelType;
  pm.pixelSize = pixelSize;
  pm.cmpCount = cmpCount;
  pm.cmpSize = cmpSize;
  pm.planeBytes = planeBytes;
  pm.pmTable = reinterpret_cast<CTabHandle>(table);
  pm.pmReserved = 0;
  header.iconMask.rowBytes = maskRowBytes;
  header.iconMask.bounds = maskBounds;
  header.iconBMap.rowBytes = bmapRowBytes;
  header.iconBMap.bounds = bmapBounds;
  header.iconData = sizes;
  std::memcpy(*icon, &header, sizeof header);
  // An empty span may have a null pointer, which memcpy must not receive even for zero bytes.
  if (!bitmaps.empty()) std::memcpy(*icon + kCIconHeaderSize, bitmaps.data(), bitmaps.size());
  if (!pixels.empty()) std::memcpy(*icon + kCIconHeaderSize + maskSize + iconSize, pixels.data(), pixels.size());
  // The colour table in native order: ctSeed, ctFlags, ctSize, then value, red, green, blue.
  auto* t = reinterpret_cast<UInt8*>(*table);
  ByteReader entries = in.From(std::size_t(tableAt));
  const SInt32 seed = entries.S32();
  std::memcpy(t, &seed, 4);
  // Everything after the 4-byte seed is a 16-bit word, so one loop converts flags, size and
  // entries alike. For two entries the table takes 24 bytes, and the loop copies ten words.
  // SetupTransferSource later reads them in native order.
  for (Size at = 4; at < tableBytes; at += 2) {
    const SInt16 w = entries.S16();
    std::memcpy(t + at, &w, 2);
  }
  const SInt16 three[3] = {SInt16(maskSize), SInt16(iconSize), SInt16(pixSize)};
  std::memcpy(*sizes, three, sizeof three);
  return reinterpret_cast<CIconHandle>(icon);
}

// Each successful call builds a separate icon to be disposed of; null means the resource is absent
// or was refused by the parser.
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
  // The block must be long enough for all three parts before addresses are computed from their
  // sizes.
  if (GetHandleSize(h) < kCIconHeaderSize + Size(sizes[0]) + sizes[1] + sizes[2]) return;
  // The addresses set below point into the block itself, so it is locked while they are in use.
  // Restoring the saved state, rather than unlocking, preserves a lock the caller already held.
  const SignedByte state = HGetState(h);
  HLock(h);
  CIcon& c = **icon;
  // With sizes 128, 128 and 1024, the mask starts right after the header, the one-bit image 128
  // bytes later and the pixels 256 bytes later.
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
  // The table and size handles are reached through the icon block, so they are released before it.
  if (*icon) {
    if ((*icon)->iconPMap.pmTable) DisposHandle(reinterpret_cast<Handle>((*icon)->iconPMap.pmTable));
    if ((*icon)->iconData) DisposHandle((*icon)->iconData);
  }
  DisposHandle(reinterpret_cast<Handle>(icon));
}
