// The portable pixel-buffer service: buffers in plain memory, top-down rows of the format's width,
// the standard Windows static colours as the system palette, and a window image that copies land in
// (a host without WinG presents that image; tests read it and the log of copies).
#pragma once

#include <vector>

#include "graphics/pixel_buffer_service.h"

struct WindowCopy {
  int dstX, dstY, width, height, srcX, srcY;
};

class PortablePixelBuffers : public PixelBufferService {
 public:
  PortablePixelBuffers();
  ~PortablePixelBuffers() override;

  bool RecommendFormat(PixelBufferFormat* format) override;
  bool CreateContext() override;
  bool HasContext() const override { return hasContext_; }
  PixelBufferHandle CreateBuffer(const PixelBufferFormat& format, void** bits) override;
  void DeleteBuffer(PixelBufferHandle buffer) override;
  PixelBufferHandle SelectBuffer(PixelBufferHandle buffer) override;
  void SetColorTable(int first, int count, const DibColor* colors) override;
  void ReadSystemPalette(PaletteEntry entries[256]) override;
  void InstallPalette(const PaletteEntry entries[256]) override;
  void CopyToWindow(PixelBufferHandle source, int dstX, int dstY, int width, int height, int srcX, int srcY) override;
  void DeleteContext(PixelBufferHandle original) override;

  // The window the copies go to: a top-down 8-bit image of the client area.
  void SetWindowSize(int width, int height);
  int WindowWidth() const { return windowWidth_; }
  int WindowHeight() const { return windowHeight_; }
  const std::vector<UInt8>& WindowPixels() const { return windowPixels_; }
  const std::vector<WindowCopy>& Copies() const { return copies_; }
  void ClearCopies() { copies_.clear(); }
  const PaletteEntry* InstalledPalette() const { return palette_; }
  // Makes the next CreateBuffer calls fail (as an exhausted WinG would).
  void FailNextCreations(int count) { failures_ = count; }
  int LiveBuffers() const { return liveBuffers_; }

  // The 20 static colours of the Windows default palette, entries 0-9 and 246-255.
  static const PaletteEntry kStaticColors[20];

 private:
  struct Buffer;
  Buffer* selected_ = nullptr;
  Buffer* initial_ = nullptr;  // what the context holds before any selection
  bool hasContext_ = false;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  std::vector<UInt8> windowPixels_;
  std::vector<WindowCopy> copies_;
  PaletteEntry palette_[256] = {};
  int failures_ = 0;
  int liveBuffers_ = 0;
};

// The portable service the layer starts with.
PortablePixelBuffers& ThePortablePixelBuffers();
