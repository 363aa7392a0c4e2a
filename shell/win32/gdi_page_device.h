// The page converter's GDI back end: a printer device context (or any DC, a memory DC over a DIB
// section in tests) as a PageDevice. Every GDI object it makes is deleted before the call that
// made it returns, except the page's starting brush, pen and font and the line pen, kept selected
// while the page is drawn and deleted by Finish().
#pragma once

#include "graphics/print/page_device.h"
#include "shell/win32/win32.h"

class GdiPageDevice : public PageDevice {
 public:
  explicit GdiPageDevice(HDC dc);
  ~GdiPageDevice() override;
  GdiPageDevice(const GdiPageDevice&) = delete;
  GdiPageDevice& operator=(const GdiPageDevice&) = delete;

  // Gives the DC back its pen, clip, viewport origin, colours and background mode.
  void Finish();

  bool CanStretchBitmaps() const override;
  void SetViewportOffset(std::int32_t dx, std::int32_t dy) override;
  void SetClipRect(const DeviceRect& r) override;
  void Polyline(const DevicePoint* points, int count, std::int32_t width, DeviceColor color) override;
  void FrameEllipse(const DeviceRect& rect, std::int32_t width, DeviceColor color) override;
  void FrameRoundRect(const DeviceRect& rect, std::int32_t ovalWidth, std::int32_t ovalHeight, std::int32_t width,
                      DeviceColor color) override;
  void FillShape(const DeviceShape& shape, DeviceColor color) override;
  void InvertShape(const DeviceShape& shape) override;
  std::int32_t DrawFontText(DevicePoint at, const UInt8* bytes, int count, const DeviceFont& font,
                            DeviceColor color) override;
  void StretchMask(const DeviceImage& mask, const DeviceRect& dst, DeviceColor color) override;
  bool StretchImage(const DeviceImage& image, const DeviceRect& dst) override;

 private:
  void SelectPen(std::int32_t width, DeviceColor color);
  HRGN Region(const DeviceShape& shape) const;

  HDC dc_;
  HBRUSH startBrush_ = nullptr;
  HPEN startPen_ = nullptr;
  HFONT startFont_ = nullptr;
  POINT oldOrigin_{};
  HGDIOBJ oldPen_ = nullptr;
  HPEN pen_ = nullptr;
  std::int32_t penWidth_ = -1;
  DeviceColor penColor_{};
  COLORREF oldText_, oldBack_;
  int oldBkMode_, oldAlign_;
  int savedDc_ = 0;
  std::int32_t dx_ = 0, dy_ = 0;
  bool finished_ = false;
};
