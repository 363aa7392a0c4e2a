// The frames as drawn: a document window active and inactive, a dialog frame, a minimized window's
// icon on the desktop. Each scene's pixels are compared by hash; the PNG is written beside the test
// program for a look (window_golden_<name>.png).
#include "toolbox_ui/tests/window_test_support.h"

#include <cstdio>

#ifdef TOLKA_HAVE_PNG_WRITER
#include "graphics/png/port_png.h"
#endif
#include "toolbox_ui/windows/desktop.h"
#include "toolbox_ui/windows/minimize.h"

namespace wm_test {
namespace {

// FNV-1a over the rows of r.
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
  const std::string path = std::string("window_golden_") + name + ".png";
  EXPECT_TRUE(WritePixelsPNG(ScreenPixels() + r.top * ScreenStride() + r.left, r.right - r.left, r.bottom - r.top,
                             ScreenStride(), path.c_str()));
#endif
  const std::uint64_t h = HashPixels(r);
  std::printf("%s: 0x%016llx\n", name, static_cast<unsigned long long>(h));
  return h;
}

using WindowGoldenTest = WindowTest;

TEST_F(WindowGoldenTest, Frames) {
  if (!OpenSystemFiles()) GTEST_SKIP() << "WINIT.RSR and WLANG.RSR are not built";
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
  WindowPtr icon = Document(R(300, 320, 380, 520), "Fen\x90tre r\x8E" "duite en ic\x99ne");
  orva_minimise_fenetre(icon);
  SendBehind(icon, nullptr);
  // Hashes of the scenes as drawn with this tree's art and fonts (look at the PNGs after a change).
  EXPECT_EQ(Snapshot("document_inactive", R(36, 195, 166, 406)), 0x8a00fd573e31b8c3ull);
  EXPECT_EQ(Snapshot("document_active", R(66, 415, 196, 626)), 0xb633a42fc10f85faull);
  EXPECT_EQ(Snapshot("dialog", R(250, 50, 340, 270)), 0xc25236fe33d7a717ull);
  EXPECT_EQ(Snapshot("minimized", R(70, 0, 140, 160)), 0x2a5194c87af0fa65ull);
  const Rect roundBounds = R(380, 340, 450, 600);
  WindowPtr rounded = NewWindow(nullptr, &roundBounds, "Arrondie", true, rDocProc, nullptr, true, 0);
  const Rect plainBounds = R(380, 40, 440, 200), shadowBounds = R(380, 230, 440, 310);
  WindowPtr plain = NewWindow(nullptr, &plainBounds, "", true, plainDBox, nullptr, false, 0);
  WindowPtr shadow = NewWindow(nullptr, &shadowBounds, "", true, altDBoxProc, nullptr, false, 0);
  SelectWindow(rounded);
  EXPECT_EQ(Snapshot("simple_frames", R(355, 30, 460, 610)), 0xcad2fd2b810add99ull);  // plain, shadow, rounded
  Snapshot("screen", R(0, 0, kScreenHeight, kScreenWidth));
  (void)plain;
  (void)shadow;
  (void)back;
  (void)front;
  (void)dialog;
}

}  // namespace
}  // namespace wm_test
