// The source context of a transfer: where the source pixels are and how their values become
// palette indexes.
#include <cstdint>
#include <cstring>

#include "graphics/bit_transfer.h"
#include "graphics/offscreen.h"
#include "graphics/port_colors.h"
#include "memory_resources/memory_manager.h"

namespace {

UInt16 ReadWord(const UInt8* p, bool bigEndian) {
  if (bigEndian) return UInt16((p[0] << 8) | p[1]);
  // The native branch copies the bytes because p need not be aligned for a 16-bit read.
  UInt16 v;
  std::memcpy(&v, p, 2);
  return v;
}

}  // namespace

void MapColorTable(const UInt8* entries, SInt32 entryCount, SInt16 ctFlags, bool bigEndian, UInt8 map[256]) {
  const UInt8 blackIndex = UInt8(ClassicColorToIndex(blackColor));
  std::memset(map, blackIndex, 256);
  for (SInt32 i = 0; i < entryCount; ++i) {
    const UInt8* e = entries + std::size_t(i) * 8;
    const UInt16 value = ReadWord(e, bigEndian);
    // With value 7 in the third entry, the colour goes to map[7], or to map[2] when the flag is
    // set. If two entries share a key, the later one wins.
    const SInt32 key = ((UInt16(ctFlags) & 0x8000) != 0 || value >= 256) ? i : SInt32(value);
    // A key taken from the position can pass 255 in a long table, and writing it would run past
    // the map.
    if (key < 0 || key >= 256) continue;
    RGBColor rgb{ReadWord(e + 2, bigEndian), ReadWord(e + 4, bigEndian), ReadWord(e + 6, bigEndian)};
    map[key] = UInt8(Color2Index(&rgb));
  }
}

bool SetupTransferSource(const BitMap* src, TransferSource* ctx) {
  if (!src) return false;
  // The base address may hold a buffer's id instead of a pointer, so this test comes before
  // anything treats it as memory.
  const std::uintptr_t id = BufferIdOf(src->baseAddr);
  if (NamesBuffer(id)) {
    const OffscreenSlot* slot = LookupOffscreenSlot(id);
    if (!slot || !slot->bits) return false;
    ctx->bits = slot->bits;
    ctx->stride = slot->stride;
    ctx->depth = 8;
    ctx->isBuffer = true;
    // A buffer has one byte per pixel, so rowBytes without its top bit serves as the width, and
    // the bounds are not consulted. Zero, or more than the slot's stride, falls back to the
    // stride, which keeps reads inside a row.
    SInt32 width = src->rowBytes & 0x7FFF;
    if (width <= 0 || width > slot->stride) width = slot->stride;
    ctx->width = width;
    ctx->height = OffscreenSlotHeight(id);
    for (int i = 0; i < 256; ++i) ctx->colorMap[i] = UInt8(i);
    return true;
  }
  if (!src->baseAddr) return false;
  ctx->isBuffer = false;
  ctx->bits = reinterpret_cast<const UInt8*>(src->baseAddr);
  ctx->stride = src->rowBytes & 0x3FFF;
  const SInt32 width = SInt32(src->bounds.right) - src->bounds.left;
  const SInt32 height = SInt32(src->bounds.bottom) - src->bounds.top;
  if (width <= 0 || height <= 0) return false;
  ctx->width = width;
  ctx->height = height;
  if ((src->rowBytes & 0x8000) == 0) {
    ctx->depth = 1;
    const UInt8 bk = thePort ? UInt8(thePort->bkIndex) : kCubeWhite;
    const UInt8 fg = thePort ? UInt8(thePort->fgIndex) : kCubeBlack;
    // A one-bit fetch yields only 0 or 1, so the fill settles 0 and the next line settles 1.
    std::memset(ctx->colorMap, bk, 256);
    ctx->colorMap[1] = fg;
  } else {
    // The top bit of rowBytes marks the structure as a PixMap, which is what allows the cast and
    // the reading of its depth and table.
    const auto* pm = reinterpret_cast<const PixMap*>(src);
    ctx->depth = pm->pixelSize;
    for (int i = 0; i < 256; ++i) ctx->colorMap[i] = UInt8(i);
    if (pm->pmTable && *pm->pmTable) {
      const ColorTable* table = *pm->pmTable;
      // The table's block bounds its entries: a ctSize beyond it is cut to what is there.
      SInt32 count = SInt32(table->ctSize) + 1;
      const Size blockSize = GetHandleSize(reinterpret_cast<Handle>(pm->pmTable));
      // The table has an 8-byte header and 8 bytes per entry: a 40-byte block has room for 4
      // entries, whatever ctSize says.
      const SInt32 room = blockSize >= 8 ? (blockSize - 8) / 8 : 0;
      if (count > room) count = room;
      if (count < 0) count = 0;
      MapColorTable(reinterpret_cast<const UInt8*>(table) + 8, count, table->ctFlags, false, ctx->colorMap);
    }
  }
  if (ctx->depth != 1 && ctx->depth != 2 && ctx->depth != 4 && ctx->depth != 8) return false;
  // Rows round up to whole bytes: 33 one-bit pixels need 5. By now ctx is already filled in, so
  // its contents count only when the result is true.
  if ((std::int64_t(ctx->width) * ctx->depth + 7) / 8 > ctx->stride) return false;
  return true;
}

UInt8 FetchSourcePixel(const TransferSource& src, SInt32 x, SInt32 y) {
  // Packed pixels run from the high bits down. At depth 2, x = 5 reads byte 1 shifted right by 4;
  // at depth 4 it reads the low half of byte 2.
  const UInt8* row = src.bits + std::size_t(y) * std::size_t(src.stride);
  switch (src.depth) {
    case 8:
      return src.colorMap[row[x]];
    case 4:
      return src.colorMap[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
    case 2:
      return src.colorMap[(row[x >> 2] >> (6 - 2 * (x & 3))) & 0x03];
    default:
      return src.colorMap[(row[x >> 3] >> (7 - (x & 7))) & 0x01];
  }
}
