// The drawing speed test with a fake clock: each mouse-button poll is one tick, so the figures in
// the result window are the number of repetitions each kind ran. Also: the shapes of a fixed
// seed, the result window left readable, a click stopping the run, and the screen drawn again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "graphics/tests/font_test_support.h"
#include "memory_resources/memory_manager.h"
#include "tests/support/golden_image.h"
#include "toolbox_ui/speed_test/speed_test.h"
#include "toolbox_ui/speed_test/speed_test_kinds.h"
#include "toolbox_ui/speed_test/speed_test_random.h"
#include "toolbox_ui/tests/window_test_support.h"
#include "toolbox_ui/textedit/textedit.h"

namespace {

using wm_test::kScreenHeight;
using wm_test::kScreenWidth;

// The mouse button as polled, down during the scripted presses. Every poll advances the clock by
// one tick.
struct FakeClock {
  long polls = 0;
  std::vector<std::pair<long, long>> presses;  // first poll down, number of polls down
  SInt32 ticks = 0;
  bool Down(long poll) const {
    for (const auto& [first, count] : presses)
      if (poll >= first && poll < first + count) return true;
    return false;
  }
};
FakeClock* gClock = nullptr;

std::uint64_t ScreenHash() {
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) h = (h ^ wm_test::Pixel(x, y)) * 1099511628211ull;
  return h;
}

std::vector<UInt8> Screen() {
  std::vector<UInt8> out;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) out.push_back(wm_test::Pixel(x, y));
  return out;
}

std::string gResults;
bool gEndInView = false;

// Block letters for every font and size the strings and the result window use.
std::vector<BuiltResource> BlockFonts() {
  font_test::StrikeDef d{'A', 'Z', 4, 1, 0, {}};
  for (int c = 'A'; c <= 'Z'; ++c) d.glyphs.push_back({c, {"###", "#.#", "###", "#.#", "..."}, 4});
  d.glyphs.push_back({256, {"#.", ".#", "#.", ".#", ".."}, 3});
  // The result window's font (1 in 12) has lines 12 pixels high, so its text outgrows the window.
  font_test::StrikeDef tall{' ', 'Z', 10, 2, 0, {}};
  tall.glyphs.push_back({' ', {"", "", "", "", "", "", "", "", "", "", "", ""}, 3});
  tall.glyphs.push_back({256, {"##", "##", "##", "##", "##", "##", "##", "##", "##", "##", "..", ".."}, 3});
  std::vector<BuiltResource> out;
  for (int font = 0; font <= 3; ++font)
    for (int size = 8; size <= 24; ++size)
      out.push_back(font_test::FontResource(font, size, font == 1 && size == 12 ? tall : d));
  return out;
}

class SpeedTestRun : public wm_test::WindowTest {
 protected:
  font_test::FontFile fonts_{BlockFonts()};
  FakeClock clock;
  void SetUp() override {
    WindowTest::SetUp();
    gClock = &clock;
    ToolboxEventHooks& h = TheToolboxEventHooks();
    h.button = [] {
      FakeClock& c = *gClock;
      ++c.polls;
      c.ticks = SInt32(c.polls);
      return SInt16(c.Down(c.polls) ? 1 : 0);
    };
    h.tickCount = [] { return gClock->ticks; };
    gResults.clear();
    gEndInView = false;
    gSpeedTestResultsDone = [](const char* text, SInt32 length) {
      gResults.assign(text, std::size_t(length));
      const TERec& te = **gSpeedTestResults;
      const Point end = TEGetPoint(SInt16(te.teLength), gSpeedTestResults);
      gEndInView = end.v > te.viewRect.top && end.v <= te.viewRect.bottom;
    };
  }
  void TearDown() override {
    gSpeedTestResultsDone = nullptr;
    WindowTest::TearDown();
  }
};

// Lines of the result window as the run writes them: the label and its ticks per kind.
std::string KindLines(const std::vector<long>& ticks) {
  std::string out;
  for (int i = 0; i < kSpeedTestKindCount; ++i)
    out += std::string(kSpeedTestKinds[i].label) + " " + std::to_string(ticks[std::size_t(i)]) + " ticks.\r";
  return out;
}

TEST_F(SpeedTestRun, EveryKindRunsItsCountThenPicturesBounceUntilTheClick) {
  const std::vector<UInt8> before = Screen();
  GrafPtr portBefore = thePort;
  // One poll waits for the button to be up, 16400 repetitions, 2500 frames, then the click.
  const long press = 1 + 16400 + 2500 + 1;
  clock.presses = {{press, 3}};
  SpeedTest();
  const std::string expected = std::string("Test de vitesse d'ORVA V 1.0 Novembre 1991\r") +
                               KindLines({10000, 1000, 100, 1000, 1000, 200, 1000, 1000, 100, 1000}) +
                               " Total =   -----------\r           16400 ticks.\r" +
                               "1000 Picts : 1000 ticks.\r1000 Picts : 1000 ticks.\r1000 Picts :";
  EXPECT_EQ(gResults, expected);
  EXPECT_TRUE(gEndInView) << "the last line has scrolled out of the window";
  // The run ends once the button is up again, with its window gone and the screen drawn anew.
  EXPECT_EQ(clock.polls, press + 3);
  EXPECT_EQ(WindowList, nullptr);
  EXPECT_EQ(gSpeedTestResults, nullptr);
  EXPECT_TRUE(Screen() == before);
  EXPECT_EQ(thePort, portBefore);
}

TEST_F(SpeedTestRun, AClickStopsTheRunningKindAndTheRestRunNothing) {
  // Pressed at the 501st poll of the simple lines: 500 lines drawn, that poll's tick counted.
  const long press = 1 + 10000 + 501;
  clock.presses = {{press, 3}};
  SpeedTest();
  const std::string expected = std::string("Test de vitesse d'ORVA V 1.0 Novembre 1991\r") +
                               KindLines({10000, 501, 0, 0, 0, 0, 0, 0, 0, 0}) +
                               " Total =   -----------\r           10501 ticks.\r" + "1000 Picts :";
  EXPECT_EQ(gResults, expected);
  EXPECT_EQ(clock.polls, press + 3);
}

TEST_F(SpeedTestRun, TheButtonStillDownFromTheOpeningClickIsWaitedOutFirst) {
  // Down for the first five polls (the click that started the test), up at the sixth; then the
  // kinds, ten frames, and a second press ends the run.
  clock.presses = {{1, 5}, {6 + 16400 + 10 + 1, 2}};
  SpeedTest();
  EXPECT_EQ(gResults, std::string("Test de vitesse d'ORVA V 1.0 Novembre 1991\r") +
                          KindLines({10000, 1000, 100, 1000, 1000, 200, 1000, 1000, 100, 1000}) +
                          " Total =   -----------\r           16400 ticks.\r" + "1000 Picts :");
  EXPECT_EQ(clock.polls, 6 + 16400 + 10 + 1 + 2);
}

// The kinds drawn straight into a screen port with the results area cut out, as the run does.
class SpeedTestKinds : public SpeedTestRun {
 protected:
  GrafPort port{};
  const Rect kept = wm_test::R(50, 440, 230, 630);
  void OpenDrawingPort() {
    OpenPort(&port);
    RgnHandle cut = NewRgn();
    RectRgn(cut, &kept);
    DiffRgn(port.visRgn, cut, port.visRgn);
    DisposeRgn(cut);
    UpdateEffectiveClip();
    BackColor(blackColor);
    EraseRgn(port.visRgn);
    TextFont(3);
    TextSize(12);
  }
  void TearDown() override {
    ClosePort(&port);
    SetPort(WMgrPort);
    SpeedTestRun::TearDown();
  }
};

TEST_F(SpeedTestKinds, AFixedSeedDrawsTheSameScreenAndLeavesTheResultsAlone) {
  wm_test::FillScreenRect(kept, wm_test::MarkerIndex());
  std::vector<std::uint64_t> hashes;
  golden::Image firstRun;
  for (int run = 0; run < 2; ++run) {
    OpenDrawingPort();
    orva_hasard_depart();
    bool stopped = false;
    SInt32 lastPolls = SInt32(clock.polls);
    for (const SpeedTestKind& kind : kSpeedTestKinds) {
      EXPECT_EQ(orva_test_vitesse_genre(kind, &stopped), kind.repetitions) << kind.label;
      EXPECT_EQ(clock.polls - lastPolls, kind.repetitions) << kind.label;
      lastPolls = SInt32(clock.polls);
    }
    EXPECT_FALSE(stopped);
    EXPECT_EQ(port.pnSize.h, 1);
    EXPECT_EQ(port.pnSize.v, 1);
    hashes.push_back(ScreenHash());
    if (run == 0)
      firstRun =
          golden::ImageOfLayerPixels(wm_test::ScreenPixels(), kScreenWidth, kScreenHeight, wm_test::ScreenStride());
    ClosePort(&port);
  }
  OpenPort(&port);
  EXPECT_EQ(hashes[0], hashes[1]);
  EXPECT_TRUE(wm_test::AllPixels(kept, wm_test::MarkerIndex()));
  // The shapes reach every part of the screen around the kept area.
  for (const Rect& quarter : {wm_test::R(0, 0, 240, 320), wm_test::R(0, 320, 240, 640), wm_test::R(240, 0, 480, 320),
                              wm_test::R(240, 320, 480, 640)})
    EXPECT_FALSE(wm_test::AllPixels(quarter, wm_test::Pixel(quarter.left, quarter.top)));
  // The shapes of this seed: a difference means the drawing of some kind changed.
  EXPECT_MATCHES_GOLDEN(firstRun, "speed_test_fixed_seed");
}

TEST_F(SpeedTestKinds, AMissingPictureBouncesAsAFilledOvalUntilTheClick) {
  OpenDrawingPort();
  orva_hasard_depart();
  clock.presses = {{clock.polls + 1 + 1500, 1}};
  std::vector<std::string> lines;
  static std::vector<std::string>* gLines;
  gLines = &lines;
  const SInt32 frames = orva_test_vitesse_rebonds([](const char* text) { gLines->push_back(text); });
  EXPECT_EQ(frames, 1500);
  EXPECT_EQ(lines, (std::vector<std::string>{"1000 Picts :", " 1000 ticks.\r", "1000 Picts :"}));
  // One yellow oval on black: its pixels and nothing else apart from the kept area.
  const UInt8 yellow = UInt8(ClassicColorToIndex(yellowColor));
  const UInt8 blackIndex = UInt8(ClassicColorToIndex(blackColor));
  int yellowPixels = 0, otherPixels = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const Point p{SInt16(y), SInt16(x)};
      if (PtInRect(p, &kept)) continue;
      const UInt8 c = wm_test::Pixel(x, y);
      if (c == yellow)
        ++yellowPixels;
      else if (c != blackIndex)
        ++otherPixels;
    }
  EXPECT_EQ(otherPixels, 0);
  EXPECT_GT(yellowPixels, 900);  // a 40 x 40 oval, perhaps partly behind the kept area
  EXPECT_LE(yellowPixels, 1600);
}

}  // namespace
