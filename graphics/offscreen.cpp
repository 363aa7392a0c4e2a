/*
 * Keeps a table of pixel buffers and points the pixel routines at one of them. A port holds an odd
 * identifier in place of an address; each use turns it into a table index and looks the slot up
 * again, because the table can move or shrink. NewOffscreenPort creates the buffer, fills in its
 * slot and selects it, and SelectPortBits copies the slot into drawBits, drawStride and
 * drawHeight. Disposal clears that target when it pointed into the deleted buffer. CloseWinG comes
 * last, since it deletes the context the buffers are selected into.
 */
#include "graphics/offscreen.h"

#include <cstring>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/palette.h"
#include "graphics/region.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"

Handle offscreenTable = nullptr;
UInt8* drawBits = nullptr;
SInt32 drawStride = 0;
SInt32 drawHeight = 0;
std::uintptr_t screenBufferId = 0;
PixelBufferFormat offscreenFormat;

namespace {

PixelBufferHandle originalBitmap = nullptr;
// Rows of each slot's buffer, beside the table (the slot record has no room for it).
std::vector<SInt32> slotHeights;
// Kept apart from originalBitmap so that a null previous bitmap still counts as recorded.
bool originalKnown = false;

OffscreenSlot* Slots() { return offscreenTable ? reinterpret_cast<OffscreenSlot*>(*offscreenTable) : nullptr; }

// Slot of an identifier from its low 16 bits; -1 for none.
int SlotIndexOf(std::uintptr_t id) {
  if (!NamesBuffer(id)) return -1;
  UInt16 low = UInt16(id & 0xFFFF);
  if (low == 0) return -1;
  // Identifiers 1, 3 and 5 give indexes 0, 1 and 2.
  return (low - 1) / 2;
}

}  // namespace

SInt32 OffscreenSlotHeight(std::uintptr_t id) {
  // slotHeights is not cleared when a slot is freed, so the slot must be found in use before its
  // height is believed.
  if (!LookupOffscreenSlot(id)) return 0;
  std::size_t index = std::size_t(SlotIndexOf(id));
  return index < slotHeights.size() ? slotHeights[index] : 0;
}

int OffscreenSlotCount() {
  return offscreenTable ? int(GetHandleSize(offscreenTable) / Size(sizeof(OffscreenSlot))) : 0;
}

// Takes the first unused slot, and grows the table by one only when there is none. The new slot is
// marked used with null pointers, which the caller has to fill in. Zero can stand for failure
// because identifiers are odd.
std::uintptr_t AllocateOffscreenSlot() {
  int index = -1;
  if (!offscreenTable) {
    offscreenTable = NewHandle(Size(sizeof(OffscreenSlot)));
    if (!offscreenTable) return 0;
    index = 0;
  } else {
    int count = OffscreenSlotCount();
    for (int i = 0; i < count; ++i)
      if (!Slots()[i].used) {
        index = i;
        break;
      }
    if (index < 0) {
      // With 1000 slots the next identifier is 2001 and still allowed; with 1001 it would be 2003,
      // which NamesBuffer rejects.
      if (2 * std::uintptr_t(count) + 1 > kMaxBufferId) return 0;
      SetHandleSize(offscreenTable, Size(sizeof(OffscreenSlot)) * (count + 1));
      if (MemError() != noErr || OffscreenSlotCount() != count + 1) return 0;
      index = count;
    }
  }
  OffscreenSlot& s = Slots()[index];
  s = OffscreenSlot{1, 0, 0, nullptr, nullptr};
  return 2 * std::uintptr_t(index) + 1;
}

void FreeOffscreenSlot(std::uintptr_t id) {
  int index = SlotIndexOf(id);
  int count = OffscreenSlotCount();
  if (index < 0 || index >= count) return;
  // Only the last slot can be cut off. Removing one in the middle would shift the later slots and
  // change what their identifiers name, so it is just marked unused: with three slots, freeing 3
  // leaves 5 at index 2.
  if (index == count - 1) {
    if (count == 1) {
      DisposHandle(offscreenTable);
      offscreenTable = nullptr;
    } else {
      SetHandleSize(offscreenTable, Size(sizeof(OffscreenSlot)) * (count - 1));
    }
  } else {
    Slots()[index] = OffscreenSlot{0, 0, 0, nullptr, nullptr};
  }
}

OffscreenSlot* LookupOffscreenSlot(std::uintptr_t id) {
  int index = SlotIndexOf(id);
  if (index < 0 || index >= OffscreenSlotCount()) return nullptr;
  OffscreenSlot* s = &Slots()[index];
  return s->used ? s : nullptr;
}

PixelBufferHandle CreateOffscreenDIB(SInt16 width, SInt16 height, void** bits, SInt16* stride) {
  PixelBufferService& service = ThePixelBufferService();
  // Rounds up to a multiple of 4: width 5 gives 8, width 8 stays 8.
  SInt32 rounded = (SInt32(width) + 3) & ~3;
  *stride = SInt16(rounded);
  // The format is settled once, before the context exists; later buffers change only its width and
  // height.
  if (!service.HasContext()) {
    PixelBufferFormat recommended;
    if (service.RecommendFormat(&recommended)) {
      offscreenFormat = recommended;
      offscreenFormat.biBitCount = 8;
      offscreenFormat.biCompression = 0;
    } else {
      offscreenFormat = PixelBufferFormat{};
    }
    OrvaCreePaletteWindows();
    service.CreateContext();
  }
  PixelBufferHandle bitmap = nullptr;
  *bits = nullptr;
  if (width > 0 && height > 0) {
    offscreenFormat.biWidth = rounded;
    // A negative height makes the DIB top-down, so row 0 comes first in memory and the stride is
    // positive.
    offscreenFormat.biHeight = -SInt32(height);
    bitmap = service.CreateBuffer(offscreenFormat, bits);
  }
  if (!bitmap || !*bits) {
    if (bitmap) service.DeleteBuffer(bitmap);
    orva_erreur_systeme("Impossible d'allouer le tampon offscreen via WING");
    *bits = nullptr;
    return nullptr;
  }
  std::memset(*bits, kTransparentIndex, std::size_t(rounded) * std::size_t(height));
  return bitmap;
}

bool NewOffscreenPort(GrafPtr port, SInt16 width, SInt16 height) {
  OpenPort(port);
  void* bits = nullptr;
  SInt16 stride = 0;
  // Zero names no buffer, so a failure below leaves the port without a stale identifier.
  port->portBits.baseAddr = nullptr;
  PixelBufferHandle bitmap = CreateOffscreenDIB(width, height, &bits, &stride);
  if (!bitmap) return false;
  std::uintptr_t id = AllocateOffscreenSlot();
  OffscreenSlot* slot = id ? LookupOffscreenSlot(id) : nullptr;
  if (!slot) {
    if (id) FreeOffscreenSlot(id);
    ThePixelBufferService().DeleteBuffer(bitmap);
    return false;
  }
  slot->bitmap = bitmap;
  slot->bits = static_cast<UInt8*>(bits);
  slot->stride = stride;
  std::size_t index = (id - 1) / 2;
  if (slotHeights.size() <= index) slotHeights.resize(index + 1, 0);
  // Must be set before SelectPortBits, which reads drawHeight from here.
  slotHeights[index] = height;
  port->portBits.baseAddr = BaseAddrOfId(id);
  Rect r{0, 0, height, width};
  port->portRect = r;
  port->portBits.bounds = r;
  // The clip is opened wide, so the visible region alone limits drawing to the buffer.
  SetRectRgn(port->clipRgn, -32767, -32767, 32767, 32767);
  RectRgn(port->visRgn, &r);
  port->portBits.rowBytes = SInt16(UInt16(width) | 0x8000);
  SelectPortBits(port);
  // The port became current while it still had the default port's rectangle.
  if (port == thePort) UpdateEffectiveClip();
  return true;
}

void DisposeOffscreenBuffer(BitMap* bits) {
  std::uintptr_t id = BufferIdOf(bits->baseAddr);
  OffscreenSlot* slot = LookupOffscreenSlot(id);
  if (!slot) return;
  // Copied out first: freeing the slot may shrink or dispose the table that slot points into.
  PixelBufferHandle bitmap = slot->bitmap;
  UInt8* pixels = slot->bits;
  FreeOffscreenSlot(id);
  // Without this the pixel routines would go on writing into deleted memory.
  if (pixels == drawBits) {
    drawBits = nullptr;
    drawStride = 0;
    drawHeight = 0;
  }
  if (bitmap) ThePixelBufferService().DeleteBuffer(bitmap);
  if (id == screenBufferId) screenBufferId = 0;
}

void DisposeOffscreenPort(GrafPtr port) {
  // Done first, so that thePort does not keep pointing at a closed port.
  if (port == thePort) SetPort(nullptr);
  DisposeOffscreenBuffer(&port->portBits);
  ClosePort(port);
}

PixelBufferHandle GetOffscreenBitmap(const BitMap* bits) {
  OffscreenSlot* s = LookupOffscreenSlot(BufferIdOf(bits->baseAddr));
  return s ? s->bitmap : nullptr;
}

UInt8* GetOffscreenBits(const BitMap* bits) {
  OffscreenSlot* s = LookupOffscreenSlot(BufferIdOf(bits->baseAddr));
  return s ? s->bits : nullptr;
}

SInt16 GetOffscreenStride(const BitMap* bits) {
  OffscreenSlot* s = LookupOffscreenSlot(BufferIdOf(bits->baseAddr));
  return s ? s->stride : 0;
}

void SelectPortBits(GrafPtr port) {
  // A port naming a freed buffer draws nowhere; a port naming none draws on the screen buffer.
  OffscreenSlot* slot = port && NamesBuffer(BufferIdOf(port->portBits.baseAddr))
                            ? LookupOffscreenSlot(BufferIdOf(port->portBits.baseAddr))
                            : LookupOffscreenSlot(screenBufferId);
  // Null bits with zero stride and height are the state for drawing nowhere, also reached before a
  // screen buffer exists.
  if (!slot) {
    drawBits = nullptr;
    drawStride = 0;
    drawHeight = 0;
    return;
  }
  PixelBufferService& service = ThePixelBufferService();
  PixelBufferHandle previous = service.SelectBuffer(slot->bitmap);
  // The first selection returns the bitmap the context held before any of these buffers; later
  // ones return our own, so only the first is kept for CloseWinG.
  if (!originalKnown) {
    originalBitmap = previous;
    originalKnown = true;
  }
  drawBits = slot->bits;
  drawStride = slot->stride;
  drawHeight = OffscreenSlotHeight(BufferIdOf(port && NamesBuffer(BufferIdOf(port->portBits.baseAddr))
                                                  ? port->portBits.baseAddr
                                                  : BaseAddrOfId(screenBufferId)));
}

void CloseWinG() {
  PixelBufferService& service = ThePixelBufferService();
  if (!service.HasContext()) return;
  service.DeleteContext(originalBitmap);
  // Forgotten with the context, so the first selection into a new one records its own original.
  originalKnown = false;
  originalBitmap = nullptr;
}
