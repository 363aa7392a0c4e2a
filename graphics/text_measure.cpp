// Widths and metrics of text in the current port's font.
#include "graphics/font_slots.h"
#include "graphics/glyph_image.h"
#include "graphics/grafport.h"
#include "graphics/text.h"
#include "graphics/text_gdi.h"
#include "memory_resources/system_error.h"

namespace {

// The number is compared after MapFontNumber has mapped it, so the raw txFont does not decide by
// itself. It reads thePort without a check: callers must have ruled out a null port first.
bool IsWindowsFont() { return MapFontNumber(thePort->txFont) >= kFirstWindowsFont; }

// The advance of a glyph at the requested size, without styles or spExtra.
int GlyphWidth(UInt8 ch) {
  // Needs a successful LoadBitmapFont before it, since both the glyph and the two sizes come from
  // currentStrike.
  StrikeGlyph g;
  FindStrikeGlyph(currentStrike, ch, &g);
  return ScaleRounded(g.width, currentStrike.requestedSize, currentStrike.loadedSize);
}

}  // namespace

SInt16 CharWidth(UInt8 ch) {
  if (!thePort) return 1;
  if (IsWindowsFont()) {
    const char c = char(ch);
    return TextWidthGDI(&c, 1);
  }
  if (!LoadBitmapFont()) return 1;
  int w = GlyphWidth(ch);
  // spExtra is 16.16 fixed point and a single space takes only its whole part: 0x00018000 adds 1.
  // The mask keeps the index within the 128 entries of styleExtraWidth.
  w += ch == ' ' ? (thePort->spExtra >> 16) : styleExtraWidth[thePort->txFace & 0x7F];
  return SInt16(UInt8(w));
}

SInt16 TextWidth(const char* buf, SInt16 first, SInt16 count) {
  if (count == 0) return 0;
  // A count of zero is ordinary and measures 0 silently; a negative one is reported first.
  if (count < 0) {
    orva_erreur_systeme("?TextWidth: taille ill\xE9gale !");
    return 0;
  }
  if (!thePort || !buf) return 0;
  const char* text = buf + first;
  if (IsWindowsFont()) return TextWidthGDI(text, count);
  if (!LoadBitmapFont()) return 1;
  // The shift rounds down and the fraction is taken unsigned, so negative extras work too: -0.5
  // splits into -1 and 0x8000, and two such spaces come to -2 plus one carry, that is -1.
  const int spaceExtra = thePort->spExtra >> 16;
  const UInt16 spaceFraction = UInt16(thePort->spExtra & 0xFFFF);
  const int styleExtra = styleExtraWidth[thePort->txFace & 0x7F];  // NOLINT(bugprone-signed-char-misuse): signed widths
  int width = 0, widest = 0;
  UInt16 fractions = 0;
  for (SInt16 i = 0; i < count; ++i) {
    const UInt8 ch = UInt8(text[i]);
    // A line feed has no width and does not end the line, so CR LF counts as one break.
    if (ch == 10) continue;
    if (ch == 13) {
      // The widest line counts; each line is measured on its own.
      if (width > widest) widest = width;
      width = 0;
      fractions = 0;
      continue;
    }
    if (ch == ' ') {
      width += GlyphWidth(ch) + spaceExtra;
      const UInt16 sum = UInt16(fractions + spaceFraction);
      // The 16-bit sum wraps when the fractions reach a whole pixel, and a sum below the old value
      // shows it: 0x8000 + 0x8000 gives 0, so one pixel is carried.
      if (sum < fractions) ++width;
      fractions = sum;
    } else {
      width += GlyphWidth(ch) + styleExtra;
    }
  }
  // The last line has no carriage return to compare it with the widest, so that happens here.
  return SInt16(width > widest ? width : widest);
}

SInt16 StringWidth(const char* s) {
  if (!s) return 0;
  // The scan stops at 32767 characters, the largest count an SInt16 holds; a longer one would turn
  // negative in the call below.
  std::size_t n = 0;
  while (s[n] && n < 32767) ++n;
  return TextWidth(s, 0, SInt16(n));
}

void GetFontInfo(FontInfo* info) {
  if (!info || !thePort) return;
  *info = FontInfo{0, 0, 0, 0};
  if (IsWindowsFont()) {
    FontInfoGDI(info);
    return;
  }
  if (!LoadBitmapFont()) {
    orva_erreur_systeme("GetFontInfo: erreur de fonte.");
    return;
  }
  const FontStrike& s = currentStrike;
  const int req = s.requestedSize, loaded = s.loadedSize;
  const UInt8 face = thePort->txFace;
  info->ascent = SInt16(ScaleRounded(s.ascent, req, loaded));
  info->descent = SInt16(ScaleRounded(s.descent, req, loaded));
  info->widMax = SInt16(ScaleRounded(s.widMax + styleExtraWidth[face & 0x7F], req, loaded));
  info->leading = SInt16(ScaleRounded(s.leading, req, loaded));
  // These are added after scaling, so they are whole output pixels at any size; shadow and outline
  // together add 3.
  if (face & shadow) info->descent = SInt16(info->descent + 2);
  if (face & outline) info->descent = SInt16(info->descent + 1);
}
