// The frames as drawn: a document window active and inactive, a dialog frame, a minimized window's
// icon on the desktop. Each scene is compared with its golden image (golden/window_<name>.png).
#include "toolbox_ui/tests/window_test_support.h"

#include "tests/support/golden_image.h"
#include "toolbox_ui/windows/desktop.h"
#include "toolbox_ui/windows/minimize.h"

namespace wm_test {
namespace {

// The screen's pixels of r through the layer's palette.
golden::Image Scene(const Rect& r) {
  return golden::ImageOfLayerPixels(ScreenPixels() + r.top * ScreenStride() + r.left, r.right - r.left,
                                    r.bottom - r.top, ScreenStride());
}

#define EXPECT_SCENE(name, r) EXPECT_MATCHES_GOLDEN(Scene(r), std::string("window_") + (name))

using WindowGoldenTest = WindowTest;

TEST_F(WindowGoldenTest, Frames) {
  if (!OpenSystemFiles()) FAIL() << MissingSystemFiles();
  orva_change_image_bureau(-9996);
  WindowPtr back = Document(R(60, 200, 160, 400), "Inactive");
  WindowPtr front = Document(R(90, 420, 190, 620), "Active window");
  SetPort(front);
  DrawGrowIcon(front);
  SetPort(back);
  DrawGrowIcon(back);
  const Rect dialogBounds = R(260, 60, 330, 260);
  WindowPtr dialog = NewWindow(nullptr, &dialogBounds, "", true, dBoxProc, nullptr, false, 0);
  SendBehind(dialog, nullptr);
  WindowPtr icon = Document(R(300, 320, 380, 520),
                            "Fen\x90tre r\x8E"
                            "duite en ic\x99ne");
  orva_minimise_fenetre(icon);
  SendBehind(icon, nullptr);
  // The scenes as drawn with this tree's art and fonts.
  EXPECT_SCENE("document_inactive", R(36, 195, 166, 406));
  EXPECT_SCENE("document_active", R(66, 415, 196, 626));
  EXPECT_SCENE("dialog", R(250, 50, 340, 270));
  EXPECT_SCENE("minimized", R(70, 0, 140, 160));
  const Rect roundBounds = R(380, 340, 450, 600);
  WindowPtr rounded = NewWindow(nullptr, &roundBounds, "Arrondie", true, rDocProc, nullptr, true, 0);
  const Rect plainBounds = R(380, 40, 440, 200), shadowBounds = R(380, 230, 440, 310);
  WindowPtr plain = NewWindow(nullptr, &plainBounds, "", true, plainDBox, nullptr, false, 0);
  WindowPtr shadow = NewWindow(nullptr, &shadowBounds, "", true, altDBoxProc, nullptr, false, 0);
  SelectWindow(rounded);
  EXPECT_SCENE("simple_frames", R(355, 30, 460, 610));  // plain, shadow, rounded
  (void)plain;
  (void)shadow;
  (void)back;
  (void)front;
  (void)dialog;
}

}  // namespace
}  // namespace wm_test
