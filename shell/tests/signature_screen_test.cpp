/*
 * Runs the signature screen against a fake host, with hooks that append every recorded dialog or
 * window call to one string, so a single comparison checks both the calls and their order. The
 * fixture resets the event state, the hooks and the string before each test and removes the hooks
 * and host afterwards. The fake clock steps forward by itself, which lets the timed waits end
 * without real time passing.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/grafport.h"
#include "shell/events.h"
#include "shell/host_callbacks.h"
#include "shell/signature_screen.h"
#include "shell/tests/fake_host.h"
#include "shell/ui_hooks.h"

namespace {

std::string gCalls;
GrafPort gDialogPort;

class SignatureScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    fake::S().msStep = 5;
    ResetEventState();
    gCalls.clear();
    ShellUiHooks& hooks = TheShellUiHooks();
    hooks = ShellUiHooks{};
    hooks.getNewDialog = [](SInt16 id) -> void* {
      gCalls += "new(" + std::to_string(id) + ")";
      // The dialog is just a port here, which is why dialogPort can cast the same pointer back.
      return &gDialogPort;
    };
    hooks.dialogPort = [](void* d) { return static_cast<GrafPort*>(d); };
    hooks.drawDialog = [](void*) { gCalls += " draw"; };
    hooks.emptyUpdateRegion = [](void*) { gCalls += " empty"; };
    hooks.disposeDialog = [](void*) { gCalls += " dispose"; };
    hooks.sizeWindow = [](void*, SInt16, SInt16) { gCalls += " size"; };
  }
  void TearDown() override {
    TheShellUiHooks() = ShellUiHooks{};
    InstallHost(nullptr);
  }
};

TEST(SignatureFrame, BelowTheItemsAndCentredWithTruncation) {
  Rect port{0, 0, 100, 301};
  Rect picture{0, 0, 40, 200};
  // (301 - 200) / 2 = 50; the picture starts at the port's height.
  EXPECT_EQ(SignaturePictureFrame(port, picture), (Rect{100, 50, 140, 250}));
  Rect wide{0, 0, 10, 401};
  EXPECT_EQ(SignaturePictureFrame(port, wide).left, -50);  // (301 - 401) / 2 truncated toward zero
}

TEST_F(SignatureScreenTest, WithoutSignatureFileTheDialogIsDrawnUntilAKey) {
  PostEvent(keyDown, 'x');
  GrafPtr before = thePort;
  orva_ecran_signature();
  // No size call appears in the string: without a picture the dialog keeps its size.
  EXPECT_EQ(gCalls, "new(-9999) draw empty dispose");
  EXPECT_EQ(thePort, before);
  EventRecord e;
  EXPECT_FALSE(EventAvail(everyEvent, &e));  // the key ended the wait and was taken
}

TEST_F(SignatureScreenTest, AHeldButtonEndsTheWaitAtOnceAndAbout140PassesOtherwise) {
  ShellMouseButton(kShellLeftButton, true, 1, 1);
  // Flushing removes the mouse-down event, so only the held state of the button can end the wait.
  FlushEvents(everyEvent, 0);
  std::uint32_t start = fake::S().ms;
  orva_ecran_signature();
  EXPECT_LT(fake::S().ms - start, 100u);
  ShellMouseButton(kShellLeftButton, false, 1, 1);
  FlushEvents(everyEvent, 0);
  start = fake::S().ms;
  orva_ecran_signature();
  // 140 x 3 = 420 ticks, and at 60 ticks a second that is 7000 ms, between the two bounds.
  EXPECT_GT(fake::S().ms - start, 6900u);  // 140 passes of 3 ticks: about seven seconds
  EXPECT_LT(fake::S().ms - start, 7200u);
}

TEST_F(SignatureScreenTest, NoDialogNoScreen) {
  TheShellUiHooks().getNewDialog = [](SInt16) -> void* { return nullptr; };
  orva_ecran_signature();
  // With a null dialog, nothing may be drawn, emptied or disposed.
  EXPECT_EQ(gCalls, "");
}

}  // namespace
