/*
 * Checks a 'FONT' resource held in memory and finds glyphs in it. DecodeFontStrike copies the
 * header words, proves that the tables fit, and points the record into the caller's data, so that
 * data must stay in place while the record is used. FindStrikeGlyph relies on those checks and
 * must be given a successfully decoded strike.
 */
#include "graphics/font_strike.h"

#include <cstdint>
#include <cstring>

#include "memory_resources/byte_reader.h"

// The resource handle is zeroed, not released, so releasing it is up to the caller. Font and size
// become -1 because 0 could pass for a real request.
void ForgetStrike(FontStrike* strike) {
  std::memset(strike, 0, sizeof *strike);
  strike->requestedFont = -1;
  strike->requestedSize = -1;
}

FontDecodeResult DecodeFontStrike(UInt8* data, Size size, FontStrike* s) {
  if (data == nullptr || size < kFontHeaderBytes) return FontDecodeResult::tooShort;
  ByteReader header(data, size);
  SInt16 words[13];
  for (SInt16& word : words) word = header.S16();
  const bool converted = (UInt16(words[0]) & kFontConvertedMark) != 0;
  s->fontType = SInt16(UInt16(words[0]) & 0x7FFF);
  s->firstChar = words[1];
  s->lastChar = words[2];
  s->widMax = words[3];
  s->kernMax = words[4];
  s->nDescent = words[5];
  s->fRectWidth = words[6];
  s->fRectHeight = words[7];
  s->owTLoc = words[8];
  s->ascent = words[9];
  s->descent = words[10];
  s->leading = words[11];
  s->rowWords = words[12];

  if (s->firstChar < 0 || s->lastChar > 255 || s->firstChar > s->lastChar) return FontDecodeResult::badRange;
  if (s->rowWords < 0 || s->fRectHeight < 0) return FontDecodeResult::badImage;
  const std::int64_t imageBytes = std::int64_t(s->rowWords) * 2 * s->fRectHeight;
  // One entry per character, one for the missing glyph and a closing one. Characters 32 to 126
  // give 97; with 10 words a row and 8 rows, owStart is 26 + 160 + 194 = 380, so owTLoc must be
  // (380 - 16) / 2 = 182.
  const std::int64_t entries = std::int64_t(s->lastChar) - s->firstChar + 3;
  const std::int64_t locStart = kFontHeaderBytes + imageBytes;
  const std::int64_t owStart = locStart + entries * 2;
  const std::int64_t end = owStart + entries * 2;
  if (locStart > size) return FontDecodeResult::badImage;
  if (end > size) return FontDecodeResult::badTables;
  // owTLoc counts words from its own field (byte 16) to the offset/width table; large strikes keep
  // its high word in nDescent.
  const std::int64_t owWords = (owStart - 16) / 2;
  const std::int64_t withHigh = (std::int64_t(UInt16(s->nDescent)) << 16) | UInt16(s->owTLoc);
  if (UInt16(s->owTLoc) != UInt16(owWords) || (owWords > 0xFFFF && withHigh != owWords)) {
    return FontDecodeResult::badTables;
  }

  UInt8* loc = data + locStart;
  if (!converted) {
    // The location table is turned to native words in place, once; the mark says it was done.
    ByteReader stored(loc, std::ptrdiff_t(entries * 2));
    for (std::int64_t i = 0; i < entries; ++i) {
      const UInt16 v = stored.U16();
      std::memcpy(loc + 2 * i, &v, 2);
    }
    // Set before the entries are checked: a strike refused below is already converted, and a
    // second decode must not swap it back.
    data[0] |= 0x80;
  }
  const auto* table = reinterpret_cast<const UInt16*>(loc);
  const std::int64_t strikeWidth = std::int64_t(s->rowWords) * 16;
  for (std::int64_t i = 0; i < entries; ++i) {
    if (table[i] > strikeWidth) return FontDecodeResult::badLocations;
    // Equal neighbours are allowed and mean a glyph without columns; a descending pair would make
    // columns negative.
    if (i > 0 && table[i] < table[i - 1]) return FontDecodeResult::badLocations;
  }
  s->bitImage = data + kFontHeaderBytes;
  s->locTable = table;
  s->owTable = data + owStart;
  return FontDecodeResult::ok;
}

bool FindStrikeGlyph(const FontStrike& s, UInt8 ch, StrikeGlyph* out) {
  const int missing = s.lastChar - s.firstChar + 1;
  int index = (ch < s.firstChar || ch > s.lastChar) ? missing : ch - s.firstChar;
  // The offset/width table keeps the resource's byte order; decoding made sure it holds an entry
  // for every character and the missing glyph.
  const ByteReader owTable(s.owTable, std::ptrdiff_t(missing + 2) * 2);
  const auto entry = [&](int at) {
    ByteReader r = owTable.From(std::size_t(at) * 2);
    return r.U16();
  };
  if (entry(index) == 0xFFFF) index = missing;
  const UInt16 ow = entry(index);
  if (ow == 0xFFFF) {
    *out = StrikeGlyph{0, 0, 0, 0};
    return false;
  }
  out->bitStart = s.locTable[index];
  // The closing entry makes index + 1 valid for the missing glyph too.
  out->columns = s.locTable[index + 1] - s.locTable[index];
  // With kernMax -1, an entry of 0x0206 gives origin 1 and width 6.
  out->origin = s.kernMax + (ow >> 8);
  out->width = ow & 0xFF;
  return true;
}
