#include <gtest/gtest.h>

#include "shell/sdl/scroll_bars.h"

namespace {

TEST(ScrollBars, EachAxisGetsABarWhenTheOtherBarLeavesItShort) {
  struct Case {
    int clientWidth, clientHeight;
    int visibleWidth, visibleHeight, horizontalRange, verticalRange, screenWidth, screenHeight;
  } cases[] = {
      {648, 450, 648, 450, 0, 0, 648, 450},      // exactly the needed size: no bars
      {800, 600, 800, 600, 0, 0, 800, 600},      // larger: the screen follows the window
      {400, 600, 400, 584, 248, 0, 648, 584},    // too narrow; the bar leaves height enough
      {400, 460, 384, 444, 264, 6, 648, 450},    // too narrow; the bar makes it too short too
      {800, 300, 784, 300, 0, 150, 784, 450},    // too short; the bar leaves width enough
      {660, 300, 644, 284, 4, 166, 648, 450},    // too short; the bar makes it too narrow too
      {300, 200, 284, 184, 364, 266, 648, 450},  // both
      {10, 10, 0, 0, 648, 450, 648, 450},        // smaller than the bars
  };
  for (const Case& c : cases) {
    ScrollLayout l = LayOutScrollBars(c.clientWidth, c.clientHeight, 648, 450);
    EXPECT_EQ(l.visibleWidth, c.visibleWidth) << c.clientWidth << " x " << c.clientHeight;
    EXPECT_EQ(l.visibleHeight, c.visibleHeight) << c.clientWidth << " x " << c.clientHeight;
    EXPECT_EQ(l.horizontalRange, c.horizontalRange) << c.clientWidth << " x " << c.clientHeight;
    EXPECT_EQ(l.verticalRange, c.verticalRange) << c.clientWidth << " x " << c.clientHeight;
    EXPECT_EQ(l.screenWidth, c.screenWidth) << c.clientWidth << " x " << c.clientHeight;
    EXPECT_EQ(l.screenHeight, c.screenHeight) << c.clientWidth << " x " << c.clientHeight;
  }
  // The screen buffer's coordinates are 16-bit.
  EXPECT_EQ(LayOutScrollBars(40000, 100, 648, 450).screenWidth, 32000);
}

TEST(ScrollBars, StepsStopOneShortOfTheRange) {
  EXPECT_EQ(ClipScrollStep(0, 8, 100), 8);
  EXPECT_EQ(ClipScrollStep(95, 8, 100), 4);  // 99 is the largest offset
  EXPECT_EQ(ClipScrollStep(99, 8, 100), 0);
  EXPECT_EQ(ClipScrollStep(5, -32, 100), -5);
  EXPECT_EQ(ClipScrollStep(0, -8, 100), 0);
  EXPECT_EQ(ClipScrollStep(0, 8, 1), 0);  // a range of one cannot move
  EXPECT_EQ(ClipScrollStep(0, 8, 0), 0);  // no bar
}

TEST(ScrollBars, ArrowsPageAreasAndThumb) {
  // A bar 200 long for offsets 0 .. 99: arrows 0-15 and 184-199, the thumb's track 16 .. 168.
  EXPECT_EQ(ScrollThumbStart(200, 0, 100), 16);
  EXPECT_EQ(ScrollThumbStart(200, 99, 100), 168);
  EXPECT_EQ(ScrollThumbStart(200, 50, 100), 16 + 152 * 50 / 99);
  EXPECT_EQ(ScrollThumbStart(47, 0, 100), -1);  // no room for a thumb between the arrows
  const struct {
    int along, position;
    ScrollPart part;
  } cases[] = {
      {0, 0, ScrollPart::LineUp},     {15, 0, ScrollPart::LineUp},    {16, 0, ScrollPart::Thumb},
      {31, 0, ScrollPart::Thumb},     {32, 0, ScrollPart::PageDown},  {183, 0, ScrollPart::PageDown},
      {184, 0, ScrollPart::LineDown}, {199, 0, ScrollPart::LineDown}, {100, 99, ScrollPart::PageUp},
      {170, 99, ScrollPart::Thumb},   {200, 0, ScrollPart::None},     {-1, 0, ScrollPart::None},
  };
  for (const auto& c : cases) EXPECT_EQ(HitScrollBar(c.along, 200, c.position, 100), c.part) << c.along;
  EXPECT_EQ(HitScrollBar(50, 200, 0, 0), ScrollPart::None);  // no range, no bar
}

TEST(ScrollBars, TheThumbDroppedGivesTheOffsetItShows) {
  for (int position : {0, 1, 37, 50, 98, 99}) {
    EXPECT_EQ(ScrollPositionForThumb(ScrollThumbStart(200, position, 100), 200, 100), position) << position;
  }
  EXPECT_EQ(ScrollPositionForThumb(-50, 200, 100), 0);  // past either end: the end
  EXPECT_EQ(ScrollPositionForThumb(500, 200, 100), 99);
}

}  // namespace
