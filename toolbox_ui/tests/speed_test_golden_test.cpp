// The speed test's pattern and picture kinds as drawn with the layer's own resources: the filled
// shapes take their patterns from the system pattern list (PAT# 0 of WINIT.RSR), and the bouncing
// test shows the pictures -4032 to -4034 rather than ovals. Scenes are compared with their golden
// images (golden/speed_test_<name>.png).
#include "toolbox_ui/tests/window_test_support.h"

#include <set>
#include <string>

#include "graphics/icons_patterns.h"
#include "graphics/port_colors.h"
#include "graphics/shapes.h"
#include "tests/support/golden_image.h"
#include "toolbox_ui/speed_test/speed_test_kinds.h"
#include "toolbox_ui/speed_test/speed_test_random.h"

namespace wm_test {
namespace {

// The screen's pixels of r through the layer's palette.
golden::Image Scene(const Rect& r) {
  return golden::ImageOfLayerPixels(ScreenPixels() + r.top * ScreenStride() + r.left, r.right - r.left,
                                    r.bottom - r.top, ScreenStride());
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
  if (!OpenSystemFiles()) FAIL() << MissingSystemFiles();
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
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.pat), 8),
              std::string(reinterpret_cast<const char*>(c.bytes), 8))
        << c.index;
  }
}

TEST_F(SpeedTestGolden, FilledShapesDrawTheSystemPatterns) {
  if (!OpenSystemFiles()) FAIL() << MissingSystemFiles();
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
  EXPECT_MATCHES_GOLDEN(Scene(R(0, 0, kScreenHeight, kScreenWidth)), "speed_test_filled_shapes");
}

TEST_F(SpeedTestGolden, TheBouncingTestShowsThePicturesInTurn) {
  if (!OpenSystemFiles()) FAIL() << MissingSystemFiles();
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
  EXPECT_MATCHES_GOLDEN(Scene(R(0, 0, kScreenHeight, kScreenWidth)), "speed_test_bouncing_picture");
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
