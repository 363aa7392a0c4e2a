// What the layer needs from the platform for its pixel buffers: 8-bit top-down device-independent
// bitmaps it can address directly, one drawing context they are selected into, a colour table,
// the system palette, and a fast copy of a rectangle of the selected buffer to the window.
// The Windows host implements it over WinG (a DIB section per buffer); the portable service below
// keeps buffers in plain memory and is what Linux and every test use.
#pragma once

#include "memory_resources/toolbox_types.h"

// One palette entry as the Windows palette has it.
struct PaletteEntry {
  UInt8 red;
  UInt8 green;
  UInt8 blue;
  UInt8 flags;
};
constexpr UInt8 PC_RESERVED = 1;
constexpr UInt8 PC_NOCOLLAPSE = 4;

// One colour of a bitmap colour table, in the order of a DIB colour table.
struct DibColor {
  UInt8 blue;
  UInt8 green;
  UInt8 red;
  UInt8 reserved;
};

// The parts of a BITMAPINFO the layer fills in; field names and meanings follow the Windows header
// so that a host can copy it field by field.
struct PixelBufferFormat {
  UInt32 biSize = 40;
  SInt32 biWidth = 0;   // the row stride in pixels (a multiple of 4)
  SInt32 biHeight = 0;  // negative: rows top-down
  UInt16 biPlanes = 1;
  UInt16 biBitCount = 8;
  UInt32 biCompression = 0;
  UInt32 biSizeImage = 0;
  SInt32 biXPelsPerMeter = 0;
  SInt32 biYPelsPerMeter = 0;
  UInt32 biClrUsed = 0;
  UInt32 biClrImportant = 0;
  DibColor colors[256] = {};
};

// A platform bitmap (an HBITMAP under WinG); null is no buffer.
using PixelBufferHandle = void*;

class PixelBufferService {
 public:
  virtual ~PixelBufferService() = default;

  // WinGRecommendDIBFormat: false when the platform has no advice.
  virtual bool RecommendFormat(PixelBufferFormat* format) = 0;
  // WinGCreateDC: the one context that buffers are selected into. False on failure.
  virtual bool CreateContext() = 0;
  virtual bool HasContext() const = 0;
  // WinGCreateBitmap: a buffer described by format; *bits gets the address of pixel (0, 0).
  virtual PixelBufferHandle CreateBuffer(const PixelBufferFormat& format, void** bits) = 0;
  virtual void DeleteBuffer(PixelBufferHandle buffer) = 0;
  // SelectObject into the context; returns the buffer that was selected before.
  virtual PixelBufferHandle SelectBuffer(PixelBufferHandle buffer) = 0;
  // WinGSetDIBColorTable on the selected buffer.
  virtual void SetColorTable(int first, int count, const DibColor* colors) = 0;
  // Clears the system palette and reads its 256 entries back (the static colours matter).
  virtual void ReadSystemPalette(PaletteEntry entries[256]) = 0;
  // CreatePalette from the layer's palette (replacing the previous one).
  virtual void InstallPalette(const PaletteEntry entries[256]) = 0;
  // WinGBitBlt: copies width x height pixels of source from (srcX, srcY) to the window's client
  // area at (dstX, dstY). The layer always names the screen buffer; a host selects it into the
  // context for the copy when another buffer is selected.
  virtual void CopyToWindow(PixelBufferHandle source, int dstX, int dstY, int width, int height, int srcX,
                            int srcY) = 0;
  // Shutdown: the first buffer back into the context, then the context deleted.
  virtual void DeleteContext(PixelBufferHandle original) = 0;
};

// The service the layer uses; the portable one until a host installs its own.
PixelBufferService& ThePixelBufferService();
// Installs a service (null: the portable one). Returns the previous one.
PixelBufferService* SetPixelBufferService(PixelBufferService* service);
