#include <gtest/gtest.h>

#include <vector>

#include "shell/events.h"
#include "shell/host_callbacks.h"
#include "shell/tests/fake_host.h"

namespace {

// The button (and the mouse) as each pump finds them.
struct Step {
  bool down;
  std::int16_t x;
};
std::vector<Step> gScript;
std::size_t gStep = 0;

class DoubleClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    ResetEventState();
    host_ = fake::MakeHost();
    host_.pumpOneMessage = [] {
      if (gStep < gScript.size()) {
        const Step& s = gScript[gStep++];
        ShellMouseButton(kShellLeftButton, s.down, s.x, 10);
      }
      return true;
    };
    InstallHost(&host_);
    fake::S().msStep = 10;
    gStep = 0;
  }
  void TearDown() override { InstallHost(nullptr); }
  HostInterface host_;
};

TEST_F(DoubleClickTest, UpThenDownWithinTheIntervalIsADoubleClickAndFlushesTheClicks) {
  // The wait starts after the first click's release: up, then down again.
  gScript = {{false, 0}, {false, 0}, {true, 0}};
  EXPECT_TRUE(orva_attend_double_clic());
  EventRecord e;
  EXPECT_FALSE(EventAvail(mDownMask | mUpMask, &e));
}

TEST_F(DoubleClickTest, TooLateOrTooFarIsNot) {
  gScript = {};
  EXPECT_FALSE(orva_attend_double_clic());  // the interval passes with the button up
  gStep = 0;
  gScript = {{false, 0}, {false, 5}, {true, 9}};  // 9 pixels away
  EXPECT_FALSE(orva_attend_double_clic());
  EventRecord e;
  EXPECT_TRUE(EventAvail(mDownMask, &e));  // nothing flushed when the mouse moved away
}

}  // namespace
