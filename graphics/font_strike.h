// A decoded 'FONT' resource: its header words and where its bit image, location table and
// offset/width table lie inside the (locked) resource data. Decoding checks every count and
// offset against the resource's size, so a damaged font is refused instead of read past its end.
#pragma once

#include "graphics/quickdraw_types.h"

constexpr int kFontHeaderBytes = 26;           // the 13 header words
constexpr UInt16 kFontConvertedMark = 0x8000;  // bit 15 of the first word: location table is native

struct FontStrike {
  SInt16 fontType;  // with the conversion mark cleared
  SInt16 firstChar;
  SInt16 lastChar;
  SInt16 widMax;
  SInt16 kernMax;
  SInt16 nDescent;
  SInt16 fRectWidth;
  SInt16 fRectHeight;
  SInt16 owTLoc;
  SInt16 ascent;
  SInt16 descent;
  SInt16 leading;
  SInt16 rowWords;
  SInt16 resourceId;     // the 'FONT' identifier that was loaded
  SInt16 loadedSize;     // resourceId & 0x7F
  SInt16 requestedFont;  // -1: the record holds no font
  SInt16 requestedSize;
  const UInt8* bitImage;   // rowWords * 2 bytes a row, fRectHeight rows
  const UInt16* locTable;  // native order, lastChar - firstChar + 3 entries
  const UInt8* owTable;    // big-endian: offset byte, width byte; 0xFFFF = no glyph
  Handle resource;
};

void ForgetStrike(FontStrike* strike);

enum class FontDecodeResult {
  ok,
  tooShort,      // smaller than the header
  badRange,      // firstChar > lastChar, or outside 0..255
  badImage,      // negative rowWords or fRectHeight, or a bit image past the end
  badTables,     // location or offset/width table past the end, or owTLoc pointing elsewhere
  badLocations,  // location entries not ascending or beyond the strike's width
};

// Decodes data (size bytes, the resource's data). Converts the location table to native order in
// place the first time (and marks the resource); header checks come first, so nothing is written
// into a resource too small for its own tables. strike's resource, request and id fields are left
// to the caller.
FontDecodeResult DecodeFontStrike(UInt8* data, Size size, FontStrike* strike);

// One glyph of a strike: the missing glyph stands in for codes outside the range or without an
// entry. False when not even the missing glyph exists (no image, width 0).
struct StrikeGlyph {
  int bitStart;  // first column in the strike
  int columns;   // image width in the strike
  int origin;    // kernMax + offset: image left relative to the pen
  int width;     // advance at the loaded size
};
bool FindStrikeGlyph(const FontStrike& strike, UInt8 ch, StrikeGlyph* out);

// 1 when column x of row y of the strike's bit image is set.
inline int StrikeBit(const FontStrike& s, int x, int y) {
  const UInt8* row = s.bitImage + y * (s.rowWords * 2);
  return (row[x >> 3] >> (7 - (x & 7))) & 1;
}
