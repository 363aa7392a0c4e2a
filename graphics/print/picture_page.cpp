// The page converter: one walk over a page picture's opcodes (read as DrawPicture reads them)
// that turns each into PageDevice calls. State opcodes go into a temporary conversion port
// through the ordinary routines, and the emitters read pen, patterns and colours from it.
#include "graphics/print/picture_page.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/palette.h"
#include "graphics/pen.h"
#include "graphics/picture_internal.h"
#include "graphics/picture_stream.h"
#include "graphics/port_colors.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"

namespace {

// Where the opcodes of a word-opcode picture begin; those of a byte-opcode picture begin at 12.
constexpr Size kWordPictureHeader = 40;
// A little inside the 16-bit limit of 32767.
constexpr std::int32_t kClampLimit = 32700;
constexpr double kPi = 3.14159265358979323846;
// Pixel images larger than this are not unpacked for paper (about 48 MB of RGB).
constexpr std::int64_t kMaxImagePixels = 16 * 1024 * 1024;

// The format must take a single unsigned value; longer text is cut at the buffer's end.
void ShowOpcodeMessage(const char* format, UInt16 opcode) {
  char text[96];
  std::snprintf(text, sizeof text, format, unsigned(opcode));
  orva_erreur_systeme(text);
}

// The screen table keeps the palette's device levels, whose black and white stop one step short
// of the ends (the system's own colours sit there); on paper they are full black and white.
int PaperLevel(UInt16 c16) {
  // The ends are what 0 and 0xFFFF become after a trip through 8 bits. Values at those ends map to
  // 0 and 255, and those beyond them are held there.
  const int black = RGB8To16(RGB16To8(0)), white = RGB8To16(RGB16To8(0xFFFF));
  const int level = (int(c16) - black) * 255 / (white - black);
  return level < 0 ? 0 : level > 255 ? 255 : level;
}

// Takes 64 bits so that sums and products reach the test before they can overflow.
std::int32_t Clamp(std::int64_t x) {
  return std::int32_t(x < -kClampLimit ? -kClampLimit : x > kClampLimit ? kClampLimit : x);
}

// The state of one walk. Positions are kept here in device pixels, while pens, patterns, colours
// and fonts live in thePort, which must be the conversion port throughout. The references have to
// outlive the walk.
struct Walk {
  PictureStream& in;
  bool wordOpcodes;
  const PicturePageSetup& setup;
  PageDevice& device;
  std::int32_t frameWidth, frameHeight;
  // Lines move only the pen; text moves textPoint and then sets the pen to it. The short text
  // opcodes therefore start from the last text even when lines were drawn in between.
  DevicePoint pen{}, textPoint{};
  // The last rectangle or arc box, already mapped, for the opcodes that reuse it without an
  // operand.
  DeviceRect lastRect{};
  std::int32_t ovalW = 0, ovalH = 0;
  UInt16 opcode = 0;

  // Scales by page over frame without subtracting the frame's origin, which the viewport offset
  // handles. With a frame 576 wide on 2400 pixels, 72 becomes 300.
  std::int32_t H(std::int32_t h) const { return MapPageCoordinate(h, setup.pageWidth, frameWidth); }
  std::int32_t V(std::int32_t v) const { return MapPageCoordinate(v, setup.pageHeight, frameHeight); }
  DevicePoint P(Point p) const { return DevicePoint{H(p.h), V(p.v)}; }
  DeviceRect R(const Rect& r) const { return DeviceRect{H(r.left), V(r.top), H(r.right), V(r.bottom)}; }

  DeviceColor PenColor() const { return PatternColor(thePort->pnPat, thePort->fgIndex, thePort->bkIndex); }
  // The device's pen has a single width, so the larger side counts: a pen of 1 by 3 draws 3 wide.
  // An empty pen still draws a line of 1.
  std::int32_t PenWidth() const {
    const SInt16 w = thePort->pnSize.h > thePort->pnSize.v ? thePort->pnSize.h : thePort->pnSize.v;
    return w < 1 ? 1 : w;
  }

  // Leaves the pen at the end point, where the next relative line begins.
  void LineTo(DevicePoint to) {
    const DevicePoint pts[2] = {pen, to};
    device.Polyline(pts, 2, PenWidth(), PenColor());
    pen = to;
  }

  // paint, erase, invert or fill of a shape (verbs 1 to 4).
  void Fill(int verb, const DeviceShape& shape) {
    // Verb 0, the outline, is handled by the callers before they get here.
    switch (verb) {
      case 1:
        device.FillShape(shape, PenColor());
        break;
      case 2:
        device.FillShape(shape, PatternColor(thePort->bkPat, thePort->fgIndex, thePort->bkIndex));
        break;
      case 3:
        device.InvertShape(shape);
        break;
      default:
        device.FillShape(shape, PatternColor(thePort->fillPat, thePort->fgIndex, thePort->bkIndex));
        break;
    }
  }

  // shape is the opcode's high digit: 0x30 rectangle, 0x40 round rectangle and otherwise an
  // ellipse. Outlines go straight to the device's framing calls; the other verbs build a shape and
  // pass it to Fill.
  void RectShape(int shape, int verb, const DeviceRect& r) {
    DeviceShape s;
    s.rect = r;
    if (shape == 0x30) {
      if (verb == 0) {
        // The fifth point repeats the first, so a device can recognise a closed outline.
        const DevicePoint pts[5] = {
            {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
        device.Polyline(pts, 5, PenWidth(), PenColor());
        return;
      }
      s.kind = DeviceShapeKind::kRect;
    } else if (shape == 0x40) {
      if (verb == 0) {
        device.FrameRoundRect(r, ovalW, ovalH, PenWidth(), PenColor());
        return;
      }
      s.kind = DeviceShapeKind::kRoundRect;
      s.ovalWidth = ovalW;
      s.ovalHeight = ovalH;
    } else {
      if (verb == 0) {
        device.FrameEllipse(r, PenWidth(), PenColor());
        return;
      }
      s.kind = DeviceShapeKind::kEllipse;
    }
    Fill(verb, s);
  }

  // The arc's points along the oval as the screen's arcs compute them, one a degree.
  static DevicePoint ArcAt(const DeviceRect& r, double angle) {
    // Picture angles run clockwise from the top, those of cos and sin anticlockwise from the
    // right, hence 90 minus the angle. In a box from 0 to 100, angle 90 gives t 0 and the point
    // (100, 50).
    const double t = (90.0 - angle) * kPi / 180.0;
    const std::int64_t ch = (std::int64_t(r.left) + r.right) / 2, cv = (std::int64_t(r.top) + r.bottom) / 2;
    const double h = double(ch) + 0.5 + std::cos(t) * double(r.right - r.left) / 2.0;
    // The sine is subtracted because v grows downwards.
    const double v = double(cv) + 0.5 - std::sin(t) * double(r.bottom - r.top) / 2.0;
    return DevicePoint{std::int32_t(h), std::int32_t(v)};
  }
  // The span is held to one full turn, and a negative one runs anticlockwise. An arc of 90 degrees
  // gives 91 points from start to end. An arc of 0 gives a single point, for which the divisor is
  // 1.
  void Arc(int verb, const DeviceRect& r, SInt16 start, SInt16 arc) {
    int span = arc > 360 ? 360 : arc < -360 ? -360 : arc;
    const int steps = span < 0 ? -span : span;
    std::vector<DevicePoint> pts;
    // Filled arcs are wedges, so their polygon starts at the centre of the box; an outline has
    // only the curve.
    if (verb != 0) pts.push_back(DevicePoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    for (int i = 0; i <= steps; ++i) pts.push_back(ArcAt(r, start + double(span) * i / (steps ? steps : 1)));
    if (verb == 0) {
      device.Polyline(pts.data(), int(pts.size()), PenWidth(), PenColor());
      // The next relative line starts at the end of the arc.
      if (!pts.empty()) pen = pts.back();
      return;
    }
    DeviceShape s;
    s.kind = DeviceShapeKind::kPolygon;
    s.points = pts.data();
    s.count = int(pts.size());
    Fill(verb, s);
  }

  void Polygon(int verb, const std::vector<UInt8>& poly) {
    std::vector<DevicePoint> pts;
    // The points follow the header as 16-bit pairs, v before h. The test on at + 4 drops a last
    // pair that is not complete.
    for (std::size_t at = std::size_t(kPolygonHeaderSize); at + 4 <= poly.size(); at += 4) {
      SInt16 v, h;
      std::memcpy(&v, poly.data() + at, 2);
      std::memcpy(&h, poly.data() + at + 2, 2);
      pts.push_back(P(Point{v, h}));
    }
    if (pts.empty()) return;
    if (verb == 0) {
      device.Polyline(pts.data(), int(pts.size()), PenWidth(), PenColor());
      pen = pts.back();
      return;
    }
    DeviceShape s;
    s.kind = DeviceShapeKind::kPolygon;
    s.points = pts.data();
    s.count = int(pts.size());
    Fill(verb, s);
  }

  // Text at textPoint: through the bitmap fonts drawn at the text resolution and stretched on,
  // or through the host's fonts.
  void Text(const UInt8* bytes, int count) {
    if (count <= 0) return;
    const DeviceColor color = PenColor();
    const std::int32_t vRes = setup.vRes, textRes = setup.textResolution;
    const SInt16 font = thePort->txFont;
    // Host fonts are used for font numbers in the Windows range, when no text resolution is set,
    // and for devices that cannot stretch a bitmap.
    if (UInt16(font) >= kFirstWindowsFont || textRes <= 0 || !device.CanStretchBitmaps()) {
      char name[256] = {};
      GetFontName(font, name);
      DeviceFont f;
      f.family = name;
      // Points to device pixels, with 12 standing in for a size of 0: 12 points at 300 dots per
      // inch are 50 pixels.
      f.pixelHeight = std::int32_t(std::int64_t(thePort->txSize > 0 ? thePort->txSize : 12) * vRes / 72);
      f.face = thePort->txFace;
      textPoint.x += device.DrawFontText(textPoint, bytes, count, f, color);
      pen = textPoint;
      return;
    }
    BitmapText(bytes, count, color);
    pen = textPoint;
  }

  // Works in four steps: measure the run at the text resolution, draw it into an offscreen port,
  // gather its ink in a one-bit mask, and cut that mask into glyphs for StretchMask. textPoint is
  // the baseline at the start of the run.
  void BitmapText(const UInt8* bytes, int count, DeviceColor color) {
    const std::int32_t hRes = setup.hRes, vRes = setup.vRes, textRes = setup.textResolution;
    GrafPtr conversion = thePort;
    // 12 points at a text resolution of 300 give 50. The limit keeps the cast to SInt16 below in
    // range.
    std::int64_t size = std::int64_t(conversion->txSize > 0 ? conversion->txSize : 12) * textRes / 72;
    if (size < 1) size = 1;
    if (size > 2000) size = 2000;
    // Measured and drawn in a buffer of its own, in the conversion port's font and face.
    GrafPort measure{};
    // Space extra (Fixed) is kept in points like the size, so it scales the same way.
    const SInt32 extra = SInt32(std::int64_t(conversion->spExtra) * textRes / 72);
    OpenPort(&measure);
    TextFont(conversion->txFont);
    TextSize(SInt16(size));
    TextFace(conversion->txFace);
    SpaceExtra(extra);
    FontInfo fi{};
    GetFontInfo(&fi);
    const char* text = reinterpret_cast<const char*>(bytes);
    // Where each glyph starts in the run, from the pen.
    std::vector<SInt32> starts(std::size_t(count) + 1);
    // Entry i is the width of the first i characters, so glyph i spans starts[i] to starts[i + 1],
    // and the extra last entry is the width of the run.
    for (int i = 0; i <= count; ++i) starts[std::size_t(i)] = TextWidth(text, 0, SInt16(i));
    const SInt32 advance = starts[std::size_t(count)];
    // A margin as wide as the widest character on each side leaves room for ink that reaches
    // outside the run, as slanted letters can.
    const SInt32 width = advance + 2 * (fi.widMax > 0 ? fi.widMax : 1);
    const SInt32 height = SInt32(fi.ascent) + fi.descent;
    ClosePort(&measure);
    // OpenPort made the measuring port current. The conversion port must be back before this
    // function returns, since the opcodes change whatever port is current.
    SetPort(conversion);
    // Checked before the sizes are cast to SInt16 for the offscreen port.
    if (width <= 0 || height <= 0 || width > 32000 || height > 32000) return;
    GrafPort glyphs{};
    if (!NewOffscreenPort(&glyphs, SInt16(width), SInt16(height))) {
      SetPort(conversion);
      return;
    }
    // Font, size, face and spacing belong to a port, so those used for measuring are set again in
    // the offscreen one. Otherwise the drawn glyphs would not match the measured starts.
    TextFont(conversion->txFont);
    TextSize(SInt16(size));
    TextFace(conversion->txFace);
    SpaceExtra(extra);
    ForeColor(blackColor);
    BackColor(whiteColor);
    EraseRect(&glyphs.portRect);
    const SInt16 pad = SInt16(fi.widMax > 0 ? fi.widMax : 1);
    MoveTo(pad, fi.ascent);
    DrawText(text, 0, SInt16(count));
    // EraseRect filled the buffer with this index, so pixels of another value count as ink.
    const UInt8 paper = UInt8(glyphs.bkIndex);
    const UInt8* bits = GetOffscreenBits(&glyphs.portBits);
    const SInt16 stride = GetOffscreenStride(&glyphs.portBits);
    const int rowBytes = int((width + 7) / 8);
    std::vector<UInt8> mask(std::size_t(rowBytes) * std::size_t(height), 0);
    bool ink = false;
    for (SInt32 y = 0; y < height && bits; ++y)
      for (SInt32 x = 0; x < width; ++x)
        if (bits[std::size_t(y) * std::size_t(stride) + std::size_t(x)] != paper) {
          mask[std::size_t(y) * std::size_t(rowBytes) + std::size_t(x / 8)] |= UInt8(0x80 >> (x % 8));
          ink = true;
        }
    DisposeOffscreenPort(&glyphs);
    SetPort(conversion);
    // From pixels at the text resolution to device pixels: 18 at 72 dots per inch become 75 at
    // 300.
    const auto toH = [&](std::int64_t x) { return std::int32_t(x * hRes / textRes); };
    const auto toV = [&](std::int64_t y) { return std::int32_t(y * vRes / textRes); };
    // Each glyph's columns stretched onto its own place: the device position advances by each
    // glyph's width at the device's resolution, so rounding never builds up along a line. The
    // first glyph takes the margin before the pen, the last the margin after the run.
    std::int32_t x = textPoint.x;
    for (int i = 0; i < count && ink; ++i) {
      // With a margin of 10 and starts 0, 7 and 15 the buffer is 35 wide; the first glyph takes
      // columns 0 to 17 and the second 17 to 35. The pieces meet without overlapping, so no ink is
      // printed twice.
      const SInt32 from = i == 0 ? 0 : pad + starts[std::size_t(i)];
      const SInt32 to = i + 1 == count ? width : pad + starts[std::size_t(i) + 1];
      std::vector<UInt8> glyph;
      const int glyphRowBytes = int((to - from + 7) / 8);
      bool glyphInk = false;
      if (to > from) {
        glyph.assign(std::size_t(glyphRowBytes) * std::size_t(height), 0);
        for (SInt32 y = 0; y < height; ++y)
          for (SInt32 c = from; c < to; ++c)
            if (mask[std::size_t(y) * std::size_t(rowBytes) + std::size_t(c / 8)] & (0x80 >> (c % 8))) {
              glyph[std::size_t(y) * std::size_t(glyphRowBytes) + std::size_t((c - from) / 8)] |=
                  UInt8(0x80 >> ((c - from) % 8));
              glyphInk = true;
            }
      }
      // Spaces and other empty glyphs send nothing to the device but still advance x below.
      if (glyphInk) {
        DeviceImage m;
        m.width = int(to - from);
        m.height = int(height);
        m.rows = glyph.data();
        m.rowBytes = glyphRowBytes;
        // Only the first glyph starts before its own origin, by the margin, so it alone is moved
        // left; for the others the term is 0.
        const std::int32_t left = x + toH(from - pad - starts[std::size_t(i)]);
        // The baseline lies at textPoint.y, with the ascent above it and the descent below.
        const DeviceRect dst{left, textPoint.y - toV(fi.ascent), left + toH(to - from), textPoint.y + toV(fi.descent)};
        device.StretchMask(m, dst, color);
      }
      x += toH(starts[std::size_t(i) + 1] - starts[std::size_t(i)]);
    }
    // A run without ink skipped the loop, so its advance is added in one step.
    textPoint.x = ink ? x : textPoint.x + toH(advance);
  }

  // 0x90 / 0x98: a BitMap or a PixMap with its colour table; rows unpacked as DrawPicture does.
  bool PixelImage() {
    // The top bit marks a PixMap and the other 15 are the row length: 0x8040 is a PixMap with rows
    // of 64 bytes.
    const UInt16 rowBytesWord = in.U16();
    const bool pixMap = (rowBytesWord & 0x8000) != 0;
    const Rect bounds = in.R();
    SInt16 pixelSize = 1, ctFlags = 0, ctSize = -1;
    const UInt8* entries = nullptr;
    if (pixMap) {
      in.Skip(2 + 2 + 4 + 4 + 4 + 2);  // pmVersion, packType, packSize, hRes, vRes, pixelType
      pixelSize = in.S16();
      in.Skip(2 + 2 + 4 + 4 + 4 + 4);  // cmpCount, cmpSize, planeBytes, pmTable, pmReserved, ctSeed
      ctFlags = in.S16();
      ctSize = in.S16();
      // A size of -1 means no entries, and anything lower would ask for a negative length. An
      // entry is 8 bytes: a value, then red, green and blue.
      if (ctSize < -1) in.Fail();
      entries = in.Bytes((Size(ctSize) + 1) * 8);
    }
    const Rect srcRect = in.R();
    const Rect dstRect = in.R();
    in.S16();  // mode: paper takes the image as it is
    const SInt32 rb = rowBytesWord & 0x7FFF;
    const SInt32 width = SInt32(bounds.right) - bounds.left, height = SInt32(bounds.bottom) - bounds.top;
    // Besides the pixel sizes handled, this requires that a row can hold its pixels: 10 pixels of
    // 4 bits need 5 bytes. The indexing into rows further down relies on it.
    if (in.bad() || width < 0 || height < 0 || (pixelSize != 1 && pixelSize != 2 && pixelSize != 4 && pixelSize != 8) ||
        (width * pixelSize + 7) / 8 > rb)
      return false;
    // An image over the limit is still read row by row into one reused buffer, so that the stream
    // stands at the next opcode, and the page goes on without it.
    const bool keep = std::int64_t(width) * height <= kMaxImagePixels;
    std::vector<UInt8> rows(keep ? std::size_t(rb) * std::size_t(height) : std::size_t(rb));
    // Rows shorter than 8 bytes are stored as they are, with no count in front.
    const bool packed = rb >= 8;
    for (SInt32 y = 0; y < height; ++y) {
      UInt8* row = rows.data() + (keep ? std::size_t(y) * std::size_t(rb) : 0);
      if (!packed) {
        const UInt8* b = in.Bytes(rb);
        if (!b) return false;
        if (rb > 0) std::memcpy(row, b, std::size_t(rb));
        continue;
      }
      Size n;
      // The packed length takes one byte for rows under 251 bytes and two from there on. The two
      // are read high byte first, whatever the byte order of the picture.
      if (rb < 251) {
        n = in.U8();
      } else {
        const UInt8* c = in.Bytes(2);
        n = c ? Size((c[0] << 8) | c[1]) : 0;
      }
      const UInt8* b = in.Bytes(n);
      if (!b || !UnpackBitsRow(b, n, row, rb)) return false;
    }
    if (!keep || width == 0 || height == 0) return true;

    // Cuts the source rectangle to the pixels that exist, so the row and column sums below stay
    // inside rows.
    const Rect bounded{srcRect.top > bounds.top ? srcRect.top : bounds.top,
                       srcRect.left > bounds.left ? srcRect.left : bounds.left,
                       srcRect.bottom < bounds.bottom ? srcRect.bottom : bounds.bottom,
                       srcRect.right < bounds.right ? srcRect.right : bounds.right};
    const SInt32 sw = SInt32(bounded.right) - bounded.left, sh = SInt32(bounded.bottom) - bounded.top;
    if (sw <= 0 || sh <= 0) return true;
    const DeviceRect dst = R(dstRect);
    // Such a device gets the image's outline with the current pen instead of its pixels.
    if (!device.CanStretchBitmaps()) {
      const DevicePoint pts[5] = {{dst.left, dst.top},
                                  {dst.right, dst.top},
                                  {dst.right, dst.bottom},
                                  {dst.left, dst.bottom},
                                  {dst.left, dst.top}};
      device.Polyline(pts, 5, PenWidth(), PenColor());
      return true;
    }
    // The first pixel used, counted from the image's own corner: bounds starting at 10 and a
    // source starting at 14 give x0 4.
    const SInt32 x0 = SInt32(bounded.left) - bounds.left, y0 = SInt32(bounded.top) - bounds.top;
    DeviceImage image;
    image.width = int(sw);
    image.height = int(sh);
    std::vector<UInt8> out;
    // A one-bit PixMap has its own colours, so it goes through the table like the deeper ones.
    if (pixelSize == 1 && !pixMap) {
      // Set bits print black, the rest white: a monochrome bitmap.
      image.monochrome = true;
      image.rowBytes = int((sw + 7) / 8);
      out.assign(std::size_t(image.rowBytes) * std::size_t(sh), 0);
      for (SInt32 y = 0; y < sh; ++y)
        for (SInt32 x = 0; x < sw; ++x) {
          const SInt32 sx = x0 + x;
          const UInt8 byte = rows[std::size_t(y0 + y) * std::size_t(rb) + std::size_t(sx / 8)];
          if (byte & (0x80 >> (sx % 8)))
            out[std::size_t(y) * std::size_t(image.rowBytes) + std::size_t(x / 8)] |= UInt8(0x80 >> (x % 8));
        }
    } else {
      // Colour on paper: each pixel through its colour table to RGB.
      DeviceColor table[256];
      // Indexes the picture's table leaves out print white for 0 and black for the rest.
      for (int i = 0; i < 256; ++i) table[i] = (i == 0) ? DeviceColor{255, 255, 255} : DeviceColor{0, 0, 0};
      if (entries) {
        // Reads the table again from the picture's block, which PrintPicturePage keeps locked, in
        // the picture's byte order.
        PictureStream t(entries, (Size(ctSize) + 1) * 8, in.bigEndian());
        for (SInt32 i = 0; i <= ctSize; ++i) {
          const SInt16 value = t.S16();
          const UInt16 r = t.U16(), g = t.U16(), b = t.U16();
          // With the top flag bit set the entries are in index order and their values are ignored;
          // otherwise the value is the index. Indexes outside the table are passed over.
          const SInt32 index = (ctFlags & 0x8000) ? i : value;
          if (index >= 0 && index < 256) table[index] = DeviceColor{UInt8(r >> 8), UInt8(g >> 8), UInt8(b >> 8)};
        }
      }
      image.monochrome = false;
      image.rowBytes = int(sw * 3);
      out.resize(std::size_t(image.rowBytes) * std::size_t(sh));
      const int perByte = 8 / pixelSize;
      const int maskBits = (1 << pixelSize) - 1;
      for (SInt32 y = 0; y < sh; ++y)
        for (SInt32 x = 0; x < sw; ++x) {
          const SInt32 sx = x0 + x;
          const UInt8 byte = rows[std::size_t(y0 + y) * std::size_t(rb) + std::size_t(sx / perByte)];
          // The leftmost pixel sits in the highest bits. At 4 bits, pixel 0 is shifted by 4 and
          // pixel 1 by 0; at 2 bits, pixel 5 is the second in its byte and is shifted by 4.
          const int shift = 8 - pixelSize * (sx % perByte + 1);
          const DeviceColor c = table[(byte >> shift) & maskBits];
          UInt8* o = out.data() + std::size_t(y) * std::size_t(image.rowBytes) + std::size_t(x) * 3;
          o[0] = c.red;
          o[1] = c.green;
          o[2] = c.blue;
        }
    }
    image.rows = out.data();
    // A refused image is reported, but the page goes on, since its data was read in full.
    if (!device.StretchImage(image, dst)) {
      std::fputs(kCvtBitmapFailedMessage, stdout);
      std::fputc('\n', stdout);
    }
    return true;
  }

  // One opcode; false ends the page (*result says why).
  bool Step(PageResult* result) {
    if (wordOpcodes) {
      // Word opcodes begin on an even boundary, so the padding after an operand of odd length is
      // passed first.
      in.Align();
      opcode = in.OpcodeWord();
    } else {
      opcode = in.U8();
    }
    // A picture that runs out before its end opcode stops here as bad data.
    if (in.bad()) return Stop(result, PageResult::kBadData);
    // In the shape opcodes the low digit is the action: 0 outlines, 1 paints, 2 erases, 3 inverts
    // and 4 fills. 0x41 paints a round rectangle.
    const int verb = opcode & 0x0F;
    switch (opcode) {
      case 0x00:
      case 0x1E:
        break;
      case 0x01: {
        std::vector<UInt8> rgn;
        if (!ReadRegionOperand(in, &rgn)) break;
        SInt16 box[4];
        // The bounding box follows the region's size word as top, left, bottom, right. Only this
        // box limits the output, even when the region has another shape.
        std::memcpy(box, rgn.data() + 2, 8);
        device.SetClipRect(DeviceRect{H(box[1]), V(box[0]), H(box[3]), V(box[2])});
        break;
      }
      case 0x02:
      case 0x09:
      case 0x0A: {
        const UInt8* b = in.Bytes(8);
        if (!b) break;
        Pattern p;
        std::memcpy(p.pat, b, 8);
        if (opcode == 0x02)
          BackPat(&p);
        else if (opcode == 0x09)
          PenPat(&p);
        else
          thePort->fillPat = p;
        break;
      }
      case 0x03: {
        // Operands are read first and applied only if the stream is still good, so a cut-off
        // picture does not change the port with a made-up value.
        const SInt16 f = in.S16();
        if (!in.bad()) TextFont(f);
        break;
      }
      case 0x04: {
        const UInt8 f = in.U8();
        if (!in.bad()) TextFace(f);
        break;
      }
      case 0x05: {
        const SInt16 m = in.S16();
        if (!in.bad()) TextMode(m);
        break;
      }
      case 0x06: {
        const SInt32 e = in.S32();
        // A Fixed amount, scaled like a width but never clamped like a coordinate.
        if (!in.bad()) SpaceExtra(SInt32(std::int64_t(e) * setup.pageWidth / frameWidth * 72 / setup.hRes));
        break;
      }
      case 0x07: {
        const Point p = in.Pt();
        if (!in.bad()) PenSize(p.h, p.v);
        break;
      }
      case 0x08: {
        const SInt16 m = in.S16();
        if (!in.bad()) PenMode(m);
        break;
      }
      case 0x0B: {
        const Point p = in.Pt();
        // Corner sizes are lengths, so they are mapped as the distance from a mapped 0. They hold
        // for the round rectangles that follow until the next such opcode.
        ovalW = H(p.h) - H(0);
        ovalH = V(p.v) - V(0);
        break;
      }
      case 0x0C: {
        const SInt16 h = in.S16(), v = in.S16();
        if (!in.bad()) SetOrigin(h, v);
        break;
      }
      case 0x0D: {
        SInt32 size = in.S16();
        if (in.bad()) break;
        if (size == 0) size = 12;
        // The size is scaled with the page and turned back into points, because the text code
        // multiplies by the resolution itself. With a frame 792 high on 3300 pixels at 300 dots
        // per inch, 12 becomes 50 pixels and then 12 points again.
        std::int64_t s = std::int64_t(V(size) - V(0)) * 72 / setup.vRes;
        TextSize(SInt16(s < 1 ? 1 : s > 32767 ? 32767 : s));
        break;
      }
      case 0x0E: {
        const SInt32 c = in.S32();
        if (!in.bad()) ForeColor(c);
        break;
      }
      case 0x0F: {
        const SInt32 c = in.S32();
        if (!in.bad()) BackColor(c);
        break;
      }
      case 0x10:
        // The operand has no effect on paper but must be passed, or its bytes would be read as
        // opcodes.
        in.Skip(8);
        break;
      case 0x11:
        in.Skip(1);
        break;
      case 0x17:
      case 0x18:
      case 0x19:
      case 0x3D:
      case 0x3E:
      case 0x3F:
      case 0x4D:
      case 0x4E:
      case 0x4F:
      case 0x5D:
      case 0x5E:
      case 0x5F:
        // These opcodes are passed over without reading an operand.
        break;
      case 0x1A:
      case 0x1B: {
        RGBColor c;
        c.red = in.U16();
        c.green = in.U16();
        c.blue = in.U16();
        if (in.bad()) break;
        if (opcode == 0x1A)
          RGBForeColor(&c);
        else
          RGBBackColor(&c);
        break;
      }
      case 0x20: {
        const Point a = in.Pt(), b = in.Pt();
        if (in.bad()) break;
        pen = P(a);
        LineTo(P(b));
        break;
      }
      case 0x21: {
        const Point b = in.Pt();
        if (!in.bad()) LineTo(P(b));
        break;
      }
      case 0x22: {
        const Point a = in.Pt();
        // Signed bytes, horizontal before vertical. They are added to the start before mapping, so
        // the end point is rounded like any other point.
        const SInt8 dh = in.S8(), dv = in.S8();
        if (in.bad()) break;
        pen = P(a);
        LineTo(P(Point{SInt16(a.v + dv), SInt16(a.h + dh)}));
        break;
      }
      case 0x23: {
        const SInt8 dh = in.S8(), dv = in.S8();
        if (in.bad()) break;
        // Here the distance is mapped and added to the pen in device pixels. A long chain of such
        // lines could leave the range, hence the clamp.
        LineTo(DevicePoint{Clamp(std::int64_t(pen.x) + H(dh) - H(0)), Clamp(std::int64_t(pen.y) + V(dv) - V(0))});
        break;
      }
      case 0x24:
      case 0x25:
      case 0x26:
      case 0x27:
      case 0x2C:
      case 0x2D:
      case 0x2E:
      case 0x2F:
      case 0x92:
      case 0x93:
      case 0x94:
      case 0x95:
      case 0x96:
      case 0x97:
      case 0x9A:
      case 0x9B:
      case 0x9C:
      case 0x9D:
      case 0x9E:
      case 0x9F:
      case 0xA2:
      case 0xA3:
      case 0xA4:
      case 0xA5:
      case 0xA6:
      case 0xA7:
      case 0xA8:
      case 0xA9:
      case 0xAA:
      case 0xAB:
      case 0xAC:
      case 0xAD:
      case 0xAE:
      case 0xAF: {
        // These opcodes carry the length of their data in front, so they can be passed over
        // without knowing the contents.
        const UInt16 length = in.U16();
        in.Skip(length);
        break;
      }
      case 0x28: {
        const Point p = in.Pt();
        const UInt8 count = in.U8();
        const UInt8* text = in.Bytes(count);
        if (in.bad()) break;
        // Absolute text sets both positions; the short forms below move on from textPoint.
        textPoint = pen = P(p);
        Text(text, count);
        break;
      }
      case 0x29:
      case 0x2A:
      case 0x2B: {
        // A direction the opcode does not carry stays 0: 0x29 has only the horizontal distance,
        // 0x2A only the vertical and 0x2B both. The bytes are unsigned, so these steps go right
        // and down.
        UInt8 dh = 0, dv = 0;
        if (opcode != 0x2A) dh = in.U8();
        if (opcode != 0x29) dv = in.U8();
        const UInt8 count = in.U8();
        const UInt8* text = in.Bytes(count);
        if (in.bad()) break;
        textPoint.x = Clamp(std::int64_t(textPoint.x) + H(dh) - H(0));
        textPoint.y = Clamp(std::int64_t(textPoint.y) + V(dv) - V(0));
        pen = textPoint;
        Text(text, count);
        break;
      }
      case 0x30:
      case 0x31:
      case 0x32:
      case 0x33:
      case 0x34:
      case 0x40:
      case 0x41:
      case 0x42:
      case 0x43:
      case 0x44:
      case 0x50:
      case 0x51:
      case 0x52:
      case 0x53:
      case 0x54: {
        const Rect r = in.R();
        if (in.bad()) break;
        // Kept for the opcodes that draw in the same rectangle again.
        lastRect = R(r);
        RectShape(opcode & 0xF0, verb, lastRect);
        break;
      }
      case 0x38:
      case 0x39:
      case 0x3A:
      case 0x3B:
      case 0x3C:
      case 0x48:
      case 0x49:
      case 0x4A:
      case 0x4B:
      case 0x4C:
      case 0x58:
      case 0x59:
      case 0x5A:
      case 0x5B:
      case 0x5C:
        // The reusing opcodes lie 8 above the plain ones: 0x49 has low digit 9, so it paints
        // lastRect as 0x41 would paint its own rectangle.
        RectShape(opcode & 0xF0, verb - 8, lastRect);
        break;
      case 0x35:
      case 0x36:
      case 0x37:
      case 0x45:
      case 0x46:
      case 0x47:
      case 0x55:
      case 0x56:
      case 0x57:
        // As long as the rectangle operand of the drawn shapes.
        in.Skip(8);
        break;
      case 0x60:
      case 0x61:
      case 0x62:
      case 0x63:
      case 0x64: {
        const Rect r = in.R();
        const SInt16 start = in.S16(), arc = in.S16();
        if (in.bad()) break;
        // An arc's box also becomes the rectangle that later opcodes reuse.
        lastRect = R(r);
        Arc(verb, lastRect, start, arc);
        break;
      }
      case 0x65:
      case 0x66:
      case 0x67:
        in.Skip(12);
        break;
      case 0x6D:
      case 0x6E:
      case 0x6F:
        in.Skip(4);
        break;
      case 0x70:
      case 0x71:
      case 0x72:
      case 0x73:
      case 0x74: {
        std::vector<UInt8> poly;
        if (ReadPolygonOperand(in, &poly)) Polygon(verb, poly);
        break;
      }
      case 0x80:
      case 0x81:
      case 0x82:
      case 0x83:
      case 0x84: {
        // Regions are read and left off the paper.
        std::vector<UInt8> rgn;
        (void)ReadRegionOperand(in, &rgn);
        break;
      }
      case 0x90:
      case 0x98:
        // A false return means that the pixel data could not be read, so the place of the next
        // opcode is not known.
        if (!PixelImage()) return Stop(result, PageResult::kBadData);
        break;
      case 0xA0:
        in.Skip(2);
        break;
      case 0xA1: {
        in.Skip(2);
        const SInt16 size = in.S16();
        // A negative length would move the stream backwards.
        if (size < 0) in.Fail();
        in.Skip(size);
        break;
      }
      case 0xFF:
        *result = PageResult::kPrinted;
        // The end opcode is the only way to finish as kPrinted.
        return false;
      default:
        // The length of an unknown opcode's operand is not known either, so the walk cannot go on
        // after it.
        return Stop(result, PageResult::kUnknownOpcode);
    }
    // The cases simply break when an operand is cut short; this test turns that into the end of
    // the page.
    if (in.bad()) return Stop(result, PageResult::kBadData);
    return true;
  }

  static bool Stop(PageResult* result, PageResult r) {
    *result = r;
    return false;
  }
};

// The little-header form of a picture is read in the machine's own order, through memcpy because p
// need not be aligned.
SInt16 HeaderWord(const UInt8* p, bool bigEndian) {
  if (bigEndian) return SInt16(UInt16((p[0] << 8) | p[1]));
  SInt16 v;
  std::memcpy(&v, p, 2);
  return v;
}

}  // namespace

// Mode 0 draws bitmap text at the finer of the two resolutions, mode 1 at 72 dots per inch. The 0
// for other modes sends text to the host's fonts.
std::int32_t PrinterTextResolution(int mode, std::int32_t hRes, std::int32_t vRes) {
  if (mode == 0) return hRes > vRes ? hRes : vRes;
  if (mode == 1) return 72;
  return 0;
}

// The product is formed in 64 bits and clamped after the division. An empty frame maps everything
// to 0 instead of dividing by it.
std::int32_t MapPageCoordinate(std::int32_t x, std::int32_t page, std::int32_t frame) {
  if (frame == 0) return 0;
  return Clamp(std::int64_t(x) * page / frame);
}

// Mixes the two colours by the share of set bits among the pattern's 64. A half-set pattern in
// black on white gives 32 * 255 / 64 = 127, and a full one gives the foreground colour.
DeviceColor PatternColor(const Pattern& pat, SInt32 fgIndex, SInt32 bkIndex) {
  int n = 0;
  for (UInt8 b : pat.pat) n += std::popcount(unsigned(b));
  RGBColor f{}, b{};
  Index2Color(SInt16(fgIndex), &f);
  Index2Color(SInt16(bkIndex), &b);
  const auto mix = [n](UInt16 fg, UInt16 bk) { return UInt8((n * PaperLevel(fg) + (64 - n) * PaperLevel(bk)) / 64); };
  return DeviceColor{mix(f.red, b.red), mix(f.green, b.green), mix(f.blue, b.blue)};
}

// Checks the header, walks the opcodes in a port of its own, then puts the device's offset, the
// caller's port and the handle's state back. A picture that stops with an error leaves on the
// device what was drawn before it.
PageResult PrintPicturePage(PicHandle page, const PicturePageSetup& given, PageDevice& device) {
  if (!page || !*page) return PageResult::kEmptyFrame;
  Handle h = reinterpret_cast<Handle>(page);
  const Size size = GetHandleSize(h);
  // The header checks read up to byte 11: a size word, the frame's four words and the first opcode
  // word.
  if (size < 12) return PageResult::kEmptyFrame;
  PicturePageSetup setup = given;
  // Both resolutions are divisors later on, so if either is unusable both become 72.
  if (setup.hRes <= 0 || setup.vRes <= 0) setup.hRes = setup.vRes = 72;

  const SignedByte state = HGetState(h);
  // Drawing allocates memory, which could move an unlocked block while p and the stream point into
  // it. Each return from here on puts the handle's earlier state back.
  HLock(h);
  const auto* p = reinterpret_cast<const UInt8*>(*h);
  const UInt16 first = UInt16((p[10] << 8) | p[11]);
  bool wordOpcodes = false, big = true;
  Size start = 12;
  if (first == 0x0011) {
    // The word after the opcode also tells the byte order: 0x02FF means high byte first, 0xCAFE
    // the machine's own order. It is always read high byte first, as the order is not known yet.
    const UInt16 version = size >= 14 ? UInt16((p[12] << 8) | p[13]) : 0;
    if (version != 0x02FF && version != 0xCAFE) {
      HSetState(h, state);
      orva_erreur_systeme(kCvtBadVersionMessage);
      return PageResult::kBadVersion;
    }
    wordOpcodes = true;
    big = version == 0x02FF;
    start = kWordPictureHeader;
  } else if (first != 0x1101) {
    HSetState(h, state);
    orva_erreur_systeme(kCvtUnknownKindMessage);
    return PageResult::kUnknownKind;
  }
  const Rect frame{HeaderWord(p + 2, big), HeaderWord(p + 4, big), HeaderWord(p + 6, big), HeaderWord(p + 8, big)};
  const std::int32_t fw = std::int32_t(frame.right) - frame.left, fh = std::int32_t(frame.bottom) - frame.top;
  // Positive sides matter further on, since the mapping and the spacing opcode divide by them. A
  // word-opcode picture that ends inside its header is rejected here too.
  if (fw <= 0 || fh <= 0 || start > size) {
    HSetState(h, state);
    return PageResult::kEmptyFrame;
  }

  // The conversion port: the picture's state opcodes change it, never the caller's port.
  GrafPtr caller = thePort;
  GrafPort conversion{};
  OpenPort(&conversion);
  ForeColor(blackColor);
  BackColor(whiteColor);

  PictureStream stream(p, size, big);
  stream.Skip(start);
  Walk walk{stream, wordOpcodes, setup, device, fw, fh};
  // Moves the frame's mapped corner to the page's origin. A frame starting at 36 and scaled from
  // 576 to 2400 is shifted by -150.
  device.SetViewportOffset(-walk.H(frame.left), -walk.V(frame.top));
  PageResult result = PageResult::kPrinted;
  while (walk.Step(&result)) {
  }
  if (result == PageResult::kUnknownOpcode) ShowOpcodeMessage(kCvtUnknownOpcodeFormat, walk.opcode);
  if (result == PageResult::kBadData) ShowOpcodeMessage(kCvtBadDataFormat, walk.opcode);
  // Leaves the device without an offset, whichever way the walk ended.
  device.SetViewportOffset(0, 0);

  ClosePort(&conversion);
  // OpenPort made the conversion port current, and it is about to go out of scope. A caller
  // without a port gets null back.
  if (caller)
    SetPort(caller);
  else
    thePort = nullptr;
  HSetState(h, state);
  return result;
}
