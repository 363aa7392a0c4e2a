// Decoding 'FONT' data: every count and offset checked against the resource's size, the location
// table converted once, and the glyph lookup with its missing glyph.
#include "graphics/tests/font_test_support.h"

#include <cstring>
#include <functional>

using namespace font_test;

namespace {

// Stores the low 16 bits of value big-endian at byte offset at, the order that MakeStrike writes.
// Both bytes must already exist, as the vector is not grown. 0xFFFF therefore stands for -1 in a
// signed field.
void SetWord(std::vector<UInt8>& v, int at, int value) {
  v[std::size_t(at)] = UInt8(value >> 8);
  v[std::size_t(at) + 1] = UInt8(value);
}

// Each case damages one property of a strike that otherwise decodes, and names the check that must
// refuse it. The offsets are bytes in the 26-byte header: 2 firstChar, 4 lastChar, 14 height, 16
// owTLoc, 24 rowWords.
TEST(FontStrike, DamagedStrikesAreRefused) {
  const std::vector<UInt8> good = MakeStrike(SmallStrike());
  struct Case {
    const char* what;
    std::function<void(std::vector<UInt8>&)> damage;
    FontDecodeResult result;
  } cases[] = {
      {"header cut", [](std::vector<UInt8>& v) { v.resize(25); }, FontDecodeResult::tooShort},
      {"firstChar > lastChar",
       [](std::vector<UInt8>& v) {
         SetWord(v, 2, 10);
         SetWord(v, 4, 9);
       },
       FontDecodeResult::badRange},
      {"lastChar above 255", [](std::vector<UInt8>& v) { SetWord(v, 4, 256); }, FontDecodeResult::badRange},
      {"negative rowWords", [](std::vector<UInt8>& v) { SetWord(v, 24, 0xFFFF); }, FontDecodeResult::badImage},
      {"image past the end", [](std::vector<UInt8>& v) { SetWord(v, 14, 0x4000); }, FontDecodeResult::badImage},
      {"tables past the end", [](std::vector<UInt8>& v) { v.resize(v.size() - 1); }, FontDecodeResult::badTables},
      {"owTLoc elsewhere", [](std::vector<UInt8>& v) { SetWord(v, 16, (v[16] << 8 | v[17]) + 1); },
       FontDecodeResult::badTables},
      {"rowWords too large for the size", [](std::vector<UInt8>& v) { SetWord(v, 24, (v[24] << 8 | v[25]) + 1); },
       FontDecodeResult::badTables},
      {"location beyond the strike",
       [](std::vector<UInt8>& v) {
         const int rowWords = v[24] << 8 | v[25];
         const int height = v[14] << 8 | v[15];
         // The location table follows the header and the image, so it starts at 26 + 2 * 2 * 7 =
         // 54 for this strike. Its second entry becomes 33, one more than the 32 columns that two
         // row words hold.
         SetWord(v, 26 + rowWords * 2 * height + 2, rowWords * 16 + 1);
       },
       FontDecodeResult::badLocations},
      {"locations descending",
       [](std::vector<UInt8>& v) {
         const int rowWords = v[24] << 8 | v[25];
         const int height = v[14] << 8 | v[15];
         // Entry 3 becomes 20 and entry 4 becomes 0. Both lie within the 32 columns, so only their
         // order is wrong.
         SetWord(v, 26 + rowWords * 2 * height + 4 * 2, 0);
         SetWord(v, 26 + rowWords * 2 * height + 3 * 2, 20);
       },
       FontDecodeResult::badLocations},
  };
  for (const Case& k : cases) {
    // A fresh copy for each case, because damage would add up and decoding itself writes to the
    // buffer.
    std::vector<UInt8> v = good;
    k.damage(v);
    FontStrike s;
    EXPECT_EQ(DecodeFontStrike(v.data(), Size(v.size()), &s), k.result) << k.what;
  }
  // The undamaged strike must decode, otherwise the refusals above could have a cause other than
  // the damage.
  std::vector<UInt8> v = good;
  FontStrike s;
  EXPECT_EQ(DecodeFontStrike(v.data(), Size(v.size()), &s), FontDecodeResult::ok);
}

TEST(FontStrike, TheLocationTableIsConvertedOnceAndMarked) {
  std::vector<UInt8> v = MakeStrike(SmallStrike());
  FontStrike first, second;
  ASSERT_EQ(DecodeFontStrike(v.data(), Size(v.size()), &first), FontDecodeResult::ok);
  // The top bit of the first byte marks the table as converted. It stays in the buffer but is left
  // out of fontType, which reads 0x1000 after both decodes.
  EXPECT_EQ(v[0] & 0x80, 0x80);
  EXPECT_EQ(first.fontType, 0x1000);
  // Copied out so that a second conversion of the same buffer could not change the expected values
  // too. The count is 103 - 32 + 3 = 74: 72 codes, the missing glyph and the closing location.
  std::vector<UInt16> table(first.locTable, first.locTable + (first.lastChar - first.firstChar + 3));
  ASSERT_EQ(DecodeFontStrike(v.data(), Size(v.size()), &second), FontDecodeResult::ok);
  EXPECT_EQ(second.fontType, 0x1000);
  EXPECT_EQ(std::vector<UInt16>(second.locTable, second.locTable + table.size()), table);
}

TEST(FontStrike, CodesWithoutAGlyphUseTheMissingGlyph) {
  std::vector<UInt8> v = MakeStrike(SmallStrike());
  FontStrike s;
  ASSERT_EQ(DecodeFontStrike(v.data(), Size(v.size()), &s), FontDecodeResult::ok);
  StrikeGlyph missing, outside, noEntry, a;
  ASSERT_TRUE(FindStrikeGlyph(s, 'A', &a));
  EXPECT_EQ(a.columns, 3);
  EXPECT_EQ(a.width, 4);
  FindStrikeGlyph(s, 'h', &outside);  // above lastChar
  FindStrikeGlyph(s, 'C', &noEntry);  // in range, no entry
  // 0x8E is far above lastChar, while 'h' is just one past it. Both must give the same image as
  // 'C', whose offset/width entry is 0xFFFF.
  FindStrikeGlyph(s, 0x8E, &missing);
  EXPECT_EQ(outside.bitStart, noEntry.bitStart);
  EXPECT_EQ(outside.bitStart, missing.bitStart);
  EXPECT_EQ(outside.columns, 3);
  StrikeGlyph blank;
  // '_' has an entry with advance 4 but two equal locations, so it is found as a glyph without ink
  // and is not replaced by the missing glyph.
  ASSERT_TRUE(FindStrikeGlyph(s, '_', &blank));
  EXPECT_EQ(blank.columns, 0);
  EXPECT_EQ(blank.width, 4);
}

}  // namespace
