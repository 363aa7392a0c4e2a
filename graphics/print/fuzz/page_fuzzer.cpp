// Page pictures from outside: whatever the bytes, the page converter reads nothing past the
// picture's block, hands the device only clamped coordinates and images whose rows it holds, and
// gives the port back as it found it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "graphics/fuzz/fuzz_canvas.h"
#include "graphics/pen.h"
#include "graphics/print/picture_page.h"
#include "memory_resources/memory_manager.h"

namespace {

// Takes the offset out and aborts, which the fuzzer reports as a crash, when a coordinate lies
// beyond the converter's clamp limit of 32700.
void CheckPoint(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy) {
  if (x - dx < -32700 || x - dx > 32700 || y - dy < -32700 || y - dy > 32700) std::abort();
}

// A device that draws nothing. It checks the rectangles it is given and adds up points, text and
// image rows, so that all that memory is really read and a sanitizer can notice a read out of
// bounds. The sum is unsigned and may wrap.
struct CheckingDevice : PageDevice {
  bool stretch = true;
  std::int32_t dx = 0, dy = 0;
  unsigned sum = 0;
  bool CanStretchBitmaps() const override { return stretch; }
  void SetViewportOffset(std::int32_t x, std::int32_t y) override {
    dx = x;
    dy = y;
  }
  void Rect4(const DeviceRect& r) {
    CheckPoint(r.left, r.top, 0, 0);
    CheckPoint(r.right, r.bottom, 0, 0);
  }
  void SetClipRect(const DeviceRect& r) override { Rect4(r); }
  void Polyline(const DevicePoint* p, int n, std::int32_t, DeviceColor) override {
    for (int i = 0; i < n; ++i) sum += unsigned(p[i].x + p[i].y);
  }
  void FrameEllipse(const DeviceRect& r, std::int32_t, DeviceColor) override { Rect4(r); }
  void FrameRoundRect(const DeviceRect& r, std::int32_t, std::int32_t, std::int32_t, DeviceColor) override { Rect4(r); }
  void FillShape(const DeviceShape& s, DeviceColor) override {
    for (int i = 0; i < s.count; ++i) sum += unsigned(s.points[i].x);
  }
  void InvertShape(const DeviceShape& s) override { FillShape(s, DeviceColor{}); }
  std::int32_t DrawFontText(DevicePoint, const UInt8* bytes, int count, const DeviceFont& f, DeviceColor) override {
    for (int i = 0; i < count; ++i) sum += bytes[i];
    sum += unsigned(std::strlen(f.family));
    return count;
  }
  // Reads rowBytes times height bytes, the full block an image claims to have.
  void Image(const DeviceImage& im) {
    const std::size_t n = std::size_t(im.rowBytes) * std::size_t(im.height);
    for (std::size_t i = 0; i < n; ++i) sum += im.rows[i];
  }
  void StretchMask(const DeviceImage& m, const DeviceRect& r, DeviceColor) override { Image(m); }
  bool StretchImage(const DeviceImage& im, const DeviceRect& r) override {
    Image(im);
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One byte for the choice of page and at least one for the picture.
  if (size < 2 || size > 200000) return 0;
  if (!fuzz_canvas::UseCanvas()) return 0;
  // The first byte picks the page: its size, whether bitmap text has a resolution and whether the
  // device stretches bitmaps.
  const std::uint8_t how = data[0];
  static const PicturePageSetup setups[4] = {
      {2400, 3300, 300, 300, 300}, {576, 792, 72, 72, 72}, {32767, 32767, 600, 600, 0}, {1, 1, 0, 0, 300}};
  // Exactly as long as the picture bytes, so a read past the picture is also a read past the
  // block.
  Handle h = NewHandle(Size(size - 1));
  if (!h) return 0;
  std::memcpy(*h, data + 1, size - 1);
  CheckingDevice device;
  // Bits 0 and 1 pick the setup and bit 2 turns stretching off: 6 means setup 2 without
  // stretching.
  device.stretch = (how & 4) == 0;
  GrafPtr before = thePort;
  const PenState pen = [] {
    PenState p;
    GetPenState(&p);
    return p;
  }();
  PrintPicturePage(reinterpret_cast<PicHandle>(h), setups[how & 3], device);
  PenState after;
  GetPenState(&after);
  // The converter draws in a port of its own, so the caller's port and pen must come back
  // unchanged.
  if (thePort != before || std::memcmp(&pen, &after, sizeof pen) != 0) std::abort();
  DisposHandle(h);
  return 0;
}
