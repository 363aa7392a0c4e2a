// Checking region bytes from outside before use.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/region.h"
#include "graphics/tests/region_pictures.h"

namespace {

// Checks the raw-byte side of regions: orva_verifie_region judges a block of bytes and
// orva_charge_region turns one into a region. The tests write regions as 16-bit words, Bytes
// serialises them in either byte order, and the result goes in with its length and a flag for that
// order. A table covers accepted and refused layouts, regions built by the library go through the
// same check, and loading is judged by the words and box the region ends up with.
std::vector<UInt8> Bytes(const std::vector<SInt16>& words, bool bigEndian) {
  std::vector<UInt8> out;
  for (SInt16 w : words) {
    const UInt16 u = UInt16(w);
    if (bigEndian) {
      out.push_back(UInt8(u >> 8));
      out.push_back(UInt8(u));
    } else {
      out.push_back(UInt8(u));
      out.push_back(UInt8(u >> 8));
    }
  }
  return out;
}

}  // namespace

TEST(RegionValidate, AcceptsWellFormedAndRefusesBrokenData) {
  struct Case {
    const char* name;
    std::vector<SInt16> words;
    bool ok;
  };
  // Words are the size in bytes, the box as top, left, bottom, right, then records of a row and
  // its points, each closed by 32767, with one more 32767 at the end. In the broken record cases
  // the size matches the words, so a single rule fails: "no final mark" is 9 words and says 18.
  const Case cases[] = {
      {"rectangle", {10, 0, 0, 5, 5}, true},
      {"empty", {10, 0, 0, 0, 0}, true},
      {"ring", {44, 0, 0, 10, 10, 0, 0, 10, 32767, 2, 2, 8, 32767, 8, 2, 8, 32767, 10, 0, 10, 32767, 32767}, true},
      {"no records", {12, 0, 0, 0, 0, 32767}, true},
      {"record without points", {24, 0, 0, 5, 5, 0, 0, 5, 32767, 3, 32767, 32767}, true},
      {"size below the header", {8, 0, 0, 5}, false},
      {"odd size", {11, 0, 0, 5, 5, 0}, false},
      {"size beyond the data", {30, 0, 0, 5, 5, 0, 0, 5, 32767, 32767}, false},
      {"no final mark", {18, 0, 0, 5, 5, 0, 0, 5, 32767}, false},
      {"record running off the end", {16, 0, 0, 5, 5, 0, 0, 5}, false},
      {"final mark before the end", {22, 0, 0, 5, 5, 0, 0, 5, 32767, 32767, 0}, false},
      {"rows not increasing", {28, 0, 0, 5, 5, 3, 0, 5, 32767, 3, 0, 5, 32767, 32767}, false},
      {"points not increasing", {24, 0, 0, 5, 5, 0, 5, 0, 32767, 4, 32767, 32767}, false},
      {"equal points", {24, 0, 0, 5, 5, 0, 5, 5, 32767, 4, 32767, 32767}, false},
      {"-32768 as data", {28, 0, 0, 5, 5, -32768, 0, 5, 32767, 3, 0, 5, 32767, 32767}, false},
  };
  for (const Case& c : cases) {
    for (bool big : {false, true}) {
      const std::vector<UInt8> b = Bytes(c.words, big);
      EXPECT_EQ(orva_verifie_region(b.data(), SInt32(b.size()), big), c.ok) << c.name << (big ? " (big)" : "");
    }
  }
  EXPECT_FALSE(orva_verifie_region(nullptr, 0, false));
  // Trailing bytes after rgnSize are allowed: the caller's block may be larger.
  const std::vector<UInt8> longer = Bytes({10, 0, 0, 5, 5, 77, 77}, false);
  // The size word says 10 and 14 bytes are passed.
  EXPECT_TRUE(orva_verifie_region(longer.data(), SInt32(longer.size()), false));
}

TEST(RegionValidate, EveryRegionTheLibraryBuildsPasses) {
  RgnHandle a = region_test::FromPicture({"###.", "#.#.", "###.", "..##"});
  RgnHandle b = NewRgn();
  SetRectRgn(b, 1, 1, 4, 3);
  RgnHandle dst = NewRgn();
  for (auto op : {SectRgn, UnionRgn, DiffRgn, XorRgn}) {
    op(a, b, dst);
    EXPECT_TRUE(orva_verifie_region(*dst, (*dst)->rgnSize, false));
  }
  DisposeRgn(a);
  DisposeRgn(b);
  DisposeRgn(dst);
}

TEST(RegionValidate, LoadingConvertsStoredOrderAndRefusesBadData) {
  const std::vector<SInt16> ring = {44, 0,     0, 10, 10, 0,     0,  10, 32767, 2,     2,
                                    8,  32767, 8, 2,  8,  32767, 10, 0,  10,    32767, 32767};
  RgnHandle rgn = NewRgn();
  const std::vector<UInt8> big = Bytes(ring, true);
  ASSERT_TRUE(orva_charge_region(rgn, big.data(), SInt32(big.size()), true));
  EXPECT_EQ(region_test::RawWords(rgn), ring);
  // Row 5 has the points 0, 2, 8, 10, so columns 2 to 7 are the hole.
  EXPECT_FALSE(PtInRgn(Point{5, 5}, rgn));
  // A two-record rectangle comes in as the 10-byte form.
  const std::vector<UInt8> rect = Bytes({28, 9, 9, 9, 9, 1, 2, 6, 32767, 4, 2, 6, 32767, 32767}, false);
  ASSERT_TRUE(orva_charge_region(rgn, rect.data(), SInt32(rect.size()), false));
  EXPECT_EQ((*rgn)->rgnSize, 10);
  // The stored box said 9, 9, 9, 9; the expected one comes from the records, which open columns 2
  // to 6 at row 1 and close them at row 4.
  EXPECT_TRUE((*rgn)->rgnBBox == (Rect{1, 2, 4, 6}));
  // Bad bytes leave the region as it was.
  const std::vector<UInt8> bad = Bytes({18, 0, 0, 5, 5, 0, 0, 5, 32767}, false);
  EXPECT_FALSE(orva_charge_region(rgn, bad.data(), SInt32(bad.size()), false));
  EXPECT_TRUE((*rgn)->rgnBBox == (Rect{1, 2, 4, 6}));
  DisposeRgn(rgn);
}
