// The GDI back end under Wine, on a memory device context over a 32-bit DIB section standing in for
// the printer: recorded pages printed at one dot a point, read back as text pictures
// ('#' black, '.' white, 'g' mid-gray, 'r' red, '?' anything else).
#include "shell/win32/gdi_page_device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/pen.h"
#include "graphics/picture.h"
#include "graphics/port_colors.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/print/picture_page.h"
#include "graphics/shapes.h"
#include "graphics/tests/font_test_support.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"

namespace {

// At one dot a point, a coordinate in the tests is also a character position in the expected rows.
constexpr int kWidth = 16, kHeight = 12;

// Owns the context and the bitmap. The bits belong to the bitmap and are gone once it is deleted.
struct Printer {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  std::uint32_t* bits = nullptr;
  Printer() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    // A negative height stores the top row first, so pixel x = 2, y = 1 is bits[1 * 16 + 2] =
    // bits[18].
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<std::uint32_t*>(p);
    old = SelectObject(dc, bitmap);
    // Starts as white paper; a pixel is 0x00RRGGBB.
    for (int i = 0; i < kWidth * kHeight; ++i) bits[i] = 0xFFFFFF;
  }
  ~Printer() {
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  std::string Text() {
    // GDI may hold drawing calls back in a batch; they must be carried out before the bits are
    // read directly.
    GdiFlush();
    std::string out;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t c = bits[y * kWidth + x];
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        char ch = '?';
        // The ranges leave gaps on purpose-neutral ground: 128, 128, 128 gives 'g' and 255, 0, 0
        // gives 'r', while a gray of 80 falls between them and gives '?'.
        if (r < 64 && g < 64 && b < 64)
          ch = '#';
        else if (r > 192 && g > 192 && b > 192)
          ch = '.';
        else if (r > 100 && r < 160 && g > 100 && g < 160 && b > 100 && b < 160)
          ch = 'g';
        else if (r > 192 && g < 64 && b < 64)
          ch = 'r';
        out += ch;
      }
      out += '\n';
    }
    return out;
  }
};

class GdiPageDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sets up the screen only when no screen buffer exists yet, so later tests in the same program
    // reuse it.
    if (screenBufferId == 0) {
      ThePortablePixelBuffers().SetWindowSize(64, 48);
      // A Rect lists top, left, bottom, right: this one is 64 wide and 48 high, like the window
      // size above.
      Rect screen{0, 0, 48, 64};
      InitGrafScreen(&screen);
      InitFonts();
    }
    ASSERT_TRUE(NewOffscreenPort(&port_, 64, 48));
  }
  void TearDown() override { DisposeOffscreenPort(&port_); }
  // Prints what draw records on a page of kWidth x kHeight points at 72 dots per inch.
  std::string Print(void (*draw)()) {
    // Recording goes through the current port, so the port is set before the picture is opened.
    SetPort(&port_);
    const Rect frame{0, 0, kHeight, kWidth};
    PicHandle pic = OpenPicture(&frame);
    draw();
    ClosePicture();
    Printer printer;
    POINT before{};
    GetViewportOrgEx(printer.dc, &before);
    HGDIOBJ pen = GetCurrentObject(printer.dc, OBJ_PEN);
    {
      // The inner scope destroys the device before the checks below, which expect the context to
      // have its origin and pen back.
      GdiPageDevice device(printer.dc);
      EXPECT_EQ(PrintPicturePage(pic, PicturePageSetup{kWidth, kHeight, 72, 72, 72}, device), PageResult::kPrinted);
    }
    POINT after{};
    GetViewportOrgEx(printer.dc, &after);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(GetCurrentObject(printer.dc, OBJ_PEN), pen);  // the page's pen deleted, the DC's own back
    KillPicture(pic);
    return printer.Text();
  }
  GrafPort port_{};
};

// Ends each row with a newline, as Printer::Text does, so that the two strings can match.
std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) out += std::string(r) + "\n";
  return out;
}

// The expected outline reaches row 6 and column 8, the frame's bottom and right coordinates. The
// painted box stops short of its own, covering rows 8 to 10 and columns 10 to 13, and the line to
// x = 6 ends at column 5.
TEST_F(GdiPageDeviceTest, RectanglesAndLines) {
  EXPECT_EQ(Print([] {
              const Rect frame{2, 2, 6, 8};
              FrameRect(&frame);
              const Rect box{8, 10, 11, 14};
              PaintRect(&box);
              MoveTo(0, 10);
              LineTo(6, 10);
            }),
            Rows({"................", "................", "..#######.......", "..#.....#.......", "..#.....#.......",
                  "..#.....#.......", "..#######.......", "................", "..........####..", "..........####..",
                  "######....####..", "................"}));
}

TEST_F(GdiPageDeviceTest, PatternsPrintInTheirMixedColour) {
  EXPECT_EQ(Print([] {
              // Half of the bits are set, so black and white mix to the solid mid-gray 'g' instead
              // of a checkerboard of single dots.
              const Pattern gray{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
              PenPat(&gray);
              const Rect a{1, 1, 4, 5};
              PaintRect(&a);
              // The pen pattern stays in the port; without this reset the red box would be painted
              // through the gray pattern.
              PenNormal();
              ForeColor(redColor);
              const Rect b{1, 8, 4, 12};
              PaintRect(&b);
              ForeColor(blackColor);
              const Pattern white{{0, 0, 0, 0, 0, 0, 0, 0}};
              const Rect c{6, 1, 10, 15};
              PaintRect(&c);
              // Covers the black box just painted. The rows come out white only if an all-white
              // pattern is really printed and not skipped.
              FillRect(&c, &white);
            }),
            Rows({"................", ".gggg...rrrr....", ".gggg...rrrr....", ".gggg...rrrr....", "................",
                  "................", "................", "................", "................", "................",
                  "................", "................"}));
}

// Prints without the Print helper, because this picture is put together byte by byte and not
// recorded.
TEST_F(GdiPageDeviceTest, AOneBitImagePrintsAsAMonochromeBitmap) {
  // A BitsRect picture: an 8 x 2 image stretched onto 8 x 4 at (2, 4).
  const std::vector<UInt8> bytes = {0,    0,    0,    0,    0,    0,   0, kHeight, 0, kWidth, 0x00, 0x11, 0x02, 0xFF,
                                    0x0C, 0x00, 0,    0,    0,    0,   0, 0,       0, 0,      0,    0,    0,    0,
                                    0,    0,    0,    0,    0,    0,   0, 0,       0, 0,      0,    0,    0x00, 0x90,
                                    0,    2,    0,    0,    0,    0,   0, 2,       0, 8,  // rowBytes, bounds
                                    0,    0,    0,    0,    0,    2,   0, 8,              // srcRect
                                    0,    4,    0,    2,    0,    8,   0, 10,             // dstRect
                                    0,    0,                                              // mode
                                    0xF0, 0x00, 0x0F, 0x00, 0x00, 0xFF};
  // A picture is just the bytes behind its handle, so copying them into a new handle makes one
  // that can be printed.
  Handle h = NewHandle(Size(bytes.size()));
  std::memcpy(*h, bytes.data(), bytes.size());
  Printer printer;
  {
    GdiPageDevice device(printer.dc);
    EXPECT_EQ(PrintPicturePage(reinterpret_cast<PicHandle>(h), PicturePageSetup{kWidth, kHeight, 72, 72, 72}, device),
              PageResult::kPrinted);
  }
  DisposHandle(h);
  // Each image row is doubled in height. The first, 0xF0, fills columns 2 to 5 on rows 4 and 5;
  // the second, 0x0F, fills columns 6 to 9 on rows 6 and 7.
  EXPECT_EQ(printer.Text(), Rows({"................", "................", "................", "................",
                                  "..####..........", "..####..........", "......####......", "......####......",
                                  "................", "................", "................", "................"}));
}

TEST_F(GdiPageDeviceTest, BitmapTextPrintsTheLayersGlyphs) {
  // Declared first, so that it outlives both drawings of the text.
  font_test::FontFile file({font_test::FontResource(3, 9, font_test::SmallStrike())});
  // Has no captures, so it converts to the plain function pointer that Print takes.
  const auto draw = [] {
    TextFont(3);
    TextSize(9);
    MoveTo(1, 8);
    DrawString("Ag");
  };
  // The same text drawn by the layer on screen pixels.
  qd_test::Canvas screen(kWidth, kHeight);
  // Draws into the port that is current now. Print makes port_ current, so the screen version is
  // taken first.
  draw();
  std::string want = screen.Text();
  // Without a single black pixel, two blank pictures would match and the comparison below would
  // prove nothing.
  ASSERT_NE(want.find('#'), std::string::npos);
  EXPECT_EQ(Print(draw), want);
}

}  // namespace
