// The graphics layer's pixel buffers over WinG: each buffer a WinG bitmap, one WinG DC they are
// selected into, the layer's palette as a Windows palette, and copies to the main window with
// WinGBitBlt into the window's kept device context.
#pragma once

#include "graphics/pixel_buffer_service.h"
#include "shell/win32/win32.h"

class WinGPixelBuffers : public PixelBufferService {
 public:
  bool RecommendFormat(PixelBufferFormat* format) override;
  bool CreateContext() override;
  bool HasContext() const override { return dc_ != nullptr; }
  PixelBufferHandle CreateBuffer(const PixelBufferFormat& format, void** bits) override;
  void DeleteBuffer(PixelBufferHandle buffer) override;
  PixelBufferHandle SelectBuffer(PixelBufferHandle buffer) override;
  void SetColorTable(int first, int count, const DibColor* colors) override;
  void ReadSystemPalette(PaletteEntry entries[256]) override;
  void InstallPalette(const PaletteEntry entries[256]) override;
  void CopyToWindow(PixelBufferHandle source, int dstX, int dstY, int width, int height, int srcX, int srcY) override;
  void DeleteContext(PixelBufferHandle original) override;

  HDC Context() const { return dc_; }
  HPALETTE Palette() const { return palette_; }
  // Where copies go (normally the main window's kept DC; tests give a memory DC).
  void SetWindowDC(HDC dc) { windowDC_ = dc; }
  // Selects the layer's palette into hdc as a foreground palette and realises it; the number of
  // entries that changed (0 when there is no palette).
  UINT RealizeIn(HDC hdc);
  void DropPalette();

 private:
  HDC dc_ = nullptr;
  HBITMAP selected_ = nullptr;
  HPALETTE palette_ = nullptr;
  HDC windowDC_ = nullptr;
  HGDIOBJ original_ = nullptr;  // what the DC held before any buffer was selected
};

WinGPixelBuffers& TheWinGPixelBuffers();

// RealizeLayerPalette on the window's device context; true when it changed any entry.
bool RealizeLayerPalette(HDC hdc);
// Deletes the Windows palette (at shutdown).
void DeleteLayerPalette();
