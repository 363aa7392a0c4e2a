// The palette display: one pass of 8 x 8 squares in the colours of the screen colour table, each
// pass moved by one colour, ending on a click with the screen and the port as they were.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/grafport.h"
#include "graphics/palette.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "toolbox_ui/speed_test/palette_display.h"
#include "toolbox_ui/tests/window_test_support.h"

namespace {

using wm_test::kScreenHeight;
using wm_test::kScreenWidth;

std::vector<UInt8> Screen() {
  std::vector<UInt8> out;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) out.push_back(wm_test::Pixel(x, y));
  return out;
}

// A square is painted in the palette index the port's colour matching gives the entry's RGB.
bool SameColour(UInt8 index, const RGBColor& rgb) { return index == Color2Index(&rgb); }

// The screen colour table entry of the n-th square of a pass that starts after `start`.
const RGBColor& SquareColour(int start, int n) { return (*screenColorTable)->ctTable[(start + 1 + n) % 256].rgb; }

using PaletteDisplayTest = wm_test::WindowTest;

TEST_F(PaletteDisplayTest, APassCoversTheScreenWithEveryColourInTableOrder) {
  ASSERT_NE(screenColorTable, nullptr);
  ASSERT_EQ((*screenColorTable)->ctSize, 256);
  SetPort(WMgrPort);
  for (int start : {0, 1, 255, 300}) {
    orva_passe_palette(SInt16(start));
    const int columns = kScreenWidth / 8;
    int wrong = 0;
    for (int row = 0; row < kScreenHeight / 8; ++row)
      for (int column = 0; column < columns; ++column) {
        const RGBColor& expected = SquareColour(start % 256, row * columns + column);
        // Every pixel of the square, so that squares neither overlap nor leave gaps.
        for (int y = row * 8; y < row * 8 + 8; ++y)
          for (int x = column * 8; x < column * 8 + 8; ++x)
            if (!SameColour(wm_test::Pixel(x, y), expected)) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "start " << start;
  }
  // The first row as text: squares of the entries 1, 2, 3 ... after a start of 0.
  orva_passe_palette(0);
  for (int n = 0; n < 4; ++n)
    EXPECT_TRUE(SameColour(wm_test::Pixel(n * 8 + 3, 4), (*screenColorTable)->ctTable[n + 1].rgb));
}

// The button as polled: up until poll `pressAt`, then down for two polls; the screen is kept at
// the poll that sees the press.
struct Poller {
  long polls = 0;
  long pressAt = 0;
  std::vector<UInt8> atPress;
};
Poller* gPoller = nullptr;

TEST_F(PaletteDisplayTest, PassesMoveByOneColourUntilAClickThenAllIsDrawnAgain) {
  Poller poller;
  gPoller = &poller;
  // One poll waits for the opening click to be over; one follows each pass: press after pass 3.
  poller.pressAt = 1 + 3;
  TheToolboxEventHooks().button = [] {
    Poller& p = *gPoller;
    ++p.polls;
    const bool down = p.polls >= p.pressAt && p.polls < p.pressAt + 2;
    if (p.polls == p.pressAt) p.atPress = Screen();
    return SInt16(down ? 1 : 0);
  };
  SetPort(WMgrPort);
  ForeColor(redColor);
  BackColor(whiteColor);
  PenSize(3, 2);
  const SInt32 fgBefore = WMgrPort->fgIndex, bkBefore = WMgrPort->bkIndex;
  const std::vector<UInt8> before = Screen();

  PaletteDisplay();

  // It ends at the pass that sees the press (the release is the caller's to wait for), with
  // everything drawn again and the port current with its colours and pen.
  EXPECT_EQ(poller.polls, poller.pressAt);
  EXPECT_EQ(thePort, WMgrPort);
  EXPECT_EQ(WMgrPort->fgIndex, fgBefore);
  EXPECT_EQ(WMgrPort->bkIndex, bkBefore);
  EXPECT_EQ(WMgrPort->pnSize.h, 3);
  EXPECT_EQ(WMgrPort->pnSize.v, 2);
  EXPECT_TRUE(Screen() == before);
  // The screen at the click held the third pass, which starts two colours on.
  orva_passe_palette(2);
  EXPECT_TRUE(poller.atPress == Screen());
}

}  // namespace
