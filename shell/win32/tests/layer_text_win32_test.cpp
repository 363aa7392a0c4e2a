// The layer's text in a Windows font on this host: the text code asks the host's GDI font service,
// and the ink lands in the port's WinG buffer at the pen, in the port's foreground colour.
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/palette.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/shapes.h"
#include "graphics/text.h"

#include <gtest/gtest.h>

#include "shell/win32/gdi_text.h"
#include "shell/win32/win32_host.h"
#include "shell/win32/wing_library.h"

namespace {

constexpr SInt16 kWidth = 160;
constexpr SInt16 kHeight = 48;

class LayerTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TryLoadWinG(kWinGLibraryName), WinGLoadResult::Loaded);
    InstallWin32Host();
    if (screenBufferId == 0) {
      Rect screen{0, 0, 60, 200};
      InitGrafScreen(&screen);
    }
    ASSERT_TRUE(NewOffscreenPort(&port_, kWidth, kHeight));
    SetPort(&port_);
    Rect all{0, 0, kHeight, kWidth};
    EraseRect(&all);
    InitFonts();
  }
  void TearDown() override {
    DisposeOffscreenPort(&port_);
    Win32ReleaseTextResources();
  }
  // Columns and rows holding the given index.
  Rect InkBox(UInt8 index) const {
    const UInt8* bits = GetOffscreenBits(&port_.portBits);
    const int stride = GetOffscreenStride(&port_.portBits);
    Rect box{kHeight, kWidth, 0, 0};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (bits[y * stride + x] != index) continue;
        if (y < box.top) box.top = SInt16(y);
        if (x < box.left) box.left = SInt16(x);
        if (y + 1 > box.bottom) box.bottom = SInt16(y + 1);
        if (x + 1 > box.right) box.right = SInt16(x + 1);
      }
    }
    return box;
  }
  GrafPort port_{};
};

TEST_F(LayerTextTest, WindowsFontTextLandsAtThePenInTheForegroundColour) {
  TextFont(21);  // a Windows font number (drawn with GDI)
  TextSize(16);
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  const UInt8 ink = UInt8(Color2Index(&red));
  FontInfo info{};
  GetFontInfo(&info);
  ASSERT_GT(info.ascent, 0);
  const SInt16 width = StringWidth("Tolka");
  ASSERT_GT(width, 0);

  MoveTo(10, 30);
  DrawString("Tolka");
  EXPECT_EQ(port_.pnLoc.h, 10 + width) << "the pen moves past the text";
  EXPECT_EQ(port_.pnLoc.v, 30);

  const Rect box = InkBox(ink);
  ASSERT_LT(box.left, box.right) << "no ink in the foreground colour";
  EXPECT_GE(box.left, 10);
  EXPECT_LE(box.right, 10 + width + 2);
  EXPECT_GE(box.top, 30 - info.ascent) << "nothing above the ascent";
  EXPECT_LE(box.bottom, 30 + info.descent) << "nothing below the descent";
  EXPECT_LE(box.top, 30 - info.ascent / 2) << "capitals reach well above the baseline";
}

}  // namespace
