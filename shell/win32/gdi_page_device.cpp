/*
 * Draws a page's lines, shapes, text and images on a device context that it borrows and never
 * deletes. Construction saves the context and selects starting objects; Finish, called directly or
 * by the destructor, undoes this once, so the context must live until then. Drawing coordinates
 * are moved by the viewport origin, whereas regions get the same offset added by hand. Outlines
 * share one cached pen, replaced when width or colour changes; the other drawing objects are made
 * and deleted within a single call.
 */
#include "shell/win32/gdi_page_device.h"

#include <string>
#include <vector>

#include "graphics/font_charset.h"

namespace {

COLORREF Ref(DeviceColor c) { return RGB(c.red, c.green, c.blue); }

// Rows of a one-bit image as CreateBitmap takes them: each row on a 16-bit boundary; invert
// flips every bit (a monochrome bitmap's set bits print in the background colour).
std::vector<BYTE> WordRows(const DeviceImage& image, bool invert) {
  // A width of 17 gives a stride of 4 bytes, of which the image supplies 3; the fill value leaves
  // the fourth as an inverted or plain zero.
  const int stride = ((image.width + 15) / 16) * 2;
  std::vector<BYTE> rows(std::size_t(stride) * std::size_t(image.height), invert ? 0xFF : 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < (image.width + 7) / 8; ++x) {
      const BYTE b = image.rows[std::size_t(y) * std::size_t(image.rowBytes) + std::size_t(x)];
      rows[std::size_t(y) * std::size_t(stride) + std::size_t(x)] = invert ? BYTE(~b) : b;
    }
  return rows;
}

constexpr DWORD kPatternWhereSourceSet = 0x00E20746;  // DSPDxax: the brush where the source is 1

}  // namespace

GdiPageDevice::GdiPageDevice(HDC dc) : dc_(dc) {
  // Saved before anything is selected, so that RestoreDC can bring back the caller's own brush,
  // pen and font.
  savedDc_ = SaveDC(dc_);
  // A page starts with a black brush, a one-dot black pen and a 12-dot default font.
  startBrush_ = CreateSolidBrush(RGB(0, 0, 0));
  startPen_ = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  startFont_ = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, nullptr);
  if (startBrush_) SelectObject(dc_, startBrush_);
  if (startPen_) SelectObject(dc_, startPen_);
  if (startFont_) SelectObject(dc_, startFont_);
  // This origin is the base to which every later viewport and region offset is added.
  GetViewportOrgEx(dc_, &oldOrigin_);
  oldText_ = GetTextColor(dc_);
  oldBack_ = GetBkColor(dc_);
  oldBkMode_ = SetBkMode(dc_, TRANSPARENT);
  oldAlign_ = int(GetTextAlign(dc_));
}

GdiPageDevice::~GdiPageDevice() { Finish(); }

void GdiPageDevice::Finish() {
  // The destructor calls in again after an explicit Finish, and must then touch neither the
  // context nor the deleted objects.
  if (finished_) return;
  finished_ = true;
  // The cached pen has to leave the context before it is deleted; oldPen_ is what SelectPen first
  // found there.
  if (oldPen_) SelectObject(dc_, oldPen_);
  if (pen_) DeleteObject(pen_);
  pen_ = nullptr;
  oldPen_ = nullptr;
  SelectClipRgn(dc_, nullptr);
  SetViewportOrgEx(dc_, oldOrigin_.x, oldOrigin_.y, nullptr);
  SetTextColor(dc_, oldText_);
  SetBkColor(dc_, oldBack_);
  SetBkMode(dc_, oldBkMode_);
  SetTextAlign(dc_, UINT(oldAlign_));
  if (savedDc_) RestoreDC(dc_, savedDc_);
  // The DC has its own objects back: the page's are no longer selected anywhere.
  if (startBrush_) DeleteObject(startBrush_);
  if (startPen_) DeleteObject(startPen_);
  if (startFont_) DeleteObject(startFont_);
  startBrush_ = nullptr;
  startPen_ = nullptr;
  startFont_ = nullptr;
}

bool GdiPageDevice::CanStretchBitmaps() const { return (GetDeviceCaps(dc_, RASTERCAPS) & RC_STRETCHBLT) != 0; }

void GdiPageDevice::SetViewportOffset(std::int32_t dx, std::int32_t dy) {
  dx_ = dx;
  dy_ = dy;
  // Offsets replace each other and do not add up: with a starting origin of 10, a dx of 5 gives 15
  // however often it is set. A clip already selected stays at its device position, so it has to be
  // set again after a move.
  SetViewportOrgEx(dc_, oldOrigin_.x + dx, oldOrigin_.y + dy, nullptr);
}

void GdiPageDevice::SetClipRect(const DeviceRect& r) {
  // Clip regions are in device units: the viewport offset is added here.
  HRGN rgn = CreateRectRgn(r.left + oldOrigin_.x + dx_, r.top + oldOrigin_.y + dy_, r.right + oldOrigin_.x + dx_,
                           r.bottom + oldOrigin_.y + dy_);
  // Without a region the previous clip stays in force.
  if (!rgn) return;
  SelectClipRgn(dc_, rgn);
  // SelectClipRgn works on a copy, so the handle can go at once.
  DeleteObject(rgn);
}

void GdiPageDevice::SelectPen(std::int32_t width, DeviceColor color) {
  // Runs of outlines in one style reuse the selected pen.
  if (pen_ && width == penWidth_ && color == penColor_) return;
  HPEN pen = CreatePen(PS_SOLID, width, Ref(color));
  // On failure the old pen stays selected and its cached width and colour still describe it.
  if (!pen) return;
  HGDIOBJ previous = SelectObject(dc_, pen);
  // Recorded only the first time: later on, previous is our own pen, which the next line deletes.
  if (!oldPen_) oldPen_ = previous;
  if (pen_) DeleteObject(pen_);
  pen_ = pen;
  penWidth_ = width;
  penColor_ = color;
  SetTextColor(dc_, Ref(color));
}

void GdiPageDevice::Polyline(const DevicePoint* points, int count, std::int32_t width, DeviceColor color) {
  // One point makes no line, and the code below relies on pts not being empty.
  if (count < 2) return;
  SelectPen(width, color);
  std::vector<POINT> pts(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) pts[std::size_t(i)] = POINT{LONG(points[i].x), LONG(points[i].y)};
  ::Polyline(dc_, pts.data(), count);
  // GDI's Polyline leaves the current position alone, so it is moved to the last point here.
  MoveToEx(dc_, pts.back().x, pts.back().y, nullptr);
}

void GdiPageDevice::FrameEllipse(const DeviceRect& r, std::int32_t width, DeviceColor color) {
  SelectPen(width, color);
  const int midV = (r.top + r.bottom) / 2;
  // Equal start and end points make Arc draw the whole ellipse, and Arc does not fill the inside
  // as Ellipse would.
  Arc(dc_, r.left, r.top, r.right, r.bottom, r.right, midV, r.right, midV);
}

void GdiPageDevice::FrameRoundRect(const DeviceRect& r, std::int32_t ovalWidth, std::int32_t ovalHeight,
                                   std::int32_t width, DeviceColor color) {
  SelectPen(width, color);
  int w = ovalWidth, h = ovalHeight;
  // An oval larger than the box is cut to it: 60 in a box 40 wide becomes 40, rw is 20, and the
  // top and bottom lines shrink to nothing between arcs that meet.
  if (w > r.right - r.left) w = r.right - r.left;
  if (h > r.bottom - r.top) h = r.bottom - r.top;
  const int rw = w / 2, rh = h / 2;
  // The four corners as quarter arcs (counter-clockwise from start to end), the sides as lines.
  Arc(dc_, r.right - w, r.top, r.right, r.top + h, r.right, r.top + rh, r.right - rw, r.top);
  Arc(dc_, r.left, r.top, r.left + w, r.top + h, r.left + rw, r.top, r.left, r.top + rh);
  Arc(dc_, r.left, r.bottom - h, r.left + w, r.bottom, r.left, r.bottom - rh, r.left + rw, r.bottom);
  Arc(dc_, r.right - w, r.bottom - h, r.right, r.bottom, r.right - rw, r.bottom, r.right, r.bottom - rh);
  // The sides join the arc ends: for left 0, right 100 and an oval width of 20, the top line runs
  // from 10 to 90.
  MoveToEx(dc_, r.left + rw, r.top, nullptr);
  LineTo(dc_, r.right - rw, r.top);
  MoveToEx(dc_, r.left + rw, r.bottom, nullptr);
  LineTo(dc_, r.right - rw, r.bottom);
  MoveToEx(dc_, r.left, r.top + rh, nullptr);
  LineTo(dc_, r.left, r.bottom - rh);
  MoveToEx(dc_, r.right, r.top + rh, nullptr);
  LineTo(dc_, r.right, r.bottom - rh);
}

// The caller owns the returned region and must delete it. Null means that GDI failed, the kind is
// unknown or a polygon has fewer than three points; the fill and invert calls then draw nothing.
HRGN GdiPageDevice::Region(const DeviceShape& s) const {
  const DeviceRect& r = s.rect;
  // Regions are in device units too.
  const int ox = oldOrigin_.x + dx_, oy = oldOrigin_.y + dy_;
  switch (s.kind) {
    case DeviceShapeKind::kRect:
      return CreateRectRgn(r.left + ox, r.top + oy, r.right + ox, r.bottom + oy);
    case DeviceShapeKind::kRoundRect:
      // GDI's rounded and elliptical regions stop one unit short at the right and bottom compared
      // with a rectangular one, hence the extra 1 here and for the ellipse.
      return CreateRoundRectRgn(r.left + ox, r.top + oy, r.right + ox + 1, r.bottom + oy + 1, s.ovalWidth,
                                s.ovalHeight);
    case DeviceShapeKind::kEllipse:
      return CreateEllipticRgn(r.left + ox, r.top + oy, r.right + ox + 1, r.bottom + oy + 1);
    case DeviceShapeKind::kPolygon: {
      if (s.count < 3) return nullptr;
      std::vector<POINT> pts(static_cast<std::size_t>(s.count));
      for (int i = 0; i < s.count; ++i) pts[std::size_t(i)] = POINT{LONG(s.points[i].x + ox), LONG(s.points[i].y + oy)};
      // ALTERNATE leaves out areas enclosed an even number of times, such as the middle of a
      // five-pointed star drawn in one stroke.
      return CreatePolygonRgn(pts.data(), s.count, ALTERNATE);
    }
  }
  return nullptr;
}

void GdiPageDevice::FillShape(const DeviceShape& shape, DeviceColor color) {
  HRGN rgn = Region(shape);
  if (!rgn) return;
  // FillRgn takes logical coordinates: the region is moved back by the viewport origin.
  OffsetRgn(rgn, -(oldOrigin_.x + dx_), -(oldOrigin_.y + dy_));
  HBRUSH brush = CreateSolidBrush(Ref(color));
  if (brush) {
    // FillRgn takes the brush as an argument, so it is never selected and can be deleted straight
    // away.
    FillRgn(dc_, rgn, brush);
    DeleteObject(brush);
  }
  DeleteObject(rgn);
}

void GdiPageDevice::InvertShape(const DeviceShape& shape) {
  HRGN rgn = Region(shape);
  if (!rgn) return;
  // As in FillShape: with an origin of 30 and an offset of 20, a left edge of 5 is built at 55 and
  // comes back to 5.
  OffsetRgn(rgn, -(oldOrigin_.x + dx_), -(oldOrigin_.y + dy_));
  InvertRgn(dc_, rgn);
  DeleteObject(rgn);
}

std::int32_t GdiPageDevice::DrawFontText(DevicePoint at, const UInt8* bytes, int count, const DeviceFont& font,
                                         DeviceColor color) {
  std::string text(std::size_t(count), '\0');
  // The table maps one byte to one byte, so count holds for the converted text as well.
  for (int i = 0; i < count; ++i) text[std::size_t(i)] = char(macRomanToCp1252[bytes[i]]);
  // The negative height asks for the height of the characters without internal leading. Face bits
  // add up: 5 is bold and underlined.
  HFONT f = CreateFontA(-font.pixelHeight, 0, 0, 0, (font.face & 0x01) ? FW_BOLD : FW_NORMAL,
                        (font.face & 0x02) ? 1 : 0, (font.face & 0x04) ? 1 : 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, font.family);
  if (!f) return 0;
  HGDIOBJ old = SelectObject(dc_, f);
  SetTextColor(dc_, Ref(color));
  // The given point lies on the baseline at the left end of the text.
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  TextOutA(dc_, at.x, at.y, text.data(), count);
  SIZE size{};
  // Measured while the font is still selected; afterwards the width would be that of another font.
  GetTextExtentPoint32A(dc_, text.data(), count, &size);
  SelectObject(dc_, old);
  DeleteObject(f);
  return size.cx;
}

void GdiPageDevice::StretchMask(const DeviceImage& mask, const DeviceRect& dst, DeviceColor color) {
  if (mask.width <= 0 || mask.height <= 0) return;
  const std::vector<BYTE> rows = WordRows(mask, false);
  HBITMAP bm = CreateBitmap(mask.width, mask.height, 1, 1, rows.data());
  // Each object is made only if the one before it exists, so a brush implies all three, and the
  // cleanup below copes with a chain that broke off early.
  HDC mem = bm ? CreateCompatibleDC(dc_) : nullptr;
  HBRUSH brush = mem ? CreateSolidBrush(Ref(color)) : nullptr;
  if (brush) {
    HGDIOBJ oldBm = SelectObject(mem, bm);
    HGDIOBJ oldBrush = SelectObject(dc_, brush);
    // A monochrome source maps its 0 bits to the text colour and its 1 bits to the background
    // colour: black and white make the ink all ones, where the brush is laid down.
    const COLORREF text = SetTextColor(dc_, RGB(0, 0, 0)), back = SetBkColor(dc_, RGB(255, 255, 255));
    // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them with
    // their neighbours.
    SetStretchBltMode(dc_, COLORONCOLOR);
    StretchBlt(dc_, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, mem, 0, 0, mask.width, mask.height,
               kPatternWhereSourceSet);
    SetTextColor(dc_, text);
    SetBkColor(dc_, back);
    // Both objects are deselected before the deletions below, since GDI cannot delete a bitmap or
    // brush still in use.
    SelectObject(dc_, oldBrush);
    SelectObject(mem, oldBm);
  }
  if (brush) DeleteObject(brush);
  if (mem) DeleteDC(mem);
  if (bm) DeleteObject(bm);
}

bool GdiPageDevice::StretchImage(const DeviceImage& image, const DeviceRect& dst) {
  if (image.width <= 0 || image.height <= 0) return false;
  const int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  SetStretchBltMode(dc_, COLORONCOLOR);
  if (image.monochrome) {
    // Set bits are black: inverted, so that they take the text colour (black) of the copy.
    const std::vector<BYTE> rows = WordRows(image, true);
    HBITMAP bm = CreateBitmap(image.width, image.height, 1, 1, rows.data());
    // False tells the caller that the image was not drawn.
    if (!bm) return false;
    HDC mem = CreateCompatibleDC(dc_);
    bool ok = false;
    if (mem) {
      HGDIOBJ old = SelectObject(mem, bm);
      const COLORREF text = SetTextColor(dc_, RGB(0, 0, 0)), back = SetBkColor(dc_, RGB(255, 255, 255));
      ok = StretchBlt(dc_, dst.left, dst.top, dw, dh, mem, 0, 0, image.width, image.height, SRCCOPY) != 0;
      SetTextColor(dc_, text);
      SetBkColor(dc_, back);
      SelectObject(mem, old);
      DeleteDC(mem);
    }
    DeleteObject(bm);
    return ok;
  }
  // 24-bit rows, top row first, each on a four-byte boundary, blue first.
  const int stride = (image.width * 3 + 3) & ~3;
  // A row 5 pixels wide has 15 colour bytes and a stride of 16; the spare byte stays zero.
  std::vector<BYTE> bits(std::size_t(stride) * std::size_t(image.height));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const UInt8* p = image.rows + std::size_t(y) * std::size_t(image.rowBytes) + std::size_t(x) * 3;
      BYTE* o = bits.data() + std::size_t(y) * std::size_t(stride) + std::size_t(x) * 3;
      // The source has red first, so the outer two bytes change places.
      o[0] = p[2];
      o[1] = p[1];
      o[2] = p[0];
    }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.width;
  // A negative height marks the rows as running from the top down; a positive one would turn the
  // picture upside down.
  info.bmiHeader.biHeight = -image.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // The call returns the number of rows copied, so zero counts as failure.
  return StretchDIBits(dc_, dst.left, dst.top, dw, dh, 0, 0, image.width, image.height, bits.data(), &info,
                       DIB_RGB_COLORS, SRCCOPY) > 0;
}
