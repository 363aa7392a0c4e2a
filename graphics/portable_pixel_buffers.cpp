/*
 * Keeps pixel buffers, a palette and the window's contents in plain memory. CreateBuffer hands out
 * the address that callers draw through, and CopyToWindow clips a rectangle and copies its indexes
 * to windowPixels_ without applying any colours. SetWindowSize decides how much of a copy can
 * arrive. ThePixelBufferService returns this service unless another one is installed.
 */
#include "graphics/portable_pixel_buffers.h"

#include <algorithm>
#include <cstring>

const PaletteEntry PortablePixelBuffers::kStaticColors[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

struct PortablePixelBuffers::Buffer {
  int width = 0;  // = the stride
  int height = 0;
  std::vector<UInt8> pixels;
  DibColor colors[256] = {};
};

// initial_ has no pixels and stands for the buffer selected before any other. SelectBuffer can
// return it like a real one, and DeleteBuffer ignores it.
PortablePixelBuffers::PortablePixelBuffers() { initial_ = new Buffer; }

PortablePixelBuffers::~PortablePixelBuffers() { delete initial_; }

bool PortablePixelBuffers::RecommendFormat(PixelBufferFormat* format) {
  *format = PixelBufferFormat{};
  format->biHeight = -1;
  return true;
}

bool PortablePixelBuffers::CreateContext() {
  hasContext_ = true;
  selected_ = initial_;
  return true;
}

PixelBufferHandle PortablePixelBuffers::CreateBuffer(const PixelBufferFormat& format, void** bits) {
  *bits = nullptr;
  // failures_ counts the calls that are to fail: at 2, the next two return null before the format
  // is looked at.
  if (failures_ > 0) {
    --failures_;
    return nullptr;
  }
  if (format.biBitCount != 8 || format.biCompression != 0 || format.biWidth <= 0 || format.biWidth % 4 != 0 ||
      format.biHeight == 0)
    return nullptr;
  auto* b = new Buffer;
  b->width = format.biWidth;
  b->height = format.biHeight < 0 ? -format.biHeight : format.biHeight;
  // The vector is not resized later, so the address given out in bits stays valid until
  // DeleteBuffer.
  b->pixels.assign(std::size_t(b->width) * std::size_t(b->height), 0);
  std::memcpy(b->colors, format.colors, sizeof b->colors);
  *bits = b->pixels.data();
  ++liveBuffers_;
  return b;
}

void PortablePixelBuffers::DeleteBuffer(PixelBufferHandle buffer) {
  auto* b = static_cast<Buffer*>(buffer);
  if (!b || b == initial_) return;
  // Deleting the selected buffer selects initial_ again, so selected_ does not point to freed
  // memory.
  if (selected_ == b) selected_ = initial_;
  delete b;
  --liveBuffers_;
}

PixelBufferHandle PortablePixelBuffers::SelectBuffer(PixelBufferHandle buffer) {
  Buffer* previous = selected_;
  selected_ = buffer ? static_cast<Buffer*>(buffer) : initial_;
  return previous;
}

void PortablePixelBuffers::SetColorTable(int first, int count, const DibColor* colors) {
  if (!selected_ || first < 0 || count < 0 || first + count > 256) return;
  std::memcpy(selected_->colors + first, colors, std::size_t(count) * sizeof(DibColor));
}

void PortablePixelBuffers::ReadSystemPalette(PaletteEntry entries[256]) {
  for (int i = 0; i < 256; ++i) entries[i] = PaletteEntry{0, 0, 0, 0};
  // The first ten static colours take entries 0 to 9 and the last ten 246 to 255; those between
  // stay black.
  for (int i = 0; i < 10; ++i) {
    entries[i] = kStaticColors[i];
    entries[246 + i] = kStaticColors[10 + i];
  }
}

void PortablePixelBuffers::InstallPalette(const PaletteEntry entries[256]) {
  std::memcpy(palette_, entries, sizeof palette_);
}

void PortablePixelBuffers::CopyToWindow(PixelBufferHandle source, int dstX, int dstY, int width, int height, int srcX,
                                        int srcY) {
  // The call is logged with its unclipped values, even when no pixel is copied.
  copies_.push_back(WindowCopy{dstX, dstY, width, height, srcX, srcY});
  const Buffer* b = source ? static_cast<const Buffer*>(source) : selected_;
  if (!b || b->pixels.empty()) return;
  // The columns that lie inside both the source and the window, worked out once for all rows.
  const long firstCol = std::max({0L, -long(srcX), -long(dstX)});
  // With srcX 0, dstX -5, width 20, a buffer 16 wide and a window 640 wide, firstCol is 5 and
  // endCol 16: eleven pixels from source column 5 on land at window column 0.
  const long endCol = std::min({long(width), long(b->width) - srcX, long(windowWidth_) - dstX});
  if (firstCol >= endCol) return;
  for (int row = 0; row < height; ++row) {
    const long sy = long(srcY) + row, dy = long(dstY) + row;
    if (sy < 0 || sy >= b->height || dy < 0 || dy >= windowHeight_) continue;
    std::memcpy(&windowPixels_[std::size_t(dy) * std::size_t(windowWidth_) + std::size_t(dstX + firstCol)],
                &b->pixels[std::size_t(sy) * std::size_t(b->width) + std::size_t(srcX + firstCol)],
                std::size_t(endCol - firstCol));
  }
}

// original is not used: initial_ is selected instead, and buffers still alive are left for
// DeleteBuffer.
void PortablePixelBuffers::DeleteContext(PixelBufferHandle original) {
  selected_ = initial_;
  hasContext_ = false;
}

void PortablePixelBuffers::SetWindowSize(int width, int height) {
  windowWidth_ = std::max(0, width);
  windowHeight_ = std::max(0, height);
  // A new size discards the old contents and fills the window with index 0.
  windowPixels_.assign(std::size_t(windowWidth_) * std::size_t(windowHeight_), 0);
}

PortablePixelBuffers& ThePortablePixelBuffers() {
  static PortablePixelBuffers service;
  return service;
}

namespace {
PixelBufferService* installedService = nullptr;
}

PixelBufferService& ThePixelBufferService() { return installedService ? *installedService : ThePortablePixelBuffers(); }

// The caller keeps ownership of what it installs. A null result means the portable service was in
// use, and passing it back restores that.
PixelBufferService* SetPixelBufferService(PixelBufferService* service) {
  PixelBufferService* previous = installedService;
  installedService = service;
  return previous;
}
