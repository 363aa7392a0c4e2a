// The speed test's pattern and picture kinds as drawn with the layer's own resources: the filled
// shapes take their patterns from the system pattern list (PAT# 0 of WINIT.RSR), and the bouncing
// test shows the pictures -4032 to -4034 rather than ovals. Each scene's pixels are compared by
// hash; the PNG is written beside the test program for a look (speed_test_golden_<name>.png).
#include "toolbox_ui/tests/window_test_support.h"

#include <cstdio>
#include <set>
#include <string>

#ifdef TOLKA_HAVE_PNG_WRITER
#include "graphics/png/port_png.h"
#endif
#include "graphics/icons_patterns.h"
#include "graphics/port_colors.h"
#include "graphics/shapes.h"
#include "toolbox_ui/speed_test/speed_test_kinds.h"
#include "toolbox_ui/speed_test/speed_test_random.h"

namespace wm_test {
namespace {

std::uint64_t HashPixels(const Rect& r) {
  std::uint64_t h = 1469598103934665603ull;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      h ^= Pixel(x, y);
      h *= 1099511628211ull;
    }
  return h;
}

std::uint64_t Snapshot(const char* name, const Rect& r) {
#ifdef TOLKA_HAVE_PNG_WRITER
  const std::string path = std::string("speed_test_golden_") + name + ".png";
  EXPECT_TRUE(WritePixelsPNG(ScreenPixels() + r.top * ScreenStride() + r.left, r.right - r.left, r.bottom - r.top,
                             ScreenStride(), path.c_str()));
#endif
  const std::uint64_t h = HashPixels(r);
  std::printf("%s: 0x%016llx\n", name, static_cast<unsigned long long>(h));
  return h;
}

// Each mouse-button poll is one tick; the button goes down at the poll given.
long gPolls = 0;
long gPressAt = 0;

class SpeedTestGolden : public WindowTest {
 protected:
  GrafPort port{};
  void SetUp() override {
    WindowTest::SetUp();
    gPolls = 0;
    gPressAt = 0;
    ToolboxEventHooks& h = TheToolboxEventHooks();
    h.button = [] { return SInt16(++gPolls == gPressAt ? 1 : 0); };
    h.tickCount = [] { return SInt32(gPolls); };
  }
  void TearDown() override {
    ClosePort(&port);
    SetPort(WMgrPort);
    WindowTest::TearDown();
  }
  // The speed test's drawing port: the whole screen, black.
  void OpenBlackScreen() {
    OpenPort(&port);
    BackColor(blackColor);
    EraseRgn(port.visRgn);
    orva_hasard_depart();
  }
  int Kind(const char* label) {
    for (int i = 0; i < kSpeedTestKindCount; ++i)
      if (std::string(kSpeedTestKinds[i].label) == label) return i;
    ADD_FAILURE() << "no kind " << label;
    return 0;
  }
};

TEST_F(SpeedTestGolden, TheSystemPatternListHoldsTheClassicPatterns) {
  if (!OpenSystemFiles()) GTEST_SKIP() << "WINIT.RSR and WLANG.RSR are not built";
  const struct {
    SInt16 index;
    UInt8 bytes[8];
  } cases[] = {
      {1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},   // black
      {3, {0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77}},   // dark grey
      {12, {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},  // bricks
      {20, {0, 0, 0, 0, 0, 0, 0, 0}},                          // white
      {23, {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}},  // light grey
      {38, {0x00, 0x08, 0x14, 0x2A, 0x55, 0x2A, 0x14, 0x08}},  // the last: diamonds
  };
  for (const auto& c : cases) {
    Pattern p{};
    GetIndPattern(&p, 0, c.index);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.pat), 8), std::string(reinterpret_cast<const char*>(c.bytes), 8))
        << c.index;
  }
}

TEST_F(SpeedTestGolden, FilledShapesDrawTheSystemPatterns) {
  if (!OpenSystemFiles()) GTEST_SKIP() << "WINIT.RSR and WLANG.RSR are not built";
  OpenBlackScreen();
  for (const char* label : {" 1000 rectangles pleins :", " 1000 ovales pleins :"}) {
    const SpeedTestKind& kind = kSpeedTestKinds[Kind(label)];
    for (int i = 0; i < 12; ++i) kind.repetition();
    if (kind.after) kind.after();
  }
  // Patterned fills: inside the shapes the colours alternate within rows of eight pixels, which
  // solid fills (what the test drew without the list) never do.
  int mixedRows = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x + 8 <= kScreenWidth; x += 8) {
      std::set<UInt8> seen;
      for (int k = 0; k < 8; ++k) seen.insert(Pixel(x + k, y));
      if (seen.size() == 2) ++mixedRows;
    }
  EXPECT_GT(mixedRows, 2000);
  EXPECT_EQ(Snapshot("filled_shapes", R(0, 0, kScreenHeight, kScreenWidth)), 0x80bab322d3b6cf37ull);
}

TEST_F(SpeedTestGolden, TheBouncingTestShowsThePicturesInTurn) {
  if (!OpenSystemFiles()) GTEST_SKIP() << "WINIT.RSR and WLANG.RSR are not built";
  const UInt8 yellow = UInt8(ClassicColorToIndex(yellowColor));
  const UInt8 red = UInt8(ClassicColorToIndex(redColor));
  const UInt8 blue = UInt8(ClassicColorToIndex(blueColor));
  struct Count {
    int yellow = 0, red = 0, blue = 0;
  };
  auto count = [&] {
    Count c;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const UInt8 p = Pixel(x, y);
        c.yellow += p == yellow;
        c.red += p == red;
        c.blue += p == blue;
      }
    return c;
  };
  // A whole round of the ball, then the pebble for 300 frames: only the pebble is on the screen,
  // neither the ball nor the yellow oval that stands in for a missing picture.
  OpenBlackScreen();
  gPressAt = kBounceFramesPerRound + 300 + 1;
  EXPECT_EQ(orva_test_vitesse_rebonds([](const char*) {}), kBounceFramesPerRound + 300);
  Count c = count();
  EXPECT_EQ(c.red, 0);
  EXPECT_EQ(c.yellow, 0);
  EXPECT_GT(c.blue, 700);  // a 28 x 40 rounded rectangle less its light stripe
  EXPECT_LT(c.blue, 1120);
  EXPECT_EQ(Snapshot("bouncing_picture", R(0, 0, kScreenHeight, kScreenWidth)), 0xb861a24e43f471bfull);
  ClosePort(&port);

  // Two whole rounds, then the third picture: its yellow disc less the wedge (an arc, whose edge
  // follows the platform's trigonometry to the pixel, so it is counted rather than hashed).
  OpenBlackScreen();
  gPolls = 0;
  gPressAt = 2 * kBounceFramesPerRound + 300 + 1;
  EXPECT_EQ(orva_test_vitesse_rebonds([](const char*) {}), 2 * kBounceFramesPerRound + 300);
  c = count();
  EXPECT_EQ(c.red + c.blue, 0);
  EXPECT_GT(c.yellow, 400);
  EXPECT_LT(c.yellow, 707);  // less than the whole disc
}

}  // namespace
}  // namespace wm_test
