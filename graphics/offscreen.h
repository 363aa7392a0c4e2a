// Offscreen pixel buffers named by small odd identifiers stored in portBits.baseAddr, the slot
// table behind them, and the drawing target (drawBits, drawStride) of the pixel routines.
#pragma once

#include <cstdint>

#include "graphics/pixel_buffer_service.h"
#include "graphics/quickdraw_types.h"

struct OffscreenSlot {
  UInt8 used;
  UInt8 filler;
  SInt16 stride;
  PixelBufferHandle bitmap;
  UInt8* bits;
};
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(OffscreenSlot) == 12);
#endif

constexpr std::uintptr_t kMaxBufferId = 2001;  // 1001 slots

extern Handle offscreenTable;              // OffscreenSlot[], grown and shrunk as buffers come and go
extern UInt8* drawBits;                    // pixel (0, 0) of the selected buffer
extern SInt32 drawStride;                  // its bytes per row
extern SInt32 drawHeight;                  // its rows: the pixel routines never leave the buffer
extern std::uintptr_t screenBufferId;      // the screen buffer's identifier, 0 before InitGrafScreen
extern PixelBufferFormat offscreenFormat;  // the header every buffer is created with

inline std::uintptr_t BufferIdOf(Ptr baseAddr) { return reinterpret_cast<std::uintptr_t>(baseAddr); }
inline Ptr BaseAddrOfId(std::uintptr_t id) { return reinterpret_cast<Ptr>(id); }
inline bool NamesBuffer(std::uintptr_t v) { return v <= kMaxBufferId && (v & 1) != 0; }
inline bool DrawsOnScreen(GrafPtr port) {
  return port && screenBufferId != 0 && BufferIdOf(port->portBits.baseAddr) == screenBufferId;
}

// The slot table.
std::uintptr_t AllocateOffscreenSlot();  // 0 when the table cannot grow
void FreeOffscreenSlot(std::uintptr_t id);
OffscreenSlot* LookupOffscreenSlot(std::uintptr_t id);  // valid until the table changes
int OffscreenSlotCount();
SInt32 OffscreenSlotHeight(std::uintptr_t id);  // rows of the buffer, 0 for none

// Stride = width rounded up to 4. Fills the new buffer with index 10. Null (and *bits null) on
// failure, after the message to the user.
PixelBufferHandle CreateOffscreenDIB(SInt16 width, SInt16 height, void** bits, SInt16* stride);
bool NewOffscreenPort(GrafPtr port, SInt16 width, SInt16 height);
void DisposeOffscreenPort(GrafPtr port);
// Deletes the buffer a BitMap names and frees its slot (nothing when it names none).
void DisposeOffscreenBuffer(BitMap* bits);

PixelBufferHandle GetOffscreenBitmap(const BitMap* bits);
UInt8* GetOffscreenBits(const BitMap* bits);
SInt16 GetOffscreenStride(const BitMap* bits);

void SelectPortBits(GrafPtr port);
// Shutdown: the original bitmap back into the context, then the context deleted.
void CloseWinG();
