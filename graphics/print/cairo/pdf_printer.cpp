// The cairo back end. Device pixels are the printer's dots: the context is scaled from dots to
// PDF points and moved to the page area once a page, so every call works in whole dots as GDI
// does. Lines sit on dot centres; fills cover whole dots.
#include "graphics/print/cairo/pdf_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/font_charset.h"

namespace {

// Half a turn in radians; RoundRectPath and EllipsePath build their arcs from it.
constexpr double kPi = 3.14159265358979323846;

// cairo takes colour parts from 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
void SetColor(cairo_t* cr, DeviceColor c) { cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }

// The radii are half the oval's sides, cut to half the rectangle's. A 60 by 60 oval on a rectangle
// 100 wide and 40 high gives rx 30 and ry 20. With a zero radius the plain rectangle is added
// instead, because scaling by zero would put the context into an error state.
void RoundRectPath(cairo_t* cr, const DeviceRect& r, double ovalW, double ovalH) {
  const double w = r.right - r.left, h = r.bottom - r.top;
  double rx = ovalW / 2, ry = ovalH / 2;
  if (rx > w / 2) rx = w / 2;
  if (ry > h / 2) ry = h / 2;
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, r.left, r.top, w, h);
    return;
  }
  // A quarter of the unit circle, stretched to rx by ry. Path points are transformed when they are
  // added, so the restore drops the scale but keeps the curve. cairo_arc also joins the previous
  // point to the start of the arc, and that draws the straight sides.
  const auto corner = [&](double cx, double cy, double from) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, from, from + kPi / 2);
    cairo_restore(cr);
  };
  cairo_new_sub_path(cr);
  corner(r.right - rx, r.top + ry, -kPi / 2);
  corner(r.right - rx, r.bottom - ry, 0);
  corner(r.left + rx, r.bottom - ry, kPi / 2);
  corner(r.left + rx, r.top + ry, kPi);
  cairo_close_path(cr);
}

// Works like the corners of RoundRectPath: a unit circle under a temporary scale. An empty box
// adds nothing, so the scale is never zero and a later stroke or fill finds no outline.
void EllipsePath(cairo_t* cr, double left, double top, double right, double bottom) {
  const double w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0) return;
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, left + w / 2, top + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// Appends the outline to the current path, so callers begin with cairo_new_path. Empty rectangles
// and polygons of fewer than three points add nothing, and the fill that follows then paints
// nothing.
void ShapePath(cairo_t* cr, const DeviceShape& s) {
  const DeviceRect& r = s.rect;
  switch (s.kind) {
    case DeviceShapeKind::kRect:
      if (r.right > r.left && r.bottom > r.top) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      break;
    case DeviceShapeKind::kRoundRect:
      if (r.right > r.left && r.bottom > r.top) RoundRectPath(cr, r, s.ovalWidth, s.ovalHeight);
      break;
    case DeviceShapeKind::kEllipse:
      EllipsePath(cr, r.left, r.top, r.right, r.bottom);
      break;
    case DeviceShapeKind::kPolygon:
      if (s.count < 3 || !s.points) break;
      cairo_move_to(cr, s.points[0].x, s.points[0].y);
      for (int i = 1; i < s.count; ++i) cairo_line_to(cr, s.points[i].x, s.points[i].y);
      cairo_close_path(cr);
      break;
  }
}

// Writes one to three UTF-8 bytes per character, enough for 16-bit code values: 0x00E9 becomes C3
// A9 and 0x2022 becomes E2 80 A2. Control codes turn into spaces, so a zero cannot cut short the C
// string handed to cairo.
std::string MacRomanToUtf8(const UInt8* bytes, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    const UInt16 u = MacRomanCharToUnicode(bytes[i]);
    if (u < 0x80) {
      out += char(u < 0x20 ? ' ' : u);
    } else if (u < 0x800) {
      out += char(0xC0 | (u >> 6));
      out += char(0x80 | (u & 0x3F));
    } else {
      out += char(0xE0 | (u >> 12));
      out += char(0x80 | ((u >> 6) & 0x3F));
      out += char(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// A pattern that shows a surface's pixels as blocks when stretched, as StretchBlt does.
cairo_pattern_t* BlockPattern(cairo_surface_t* surface, const DeviceRect& dst, int width, int height) {
  cairo_pattern_t* p = cairo_pattern_create_for_surface(surface);
  cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
  cairo_matrix_t m;
  // A pattern matrix leads from the page to the image, the reverse of a drawing matrix. The
  // translation added next is applied first: for an 8-pixel image on columns 100 to 180, column
  // 110 gives (110 - 100) * 8 / 80 = pixel 1. dst must not be empty, which both callers check.
  cairo_matrix_init_scale(&m, double(width) / (dst.right - dst.left), double(height) / (dst.bottom - dst.top));
  cairo_matrix_translate(&m, -dst.left, -dst.top);
  cairo_pattern_set_matrix(p, &m);
  return p;
}

// Draws with the context that PdfPrinter creates and destroys; this class only borrows it.
// StartPage sets up the matrix in dots, and the offset set here comes on top of it.
class CairoDevice : public PageDevice {
 public:
  cairo_t* cr = nullptr;
  // The viewport offset already contained in the context's matrix, in dots.
  double dx = 0, dy = 0;

  bool CanStretchBitmaps() const override { return true; }
  // The offset given is absolute while cairo_translate adds to the matrix, so only the difference
  // is applied. Going from -150 back to 0 moves by +150.
  void SetViewportOffset(std::int32_t x, std::int32_t y) override {
    cairo_translate(cr, x - dx, y - dy);
    dx = x;
    dy = y;
  }
  void SetClipRect(const DeviceRect& r) override {
    // cairo_clip intersects with the clip in force, so without the reset each new rectangle could
    // only narrow the last one.
    cairo_reset_clip(cr);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
  }
  void Polyline(const DevicePoint* points, int count, std::int32_t width, DeviceColor color) override {
    if (count < 2) return;
    // Odd widths are centred on the middle of a dot. A one-dot line at x 10 runs along 10.5 and
    // covers 10 to 11; a two-dot line runs along 10 and covers 9 to 11. Without the shift, odd
    // widths would half cover the dots on both sides.
    const double half = (width % 2) ? 0.5 : 0.0;
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x + half, points[0].y + half);
    for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + half, points[i].y + half);
    // An outline that returns to its first point, such as the five points RectShape sends, is
    // closed so that its last corner gets a mitre join like the others.
    const bool closed = points[0].x == points[count - 1].x && points[0].y == points[count - 1].y;
    if (closed) cairo_close_path(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Square caps lengthen an open line by half its width at both ends, so the end dots are
    // covered too.
    cairo_set_line_cap(cr, closed ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE);
    SetColor(cr, color);
    cairo_stroke(cr);
  }
  void FrameEllipse(const DeviceRect& r, std::int32_t width, DeviceColor color) override {
    cairo_new_path(cr);
    // Drawn in by half a dot on each side, so a one-dot pen stays within r: for 0 to 100 the path
    // runs from 0.5 to 99.5. A box one dot wide or less leaves no path and nothing is drawn.
    EllipsePath(cr, r.left + 0.5, r.top + 0.5, r.right - 0.5, r.bottom - 0.5);
    cairo_set_line_width(cr, width);
    SetColor(cr, color);
    cairo_stroke(cr);
  }
  void FrameRoundRect(const DeviceRect& r, std::int32_t ovalWidth, std::int32_t ovalHeight, std::int32_t width,
                      DeviceColor color) override {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);  // on dot centres, as the lines are
    RoundRectPath(cr, r, ovalWidth, ovalHeight);
    // The points took the half-dot shift as they were added, so the matrix can go back before the
    // stroke.
    cairo_restore(cr);
    cairo_set_line_width(cr, width);
    SetColor(cr, color);
    cairo_stroke(cr);
  }
  void FillShape(const DeviceShape& shape, DeviceColor color) override {
    cairo_new_path(cr);
    ShapePath(cr, shape);
    // Where a polygon crosses itself, areas enclosed twice stay unpainted.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, color);
    cairo_fill(cr);
  }
  void InvertShape(const DeviceShape& shape) override {
    cairo_new_path(cr);
    ShapePath(cr, shape);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_save(cr);
    // Difference with white gives 1 minus the colour already painted, so 0.2 becomes 0.8. The save
    // and restore around it keep the operator from reaching later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The return value is the advance cairo measured, rounded to whole dots; Walk::Text adds it to
  // its text position. Of the face bits, 0x01 selects bold, 0x02 italic and 0x04 the underline
  // drawn here by hand.
  std::int32_t DrawFontText(DevicePoint at, const UInt8* bytes, int count, const DeviceFont& font,
                            DeviceColor color) override {
    const std::string text = MacRomanToUtf8(bytes, count);
    cairo_select_font_face(cr, font.family && *font.family ? font.family : "sans-serif",
                           (font.face & 0x02) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           (font.face & 0x01) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    // A font size of zero would give cairo a matrix it cannot invert, so the height is at least 1.
    cairo_set_font_size(cr, font.pixelHeight > 0 ? font.pixelHeight : 1);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_new_path(cr);
    cairo_move_to(cr, at.x, at.y);
    SetColor(cr, color);
    cairo_show_text(cr, text.c_str());
    if (font.face & 0x04) {  // underline, a pen's width below the baseline
      // A sixteenth of the height but at least one dot: 50 dots give 3.125.
      const double thick = font.pixelHeight / 16.0 > 1 ? font.pixelHeight / 16.0 : 1;
      cairo_rectangle(cr, at.x, at.y + thick, ext.x_advance, thick);
      cairo_fill(cr);
    }
    return std::int32_t(std::lround(ext.x_advance));
  }
  // Turns each bit into a full or empty alpha value and paints the colour through it, so clear
  // bits leave the page as it was.
  void StretchMask(const DeviceImage& mask, const DeviceRect& dst, DeviceColor color) override {
    if (mask.width <= 0 || mask.height <= 0 || dst.right <= dst.left || dst.bottom <= dst.top) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width, mask.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return;
    }
    // cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards;
    // otherwise it may work from stale contents.
    cairo_surface_flush(s);
    UInt8* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // The stride is cairo's own and may exceed the width. The highest bit is the leftmost pixel: x
    // 10 is bit 0x20 of byte 1.
    for (int y = 0; y < mask.height; ++y)
      for (int x = 0; x < mask.width; ++x)
        data[y * stride + x] =
            (mask.rows[std::size_t(y) * std::size_t(mask.rowBytes) + std::size_t(x / 8)] & (0x80 >> (x % 8))) ? 255 : 0;
    cairo_surface_mark_dirty(s);
    cairo_pattern_t* p = BlockPattern(s, dst, mask.width, mask.height);
    SetColor(cr, color);
    // Outside its image the pattern is transparent, so nothing is painted beyond dst although
    // cairo_mask covers the whole clip.
    cairo_mask(cr, p);
    cairo_pattern_destroy(p);
    cairo_surface_destroy(s);
  }
  bool StretchImage(const DeviceImage& image, const DeviceRect& dst) override {
    if (image.width <= 0 || image.height <= 0 || dst.right <= dst.left || dst.bottom <= dst.top) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return false;
    }
    cairo_surface_flush(s);
    UInt8* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height; ++y) {
      // An RGB24 pixel is a 32-bit word in the machine's byte order with red in bits 16 to 23, so
      // it is written as a word: 255, 128, 0 becomes 0xFF8000.
      auto* out = reinterpret_cast<std::uint32_t*>(data + y * stride);
      const UInt8* row = image.rows + std::size_t(y) * std::size_t(image.rowBytes);
      for (int x = 0; x < image.width; ++x) {
        if (image.monochrome) {
          // Clear bits become white instead of being left out, since an image replaces what lies
          // under it.
          out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0x000000u : 0xFFFFFFu;
        } else {
          const UInt8* p = row + 3 * x;
          out[x] = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
      }
    }
    cairo_surface_mark_dirty(s);
    cairo_pattern_t* p = BlockPattern(s, dst, image.width, image.height);
    // Keeps the image pattern from staying behind as the context's source.
    cairo_save(cr);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
    cairo_surface_destroy(s);
    // A cairo context keeps its first error, so this is also false when an earlier call on the
    // same document failed.
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  }
};

}  // namespace

// A non-null surface means that a document is open, and device.cr then belongs to that surface.
// pageOpen is true from StartPage to EndPage.
struct PdfPrinter::State {
  cairo_surface_t* surface = nullptr;
  CairoDevice device;
  Paper paper;
  bool pageOpen = false;
};

PdfPrinter::PdfPrinter() : state_(std::make_unique<State>()) {}

// Finishes a file still open, but the result is lost; a caller who needs it must call Close
// itself.
PdfPrinter::~PdfPrinter() { Close(); }

bool PdfPrinter::Open(const std::string& path, const Paper& paper) {
  // Comes before error_ is cleared, so a failure while finishing the previous file is not reported
  // against the new one.
  Close();
  error_.clear();
  state_->paper = paper;
  if (paper.resolution <= 0 || paper.widthPoints <= 0 || paper.heightPoints <= 0) {
    error_ = "the paper has no size";
    return false;
  }
  cairo_surface_t* s = cairo_pdf_surface_create(path.c_str(), paper.widthPoints, paper.heightPoints);
  // cairo reports failure through an error surface and not through null, and that surface is
  // destroyed like any other. state_->surface stays null, so StartPage then refuses.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    error_ = "cannot write " + path + ": " + cairo_status_to_string(cairo_surface_status(s));
    cairo_surface_destroy(s);
    return false;
  }
  state_->surface = s;
  state_->device.cr = cairo_create(s);
  return true;
}

bool PdfPrinter::StartPage() {
  State& st = *state_;
  if (!st.surface || st.pageOpen) return false;
  cairo_t* cr = st.device.cr;
  // One context serves all pages, so the previous page's matrix and clip are removed first.
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  cairo_translate(cr, st.paper.pageLeft, st.paper.pageTop);
  // Scaling after the move keeps pageLeft and pageTop in points. At 300 dots per inch the factor
  // is 0.24, so dot 300 lands 72 points from the page area's edge.
  cairo_scale(cr, 72.0 / st.paper.resolution, 72.0 / st.paper.resolution);
  // The new matrix holds no offset. With an old value here, the next SetViewportOffset would take
  // away a shift that is no longer there.
  st.device.dx = st.device.dy = 0;
  st.pageOpen = true;
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool PdfPrinter::EndPage() {
  State& st = *state_;
  if (!st.surface || !st.pageOpen) return false;
  // Cleared before the page is shown, so Close does not end the same page again after a failure.
  st.pageOpen = false;
  cairo_show_page(st.device.cr);
  return cairo_status(st.device.cr) == CAIRO_STATUS_SUCCESS;
}

// Ends an open page, then finishes the file. The context's status has to be read before the
// context is destroyed, and the surface's after cairo_surface_finish, which does the last writing.
// With no document open the result is false.
bool PdfPrinter::Close() {
  State& st = *state_;
  if (!st.surface) return false;
  if (st.pageOpen) EndPage();
  bool ok = cairo_status(st.device.cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(st.device.cr);
  st.device.cr = nullptr;
  cairo_surface_finish(st.surface);
  ok = ok && cairo_surface_status(st.surface) == CAIRO_STATUS_SUCCESS;
  if (!ok && error_.empty()) error_ = cairo_status_to_string(cairo_surface_status(st.surface));
  cairo_surface_destroy(st.surface);
  st.surface = nullptr;
  return ok;
}

// The device lives as long as the printer, but it has a context to draw with only between a
// successful Open and Close.
PageDevice& PdfPrinter::device() { return state_->device; }
