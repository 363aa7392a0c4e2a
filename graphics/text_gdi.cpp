/*
 * Measures and draws text in Windows fonts through the host's font service, after converting the
 * bytes to code page 1252. Measuring, metrics and drawing each begin with SelectGDIFont, which
 * keeps the last font description in selectedGDIFont and rebuilds it when the port's size, font,
 * face or foreground changes. Drawing layers shadow, outline and text in an 8-bit image, passes
 * that to DrawTextPixels and then moves the pen. The printer resolution scales heights and style
 * extras, so changing it also drops the kept description.
 */
#include "graphics/text_gdi.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/drawing_bracket.h"
#include "graphics/font_charset.h"
#include "graphics/font_numbers.h"
#include "graphics/grafport.h"
#include "graphics/palette.h"
#include "graphics/text_pixels.h"

SelectedGDIFont selectedGDIFont{};

namespace {

// 0 means screen mode, in which ToDevice returns values unchanged.
SInt16 printerPixelsPerInch = 0;

// Scales from 72 units per inch; adding 36 rounds positive values to nearest. At 300 pixels per
// inch, 12 gives (3600 + 36) / 72 = 50. The product is taken in 64 bits so that it cannot
// overflow.
SInt32 ToDevice(SInt32 value) {
  return printerPixelsPerInch > 0 ? SInt32((std::int64_t(value) * printerPixelsPerInch + 36) / 72) : value;
}

// Toolbox bytes to code page 1252 for the font service.
std::vector<char> ToWindows(const char* text, SInt16 count) {
  // The extra zero byte ends the text and keeps the buffer non-empty even for a count of 0.
  std::vector<char> out(std::size_t(count > 0 ? count : 0) + 1, 0);
  // The cast to UInt8 matters for bytes from 0x80 up, which a signed char would turn into negative
  // indexes.
  for (SInt16 i = 0; i < count; ++i) out[std::size_t(i)] = char(macRomanToCp1252[UInt8(text[i])]);
  return out;
}

}  // namespace

void SetTextPrinterResolution(SInt16 pixelsPerInch) {
  printerPixelsPerInch = pixelsPerInch > 0 ? pixelsPerInch : 0;
  // The kept height was computed with the old resolution, and SelectGDIFont does not compare
  // resolutions, so it would go on returning it.
  ForgetSelectedGDIFont();
}

void ForgetSelectedGDIFont() { selectedGDIFont.valid = false; }

// The result points into the shared selectedGDIFont, so a later selection overwrites it. Without a
// port it is null.
const HostFontSpec* SelectGDIFont() {
  if (!thePort) return nullptr;
  // A text size of 0 stands for 12 points, here and in the drawing and style code.
  const SInt16 size = thePort->txSize == 0 ? 12 : thePort->txSize;
  const UInt16 number = MapFontNumber(thePort->txFont);
  SelectedGDIFont& s = selectedGDIFont;
  if (s.valid && s.size == size && s.fontNumber == number && s.face == thePort->txFace &&
      s.fgIndex == thePort->fgIndex) {
    return &s.spec;
  }
  s.valid = true;
  s.size = size;
  s.fontNumber = number;
  s.face = thePort->txFace;
  s.fgIndex = thePort->fgIndex;
  SInt16 familyClass;
  if (const FontFamilyEntry* f = FindFontFamily(number)) {
    familyClass = f->familyClass;
    std::memcpy(s.faceName, f->faceName, sizeof s.faceName);
  } else {
    // For a number missing from the family table, the class comes from the number itself and the
    // face name stays empty.
    familyClass = FamilyClassOfNumber(number);
    s.faceName[0] = 0;
  }
  s.spec.faceName = s.faceName;
  // Negative by the Windows convention, in which such a height means character height rather than
  // cell height.
  s.spec.height = SInt16(-ToDevice(size));
  // Bold, italic and underline are left to the font service; the other styles are worked out in
  // StyleExtraGDI and DrawTextGDI.
  s.spec.bold = (s.face & bold) != 0;
  s.spec.italic = (s.face & italic) != 0;
  s.spec.underline = (s.face & underline) != 0;
  s.spec.pitchAndFamily = UInt8(familyClass << 4);
  return &s.spec;
}

SInt16 StyleExtraGDI(const char* text, SInt16 count, SInt16* extraHeight) {
  const SInt16 size = thePort->txSize == 0 ? 12 : thePort->txSize;
  // The style step grows with the size but is at least 1: size 12 gives 20 / 16 = 1, size 24 gives
  // 32 / 16 = 2. It is added once for the whole text, not for each character.
  const int k = (size + 8) / 16 > 1 ? (size + 8) / 16 : 1;
  const UInt8 face = thePort->txFace;
  int width = 0, height = 0;
  if (face & shadow) width += k, height += k;
  if (face & condense) width -= k;
  if (face & extend) width += k;
  width = ToDevice(width);
  height = ToDevice(height);
  int spaces = 0;
  for (SInt16 i = 0; i < count; ++i) spaces += text[i] == ' ';
  // Only the whole part of spExtra counts here: at 1.5, three spaces add 3.
  width += ToDevice(SInt32(spaces) * (thePort->spExtra >> 16));
  if (extraHeight) *extraHeight = SInt16(height);
  return SInt16(width);
}

SInt16 TextWidthGDI(const char* text, SInt16 count) {
  const HostFontSpec* spec = SelectGDIFont();
  SInt16 width = 0, height = 0;
  if (spec && TheFontService().textExtent != nullptr) {
    const std::vector<char> w = ToWindows(text, count);
    // If the service cannot measure, the width falls back to the style and space extras alone.
    if (!TheFontService().textExtent(spec, w.data(), count, &width, &height)) width = 0;
  }
  return SInt16(width + StyleExtraGDI(text, count, nullptr));
}

bool FontInfoGDI(FontInfo* info) {
  const HostFontSpec* spec = SelectGDIFont();
  HostFontMetrics m{};
  // On failure info is left untouched.
  if (!spec || TheFontService().fontMetrics == nullptr || !TheFontService().fontMetrics(spec, &m)) return false;
  info->ascent = m.ascent;
  info->descent = m.descent;
  info->widMax = m.maxWidth;
  info->leading = m.leading;
  return true;
}

void DrawTextGDI(const char* text, SInt16 count) {
  const HostFontSpec* spec = SelectGDIFont();
  if (!spec) return;
  const std::vector<char> w = ToWindows(text, count);
  SInt16 width = 0, height = 0;
  if (TheFontService().textExtent != nullptr && !TheFontService().textExtent(spec, w.data(), count, &width, &height))
    width = height = 0;
  SInt16 extraHeight = 0;
  const SInt16 advance = SInt16(width + StyleExtraGDI(text, count, &extraHeight));
  HostFontMetrics m{};
  // With a hidden pen or no usable metrics the drawing is skipped, yet the pen still advances at
  // the end.
  if (thePort->pnVis >= 0 && TheFontService().drawText != nullptr && TheFontService().fontMetrics != nullptr &&
      TheFontService().fontMetrics(spec, &m)) {
    const UInt8 face = thePort->txFace;
    const int size = thePort->txSize == 0 ? 12 : thePort->txSize;
    const int k = (face & (shadow | outline)) ? ((size + 8) / 16 > 1 ? (size + 8) / 16 : 1) : 0;
    // Room for slanted glyphs reaching past the advance, and for the outline and shadow copies.
    const int imageWidth = advance + m.ascent / 2 + 2 + 2 * k + 2;
    const int imageHeight = height + extraHeight + 2 * k + 2;
    // Outline copies reach one pixel up and left of the text, so the text starts one pixel into
    // the image.
    const int pad = (face & outline) ? 1 : 0;
    if (imageWidth > 0 && imageHeight > 0 && SInt32(imageWidth) * imageHeight <= kMostTextPixels) {
      std::vector<UInt8> image(std::size_t(imageWidth) * std::size_t(imageHeight), kTransparentIndex);
      HostPixelBuffer buffer;
      buffer.bits = image.data();
      buffer.stride = imageWidth;
      buffer.width = SInt16(imageWidth);
      buffer.height = SInt16(imageHeight);
      const UInt8 fg = UInt8(thePort->fgIndex);
      const UInt8 bk = UInt8(thePort->bkIndex);
      const bool hollow = (face & (outline | shadow)) != 0;
      if (face & shadow) {
        // The shadow is the text repeated down the diagonal: for size 12, k is 1 and the copies
        // sit 1 and 2 pixels off.
        for (int d = 1; d <= k + 1; ++d)
          TheFontService().drawText(spec, w.data(), count, &buffer, SInt16(pad + d), SInt16(pad + d), fg);
      }
      // The order makes the hollow look: eight copies around the text in the foreground, then the
      // text itself in the background colour on top, leaving a rim. Drawn earlier, the centre
      // would be covered.
      if (hollow) {
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy)
              TheFontService().drawText(spec, w.data(), count, &buffer, SInt16(pad + dx), SInt16(pad + dy), fg);
      }
      TheFontService().drawText(spec, w.data(), count, &buffer, SInt16(pad), SInt16(pad), hollow ? bk : fg);
      // The image's top is the top of the text, so it goes the ascent above the pen's baseline,
      // less the padding.
      DrawTextPixels(image.data(), imageWidth, imageHeight, thePort->pnLoc.h - pad, thePort->pnLoc.v - m.ascent - pad);
    }
  }
  thePort->pnLoc.h = SInt16(thePort->pnLoc.h + advance);
}
