// Which strike stands for a request, and the records that keep loaded strikes: the system font's
// own record and three slots filled in turn.
#include "graphics/tests/font_test_support.h"

#include "memory_resources/master_pointer_blocks.h"

using namespace font_test;

namespace {

class FontSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFonts();
    ClearRecordedSystemErrors();
  }
};

SInt16 LoadedId(SInt16 font, SInt16 size) {
  TextFont(font);
  TextSize(size);
  return LoadBitmapFont() ? currentStrike.resourceId : SInt16(-1);
}

TEST_F(FontSlots, TheNearestSmallerStrikeIsPreferred) {
  const StrikeDef d = SmallStrike();
  FontFile file({FontResource(3, 9, d), FontResource(3, 12, d), FontResource(3, 18, d), FontResource(5, 10, d),
                 FontResource(0, 12, d)});
  TextCanvas c(8, 8, 3, 12);
  struct Case {
    SInt16 font, size, id;
  } cases[] = {
      {3, 12, 3 * 128 + 12},  // exact
      {3, 14, 3 * 128 + 12},  // smaller wins over the nearer larger 18
      {3, 30, 3 * 128 + 18},
      {3, 7, 3 * 128 + 9},     // no smaller one: the nearest larger
      {3, 200, 3 * 128 + 18},  // above 127: searched
      {5, 12, 5 * 128 + 10},
      {9, 12, 12},  // an unknown font falls back on the system font at 12
      {0, 0, 12},   // size 0 is 12
  };
  for (const Case& k : cases) EXPECT_EQ(LoadedId(k.font, k.size), k.id) << k.font << "/" << k.size;
  EXPECT_EQ(currentStrike.requestedSize, 12);
  EXPECT_EQ(currentStrike.loadedSize, 12);
}

TEST_F(FontSlots, WithoutFallbackNothingLoads) {
  FontFile file({FontResource(3, 9, SmallStrike())});
  TextCanvas c(8, 8, 4, 12);
  EXPECT_EQ(LoadedId(4, 12), -1);
  EXPECT_EQ(currentStrike.requestedFont, -1);
  EXPECT_EQ(currentStrike.requestedSize, -1);
}

TEST_F(FontSlots, ThreeSlotsFilledInTurnBesideTheSystemRecord) {
  const StrikeDef d = SmallStrike();
  FontFile file({FontResource(0, 12, d), FontResource(1, 9, d), FontResource(2, 9, d), FontResource(3, 9, d),
                 FontResource(4, 9, d)});
  TextCanvas c(8, 8, 0, 12);
  ASSERT_TRUE(LoadBitmapFont());
  EXPECT_EQ(systemStrike.resourceId, 12);
  EXPECT_EQ(nextStrikeSlot, 0);  // the system font takes no slot
  for (SInt16 font = 1; font <= 4; ++font) LoadedId(font, 9);
  // Fonts 1, 2, 3 went to slots 0, 1, 2; font 4 replaced font 1 in slot 0.
  EXPECT_EQ(strikeSlots[0].requestedFont, 4);
  EXPECT_EQ(strikeSlots[1].requestedFont, 2);
  EXPECT_EQ(strikeSlots[2].requestedFont, 3);
  EXPECT_EQ(nextStrikeSlot, 1);
  // A request held by a slot is copied back without taking a new slot.
  LoadedId(2, 9);
  EXPECT_EQ(nextStrikeSlot, 1);
  EXPECT_EQ(currentStrike.requestedFont, 2);
  LoadedId(0, 12);
  EXPECT_EQ(nextStrikeSlot, 1);
  // Font 3 at 10 is a request of its own, though it loads the same strike as font 3 at 9.
  LoadedId(3, 10);
  EXPECT_EQ(strikeSlots[1].requestedFont, 3);
  EXPECT_EQ(strikeSlots[1].requestedSize, 10);
  EXPECT_EQ(strikeSlots[1].loadedSize, 9);
}

TEST_F(FontSlots, ClosingAFileMakesTheRecordsForget) {
  auto file = std::make_unique<FontFile>(std::vector<BuiltResource>{FontResource(3, 9, SmallStrike())});
  TextCanvas c(8, 8, 3, 9);
  ASSERT_TRUE(LoadBitmapFont());
  file.reset();
  EXPECT_EQ(currentStrike.requestedFont, -1);
  EXPECT_EQ(strikeSlots[0].requestedFont, -1);
  EXPECT_FALSE(LoadBitmapFont());
}

TEST_F(FontSlots, ADamagedStrikeIsNotLoaded) {
  std::vector<UInt8> bad = MakeStrike(SmallStrike());
  bad.resize(bad.size() - 3);  // the offset/width table runs past the end
  FontFile file({BuiltResource{FourCC("FONT"), SInt16(3 * 128 + 9), std::nullopt, 0, bad}});
  TextCanvas c(8, 8, 3, 9);
  EXPECT_FALSE(LoadBitmapFont());
  MoveTo(1, 6);
  DrawString("A");
  EXPECT_EQ(c.Text().find('#'), std::string::npos);
}

// Compaction releases every 'FONT' resource; the records must let go of them first, and the next
// text operation reads the strike again.
TEST_F(FontSlots, CompactionReleasesTheFontsAndTheRecordsForgetThem) {
  FontFile file({FontResource(3, 7, SmallStrike())});
  TextCanvas c(12, 9, 3, 7);
  ASSERT_TRUE(LoadBitmapFont());
  orva_compacte_memoire();
  EXPECT_EQ(currentStrike.bitImage, nullptr);
  EXPECT_EQ(strikeSlots[0].requestedFont, -1);
  MoveTo(1, 6);
  DrawString("A");
  EXPECT_EQ(c.At(2, 1), 11);
  EXPECT_EQ(currentStrike.requestedFont, 3);
}

}  // namespace
