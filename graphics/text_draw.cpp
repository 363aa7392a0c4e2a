// Bitmap-font text at the pen: each byte's glyph image built (or found in glyphCache), styled and
// copied with transparency; Windows fonts go to the font service.
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/bit_transfer.h"
#include "graphics/drawing_bracket.h"
#include "graphics/fill.h"
#include "graphics/font_slots.h"
#include "graphics/glyph_cache.h"
#include "graphics/glyph_image.h"
#include "graphics/grafport.h"
#include "graphics/palette.h"
#include "graphics/pen.h"
#include "graphics/picture_recorder.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shape_pen.h"
#include "graphics/text.h"
#include "graphics/text_gdi.h"
#include "graphics/text_glyphs.h"
#include "graphics/text_pixels.h"
#include "memory_resources/memory_manager.h"

namespace {

// A scratch image up to this size, for example 50 x 50, is kept between DrawText calls;
// TrimScratch frees a larger one.
constexpr Size kScratchKeptBytes = 2500;

// The scratch image survives from glyph to glyph and grows as needed.
UInt8* scratch = nullptr;
// Bytes allocated at scratch; 0 exactly when scratch is null.
Size scratchSize = 0;
// Horizontal pen position at which the current DrawText began; a carriage return or line feed
// brings the pen back to it.
SInt16 lineStart = 0;

// Growing frees the old block before allocating, so the contents are lost and earlier pointers
// into scratch become invalid. After a failed allocation scratch is null with size 0, and the next
// call tries again.
bool GrowScratch(Size bytes) {
  if (bytes <= scratchSize) return true;
  if (scratch) DisposPtr(reinterpret_cast<Ptr>(scratch));
  scratch = reinterpret_cast<UInt8*>(NewPtr(bytes));
  scratchSize = scratch ? bytes : 0;
  return scratch != nullptr;
}

void TrimScratch() {
  if (scratchSize > kScratchKeptBytes) {
    DisposPtr(reinterpret_cast<Ptr>(scratch));
    scratch = nullptr;
    scratchSize = 0;
  }
}

bool IsWindowsFont() { return MapFontNumber(thePort->txFont) >= kFirstWindowsFont; }

// A LongText opcode holds at most 255 bytes: longer texts are recorded in pieces, each with the
// pen location at which its first byte was drawn.
constexpr int kLongTextMost = 255;

// Entry n of starts belongs to the text from byte n * 255. A text of 600 bytes thus becomes pieces
// of 255, 255 and 90. Each record is the four-byte pen location, a count byte and the characters.
void RecordLongText(const std::vector<Point>& starts, const char* text, SInt16 count) {
  if (!IsRecording()) return;
  for (std::size_t piece = 0; piece < starts.size(); ++piece) {
    const int from = int(piece) * kLongTextMost;
    if (from >= count) break;
    const int n = count - from > kLongTextMost ? kLongTextMost : count - from;
    UInt8 data[4 + 1 + kLongTextMost];
    std::memcpy(data, &starts[piece], 4);
    data[4] = UInt8(n);
    std::memcpy(data + 5, text + from, std::size_t(n));
    RecordOpcode(kOpLongText, data, 5 + n);
  }
}

// The text pen (1 x 1, black, txMode) for the glyphs, the caller's pen back afterwards while the
// pen location stays where the text left it.
class TextPen {
 public:
  // The pen is switched without recording, so the temporary black pen does not end up in an open
  // picture.
  TextPen() {
    GetPenState(&saved_);
    PenState text = saved_;
    text.pnSize = Point{1, 1};
    text.pnMode = thePort->txMode;
    std::memcpy(&text.pnPat, &black, sizeof(Pattern));
    SetPenStateUnrecorded(&text);
  }
  ~TextPen() {
    // Taking over the current location first keeps the restore from moving the pen back to where
    // the text began.
    saved_.pnLoc = thePort->pnLoc;
    SetPenStateUnrecorded(&saved_);
  }
  // A copy would restore the pen a second time when destroyed.
  TextPen(const TextPen&) = delete;
  TextPen& operator=(const TextPen&) = delete;

 private:
  PenState saved_;
};

}  // namespace

void DrawTextPixels(const UInt8* image, int width, int height, int left, int top) {
  // The image is drawn whole or not at all: sizes and positions outside the SInt16 range would
  // wrap in the casts below.
  if (!thePort || !image || width <= 0 || height <= 0 || width > 32767 || height > 32767) return;
  if (left < -32768 || left > 32767 || top < -32768 || top > 32767) return;
  DrawImage(image, SInt16(width), SInt16(height), kTransparentIndex, SInt16(left), SInt16(top));
}

// Leaves the unstyled image in the shared scratch, so out->pixels holds good just until the next
// call that builds or trims. True with null pixels means an empty glyph; false means the image is
// too large or memory ran out.
bool BuildGlyphImage(const FontStrike& strike, UInt8 ch, SInt16 requestedSize, bool useCache, GlyphImage* out) {
  StrikeGlyph glyph;
  FindStrikeGlyph(strike, ch, &glyph);
  int w, h;
  GlyphBox(strike, glyph, requestedSize, &w, &h);
  out->width = w;
  out->height = h;
  out->pixels = nullptr;
  const std::int64_t bytes = std::int64_t(w) * h;
  if (w <= 0 || h <= 0) return true;
  if (bytes > kMostTextPixels || !GrowScratch(Size(bytes))) return false;
  // The key holds font, size and character but neither face nor colour. Cached images must
  // therefore be plain, and DrawGlyph applies colour and style anew at each draw.
  const SInt32 key = GlyphKey(strike.requestedFont, requestedSize, ch);
  const SInt32 now = GlyphTicks();
  if (!useCache || !GlyphCacheLookup(key, scratch, Size(bytes), now)) {
    RenderGlyphImage(strike, glyph, scratch, w, h);
    if (useCache) GlyphCacheInsert(key, scratch, Size(bytes), now);
  }
  if (useCache) GlyphCachePurge(now);
  out->pixels = scratch;
  return true;
}

void DrawGlyph(UInt8 ch) {
  const FontStrike& s = currentStrike;
  const int req = s.requestedSize;
  const int loaded = s.loadedSize;
  GrafPtr port = thePort;
  if (ch == 13 || ch == 10) {
    // Both bytes go to the start of the line and down by ascent + descent + leading in the
    // requested size: 5 + 2 + 1 = 8 in a strike of size 7 becomes 16 at size 14.
    port->pnLoc.h = lineStart;
    port->pnLoc.v = SInt16(port->pnLoc.v + ScaleRounded(s.ascent + s.descent + s.leading, req, loaded));
    return;
  }
  const SInt16 advance = CharWidth(ch);
  // A hidden pen draws nothing but still moves by the full advance, so later text lands in the
  // same place.
  if (port->pnVis < 0) {
    port->pnLoc.h = SInt16(port->pnLoc.h + advance);
    return;
  }
  StrikeGlyph glyph;
  FindStrikeGlyph(s, ch, &glyph);
  const UInt8 face = port->txFace;
  int w, h;
  GlyphBox(s, glyph, req, &w, &h);
  const int ascent = ScaleRounded(s.ascent, req, loaded);
  int left = port->pnLoc.h + ScaleRounded(glyph.origin, req, loaded);
  int top = port->pnLoc.v - ascent;
  // A glyph without columns, such as a blank, has no pixels of its own but still needs its stretch
  // of the underline.
  const bool underlinedBlank = glyph.columns == 0 && (face & underline);
  if (glyph.columns > 0 || underlinedBlank) {
    // A glyph entirely outside the clip is neither built nor drawn (styles reach a few pixels out).
    Rect box{SInt16(top - 2), SInt16(left - 2 - h / 2), SInt16(top + h + 3), SInt16(left + w + h / 2 + 3)};
    // The clip test works relative to the top left of the port's bounds: with bounds.left at -100,
    // a local 5 becomes 105.
    const Rect& b = port->portBits.bounds;
    OffsetRect(&box, SInt16(-b.left), SInt16(-b.top));
    if (effectiveClip && RectInRgn(&box, effectiveClip)) {
      GlyphImage image;
      const int glyphWidth = ScaleRounded(glyph.width, req, loaded);
      if (BuildGlyphImage(s, ch, SInt16(req), true, &image)) {
        UInt8* pixels = image.pixels;
        if (underlinedBlank) {
          // With no glyph pixels, the styling step gets width 0 and the one-pixel kNone as a valid
          // pointer; the underline takes its length from glyphWidth.
          w = 0;
          pixels = nullptr;
        }
        // Ink in the built image is index 0, so a foreground of 0 needs no recolouring. This must
        // come before styling, which receives the foreground index separately.
        if (pixels && port->fgIndex != 0) {
          const UInt8 fg = UInt8(port->fgIndex);
          for (int i = 0; i < w * h; ++i)
            if (pixels[i] == 0) pixels[i] = fg;
        }
        StyledGlyph styled;
        static const UInt8 kNone = kTransparentIndex;
        if (StyleGlyphImage(pixels ? pixels : &kNone, w, h, ascent, glyphWidth, face, UInt8(port->fgIndex),
                            UInt8(port->bkIndex), &styled)) {
          DrawTextPixels(styled.image, styled.width, styled.height, left + styled.dx, top + styled.dy);
          // The styled image belongs to this function once StyleGlyphImage returns true; the plain
          // one stays in scratch.
          DisposPtr(reinterpret_cast<Ptr>(styled.image));
        } else if (pixels) {
          DrawTextPixels(pixels, w, h, left, top);
        }
      }
    }
  }
  // The pen advances even if the glyph was clipped away or could not be built.
  port->pnLoc.h = SInt16(port->pnLoc.h + advance);
}

void DrawText(const char* buf, SInt16 first, SInt16 count) {
  if (!thePort || !buf || count <= 0) return;
  const char* text = buf + first;
  const bool recording = IsRecording();
  std::vector<Point> starts;
  if (IsWindowsFont()) {
    if (recording) {
      for (int from = 0; from < count; from += kLongTextMost) {
        // A Windows font draws the whole text in one call, so where later pieces start has to be
        // measured beforehand, while the pen is still at the beginning. With the pen at 10 and 255
        // bytes measuring 1500, the second piece starts at 1510.
        Point p = thePort->pnLoc;
        p.h = SInt16(p.h + (from ? TextWidthGDI(text, SInt16(from)) : 0));
        starts.push_back(p);
      }
    }
    DrawingScope drawing;
    DrawTextGDI(text, count);
  } else {
    // If the strike cannot be loaded, nothing is drawn or recorded and the pen stays put.
    if (!LoadBitmapFont()) return;
    DrawingScope drawing;
    TextPen pen;
    lineStart = thePort->pnLoc.h;
    for (SInt16 i = 0; i < count; ++i) {
      // Taken before the glyph is drawn, the location already reflects any line breaks earlier in
      // the text.
      if (recording && i % kLongTextMost == 0) starts.push_back(thePort->pnLoc);
      DrawGlyph(UInt8(text[i]));
    }
    TrimScratch();
  }
  RecordLongText(starts, text, count);
}

void DrawChar(UInt8 ch) {
  const char c = char(ch);
  DrawText(&c, 0, 1);
}

void DrawString(const char* s) {
  if (!s) return;
  DrawingScope drawing;
  // DrawText counts in SInt16, so characters past 32767 are left out.
  DrawText(s, 0, SInt16(std::strlen(s) > 32767 ? 32767 : std::strlen(s)));
}

void DrawStringAt(SInt16 h, SInt16 v, const char* s) {
  // The pen moves even when s is null and nothing is drawn.
  MoveTo(h, v);
  DrawString(s);
}
