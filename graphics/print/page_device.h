// The output side of page printing: what the page converter asks of a printer. The converter
// walks a recorded page picture once and calls these with coordinates already mapped to device
// pixels and colours already made solid; a back end (GDI on a printer device context, cairo
// writing PDF) only draws. Coordinates are device pixels after the viewport offset is applied.
#pragma once

#include <cstdint>

#include "graphics/quickdraw_types.h"

struct DevicePoint {
  std::int32_t x = 0, y = 0;
};

struct DeviceRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct DeviceColor {
  UInt8 red = 0, green = 0, blue = 0;
  bool operator==(const DeviceColor&) const = default;
};

// A filled shape: the converter turns every filled QuickDraw shape into one of these.
enum class DeviceShapeKind { kRect, kRoundRect, kEllipse, kPolygon };
struct DeviceShape {
  DeviceShapeKind kind = DeviceShapeKind::kRect;
  DeviceRect rect;                             // rect, round rect, ellipse
  std::int32_t ovalWidth = 0, ovalHeight = 0;  // round rect corners
  const DevicePoint* points = nullptr;         // polygon
  int count = 0;
};

// Text in a font of the host system (the Windows-font path), drawn with its baseline at the point.
struct DeviceFont {
  const char* family = "";        // the font's name
  std::int32_t pixelHeight = 12;  // em height in device pixels
  UInt8 face = 0;                 // txFace bits
};

// A pixel image: either one bit a pixel (set bits print in black) or 24-bit RGB.
struct DeviceImage {
  int width = 0, height = 0;
  bool monochrome = true;
  const UInt8* rows = nullptr;  // monochrome: rows of rowBytes bytes, MSB leftmost; else 3 bytes a pixel
  int rowBytes = 0;
};

class PageDevice {
 public:
  virtual ~PageDevice() = default;
  // Whether the device can stretch bitmaps (a GDI printer's RC_STRETCHBLT); without it glyphs go
  // through host fonts and images print as outlines.
  virtual bool CanStretchBitmaps() const = 0;
  // Added to every coordinate that follows (the viewport origin).
  virtual void SetViewportOffset(std::int32_t dx, std::int32_t dy) = 0;
  // Output is limited to r (a rectangle in unoffset device coordinates).
  virtual void SetClipRect(const DeviceRect& r) = 0;
  // A solid pen of the given width through the points.
  virtual void Polyline(const DevicePoint* points, int count, std::int32_t width, DeviceColor color) = 0;
  // The outline of an ellipse in rect, or of the round rectangle's corners and sides.
  virtual void FrameEllipse(const DeviceRect& rect, std::int32_t width, DeviceColor color) = 0;
  virtual void FrameRoundRect(const DeviceRect& rect, std::int32_t ovalWidth, std::int32_t ovalHeight,
                              std::int32_t width, DeviceColor color) = 0;
  virtual void FillShape(const DeviceShape& shape, DeviceColor color) = 0;
  virtual void InvertShape(const DeviceShape& shape) = 0;
  // Host-font text at the baseline point; returns the advance in device pixels.
  virtual std::int32_t DrawFontText(DevicePoint at, const UInt8* bytes, int count, const DeviceFont& font,
                                    DeviceColor color) = 0;
  // A one-bit ink mask stretched onto dst: set bits print in color, the rest leaves the page as it was.
  virtual void StretchMask(const DeviceImage& mask, const DeviceRect& dst, DeviceColor color) = 0;
  // An image stretched onto dst, replacing what is there; false when the device refuses it.
  virtual bool StretchImage(const DeviceImage& image, const DeviceRect& dst) = 0;
};
