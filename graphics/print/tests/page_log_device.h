// Test support: a page device that writes each call it is given as one line of text.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/print/page_device.h"

namespace print_test {

// Turns every drawing call a page replay makes into a short line of text, so a test can compare
// whole pages as strings. The two helpers format colours and rectangles for LogDevice, whose
// overrides append to one shared list in call order. Two flags let a test refuse bitmap stretching
// or make an image write fail, and the rows of the latest image are kept beside the log.
inline std::string Color(DeviceColor c) {
  char b[32];
  std::snprintf(b, sizeof b, "#%02x%02x%02x", c.red, c.green, c.blue);
  return b;
}
// The order is left, top, right, bottom, unlike the Rect initialisers in the tests, which start
// with top.
inline std::string R(const DeviceRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

struct LogDevice : PageDevice {
  std::vector<std::string> calls;
  // Answers CanStretchBitmaps; set it before printing to see how text goes out without ink masks.
  bool stretch = true;
  bool imageFails = false;
  // Holds one image only: each StretchImage call replaces the previous bytes.
  std::vector<UInt8> lastImage;

  bool CanStretchBitmaps() const override { return stretch; }
  void SetViewportOffset(std::int32_t dx, std::int32_t dy) override {
    calls.push_back("offset " + std::to_string(dx) + "," + std::to_string(dy));
  }
  void SetClipRect(const DeviceRect& r) override { calls.push_back("clip " + R(r)); }
  void Polyline(const DevicePoint* p, int n, std::int32_t w, DeviceColor c) override {
    std::string s = "polyline w" + std::to_string(w) + " " + Color(c);
    for (int i = 0; i < n; ++i) s += " " + std::to_string(p[i].x) + "," + std::to_string(p[i].y);
    calls.push_back(s);
  }
  void FrameEllipse(const DeviceRect& r, std::int32_t w, DeviceColor c) override {
    calls.push_back("frame-ellipse " + R(r) + " w" + std::to_string(w) + " " + Color(c));
  }
  void FrameRoundRect(const DeviceRect& r, std::int32_t ow, std::int32_t oh, std::int32_t w, DeviceColor c) override {
    calls.push_back("frame-roundrect " + R(r) + " " + std::to_string(ow) + "x" + std::to_string(oh) + " w" +
                    std::to_string(w) + " " + Color(c));
  }
  // A polygon is reduced to its point count and a round rectangle to its bounds, so neither the
  // vertices nor the corner size can be checked from the log.
  static std::string Shape(const DeviceShape& s) {
    switch (s.kind) {
      case DeviceShapeKind::kRect:
        return "rect " + R(s.rect);
      case DeviceShapeKind::kRoundRect:
        return "roundrect " + R(s.rect);
      case DeviceShapeKind::kEllipse:
        return "ellipse " + R(s.rect);
      case DeviceShapeKind::kPolygon:
        return "polygon " + std::to_string(s.count);
    }
    return "";
  }
  void FillShape(const DeviceShape& s, DeviceColor c) override { calls.push_back("fill " + Shape(s) + " " + Color(c)); }
  void InvertShape(const DeviceShape& s) override { calls.push_back("invert " + Shape(s)); }
  std::int32_t DrawFontText(DevicePoint at, const UInt8* bytes, int count, const DeviceFont& f,
                            DeviceColor c) override {
    calls.push_back("font-text " + std::to_string(at.x) + "," + std::to_string(at.y) + " '" +
                    std::string(reinterpret_cast<const char*>(bytes), std::size_t(count)) + "' " + f.family + " " +
                    std::to_string(f.pixelHeight) + " " + Color(c));
    // A made-up advance of 10 per byte, so results do not depend on the fonts installed on the
    // host.
    return 10 * count;
  }
  void StretchMask(const DeviceImage& m, const DeviceRect& dst, DeviceColor c) override {
    calls.push_back("mask " + std::to_string(m.width) + "x" + std::to_string(m.height) + " -> " + R(dst) + " " +
                    Color(c));
  }
  bool StretchImage(const DeviceImage& im, const DeviceRect& dst) override {
    calls.push_back(std::string(im.monochrome ? "mono " : "rgb ") + std::to_string(im.width) + "x" +
                    std::to_string(im.height) + " -> " + R(dst));
    // Copies whole rows, padding included, so the bytes can be read after the call returns. The
    // call is logged and copied even when imageFails makes it report failure.
    lastImage.assign(im.rows, im.rows + std::size_t(im.rowBytes) * std::size_t(im.height));
    return !imageFails;
  }
};

}  // namespace print_test
