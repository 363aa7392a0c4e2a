// glyphCache: sorted keys, eviction of the least recently used by bytes and by count, images too
// large to keep, and the purge of entries unused since the last one.
#include "graphics/tests/font_test_support.h"

#include <vector>

namespace {

SInt32 fakeNow = 1000;
SInt32 FakeClock() { return fakeNow; }

class GlyphCache : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetGlyphClock(FakeClock);
    fakeNow = 1000;
    ResetGlyphCache();
  }
  void TearDown() override { SetGlyphClock(previous_); }
  static std::vector<SInt32> Keys() {
    std::vector<SInt32> out;
    const auto* e = reinterpret_cast<const GlyphCacheEntry*>(*glyphCache);
    for (int i = 0; i < glyphCacheCount; ++i) out.push_back(e[i].key);
    return out;
  }
  static bool Has(SInt32 key) {
    UInt8 buf[kGlyphCacheMaxImage];
    for (SInt32 size = 1; size <= kGlyphCacheMaxImage; ++size)
      if (GlyphCacheLookup(key, buf, size, fakeNow)) return true;
    return false;
  }
  GlyphClock previous_ = nullptr;
};

TEST_F(GlyphCache, KeysCombineFontSizeAndCharacter) {
  EXPECT_EQ(GlyphKey(3, 12, 'A'), SInt32(((3 * 128 + 12) << 16) + 'A'));
  // Font numbers from 256 on overflow 16 bits and wrap; the key is compared as signed.
  EXPECT_LT(GlyphKey(300, 12, 'A'), 0);
}

TEST_F(GlyphCache, EntriesStaySortedAndHitsCopyTheImage) {
  const UInt8 image[6] = {0, 10, 0, 10, 0, 10};
  for (SInt32 key : {GlyphKey(3, 9, 'b'), GlyphKey(3, 9, 'a'), GlyphKey(300, 9, 'a'), GlyphKey(1, 12, 'z')})
    GlyphCacheInsert(key, image, 6, fakeNow);
  const std::vector<SInt32> keys = Keys();
  ASSERT_EQ(keys.size(), 4u);
  for (std::size_t i = 1; i < keys.size(); ++i) EXPECT_LT(keys[i - 1], keys[i]);
  UInt8 out[6] = {};
  fakeNow = 1010;
  EXPECT_TRUE(GlyphCacheLookup(GlyphKey(3, 9, 'a'), out, 6, fakeNow));
  EXPECT_EQ(std::vector<UInt8>(out, out + 6), std::vector<UInt8>(image, image + 6));
  EXPECT_FALSE(GlyphCacheLookup(GlyphKey(3, 9, 'c'), out, 6, fakeNow));
  EXPECT_EQ(glyphCacheTotal, 24);
}

TEST_F(GlyphCache, TheLeastRecentlyUsedGoesWhenTheBytesRunOut) {
  static UInt8 image[kGlyphCacheMaxImage] = {};
  // 16 images of 3125 bytes fill the 50000 bytes exactly.
  for (int i = 0; i < 16; ++i) {
    fakeNow = 1000 + i;
    GlyphCacheInsert(GlyphKey(3, 9, UInt8('a' + i)), image, kGlyphCacheMaxImage, fakeNow);
  }
  EXPECT_EQ(glyphCacheCount, 16);
  EXPECT_EQ(glyphCacheTotal, kGlyphCacheBytes);
  UInt8 out[kGlyphCacheMaxImage];
  fakeNow = 2000;
  ASSERT_TRUE(GlyphCacheLookup(GlyphKey(3, 9, 'a'), out, kGlyphCacheMaxImage, fakeNow));  // 'a' is used again
  GlyphCacheInsert(GlyphKey(3, 9, 'z'), image, 10, fakeNow);
  // 'b' was the oldest once 'a' had been used.
  EXPECT_FALSE(GlyphCacheLookup(GlyphKey(3, 9, 'b'), out, kGlyphCacheMaxImage, fakeNow));
  EXPECT_TRUE(GlyphCacheLookup(GlyphKey(3, 9, 'a'), out, kGlyphCacheMaxImage, fakeNow));
  EXPECT_EQ(glyphCacheCount, 16);
  EXPECT_EQ(glyphCacheTotal, kGlyphCacheBytes - kGlyphCacheMaxImage + 10);
  EXPECT_EQ(glyphCacheHighTotal, kGlyphCacheBytes);
}

TEST_F(GlyphCache, TheTwoHundredAndFirstEntryEvictsOne) {
  const UInt8 image[4] = {};
  for (int i = 0; i < kGlyphCacheEntries; ++i) {
    fakeNow = 1000 + i;
    GlyphCacheInsert(GlyphKey(SInt16(1 + i / 200), 9, UInt8(i % 200)), image, 4, fakeNow);
  }
  EXPECT_EQ(glyphCacheCount, kGlyphCacheEntries);
  fakeNow = 5000;
  GlyphCacheInsert(GlyphKey(7, 9, 'x'), image, 4, fakeNow);
  EXPECT_EQ(glyphCacheCount, kGlyphCacheEntries);
  UInt8 out[4];
  EXPECT_FALSE(GlyphCacheLookup(GlyphKey(1, 9, 0), out, 4, fakeNow));  // the oldest
  EXPECT_TRUE(GlyphCacheLookup(GlyphKey(1, 9, 1), out, 4, fakeNow));
  EXPECT_TRUE(GlyphCacheLookup(GlyphKey(7, 9, 'x'), out, 4, fakeNow));
  EXPECT_EQ(glyphCacheHighCount, kGlyphCacheEntries);
}

TEST_F(GlyphCache, ImagesAboveTheLimitAreNeverKept) {
  static UInt8 image[kGlyphCacheMaxImage + 1] = {};
  GlyphCacheInsert(GlyphKey(3, 9, 'a'), image, kGlyphCacheMaxImage + 1, fakeNow);
  EXPECT_EQ(glyphCacheCount, 0);
  GlyphCacheInsert(GlyphKey(3, 9, 'a'), image, kGlyphCacheMaxImage, fakeNow);
  EXPECT_EQ(glyphCacheCount, 1);
}

TEST_F(GlyphCache, APurgeDropsWhatWasNotUsedSinceTheLastOne) {
  const UInt8 image[4] = {};
  ASSERT_EQ(glyphCacheLastPurge, 1000);
  fakeNow = 990;  // made before the last purge (the clock of a previous period)
  GlyphCacheInsert(GlyphKey(3, 9, 'a'), image, 4, fakeNow);
  GlyphCacheInsert(GlyphKey(3, 9, 'b'), image, 4, fakeNow);
  fakeNow = 1500;
  GlyphCacheInsert(GlyphKey(3, 9, 'c'), image, 4, fakeNow);
  UInt8 out[4];
  ASSERT_TRUE(GlyphCacheLookup(GlyphKey(3, 9, 'b'), out, 4, fakeNow));  // 'b' is used again
  fakeNow = 1000 + kGlyphCachePurgeTicks;                               // not more than 1800 ticks yet
  GlyphCachePurge(fakeNow);
  EXPECT_EQ(glyphCacheCount, 3);
  fakeNow = 1000 + kGlyphCachePurgeTicks + 1;
  GlyphCachePurge(fakeNow);
  EXPECT_EQ(Keys(), (std::vector<SInt32>{GlyphKey(3, 9, 'b'), GlyphKey(3, 9, 'c')}));
  EXPECT_EQ(glyphCacheTotal, 8);
  EXPECT_EQ(glyphCacheLastPurge, fakeNow);
  // Nothing was used since: the next purge, 1801 ticks on, empties the cache.
  fakeNow += kGlyphCachePurgeTicks + 1;
  GlyphCachePurge(fakeNow);
  EXPECT_EQ(glyphCacheCount, 0);
  EXPECT_EQ(glyphCacheTotal, 0);
}

// Drawing through the cache: a scaled glyph is built once and then found.
TEST_F(GlyphCache, DrawingFillsTheCacheOncePerGlyph) {
  using namespace font_test;
  InitFonts();
  FontFile file({FontResource(3, 7, SmallStrike())});
  TextCanvas c(40, 20, 3, 11);
  MoveTo(1, 12);
  DrawString("AAB");
  EXPECT_EQ(glyphCacheCount, 2);
  DrawString("BA");
  EXPECT_EQ(glyphCacheCount, 2);
  EXPECT_TRUE(Has(GlyphKey(3, 11, 'A')));
  EXPECT_FALSE(Has(GlyphKey(3, 7, 'A')));
}

}  // namespace
