// The page converter: what a recorded page turns into on the device, mapped, clamped and in solid
// colours; regions left off; unknown opcodes and headers end the page with their message.
#include "graphics/print/picture_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/pen.h"
#include "graphics/picture.h"
#include "graphics/polygon.h"
#include "graphics/port_colors.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "graphics/tests/font_test_support.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "page_log_device.h"

using print_test::LogDevice;

namespace {

// Checks the page converter from end to end: a page is recorded through the drawing calls, or
// built byte by byte, then replayed onto a LogDevice whose lines are compared. The fixture
// supplies the port, the recorded page and a default setup in which one page unit becomes four
// device pixels, so most expected numbers are the drawn ones times 4. A printed page's log starts
// and ends with a viewport offset, which is why the expected counts are two above the number of
// drawing calls. Error messages are read from the recorded system errors, cleared before each
// test.
constexpr Pattern kBlack{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
// Alternating bits, 32 of 64 set: an even mix of the two colours.
constexpr Pattern kGray{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
constexpr Pattern kWhite{{0, 0, 0, 0, 0, 0, 0, 0}};

class PicturePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen and fonts are set up only while there is no screen buffer, so later tests in the
    // same process can reuse them.
    if (screenBufferId == 0) {
      ThePortablePixelBuffers().SetWindowSize(64, 48);
      Rect screen{0, 0, 48, 64};
      InitGrafScreen(&screen);
      InitFonts();
    }
    ASSERT_TRUE(NewOffscreenPort(&port_, 64, 48));
    ClearRecordedSystemErrors();
  }
  void TearDown() override {
    // Only a page made by Record is released here. Tests that build a handle themselves must
    // dispose of it, since page_ does not point to it.
    if (page_) KillPicture(page_);
    DisposeOffscreenPort(&port_);
  }
  // Records a page of frame (0, 0, 100, 100) drawn by draw.
  PicHandle Record(void (*draw)(), Rect frame = Rect{0, 0, 100, 100}) {
    SetPort(&port_);
    page_ = OpenPicture(&frame);
    draw();
    ClosePicture();
    return page_;
  }
  // Everything between the viewport offsets, for a 400 x 400 page at 288 dots per inch.
  std::vector<std::string> Print(PicHandle pic, PageResult expect = PageResult::kPrinted, PicturePageSetup setup = {}) {
    // A page width of 0 stands for "use the default". With the usual 100 x 100 frame the scale is
    // 400 / 100 = 4, the same as 288 / 72, so coordinates and point sizes grow alike.
    if (setup.pageWidth == 0) setup = PicturePageSetup{400, 400, 288, 288, 288};
    LogDevice device;
    EXPECT_EQ(PrintPicturePage(pic, setup, device), expect);
    return device.calls;
  }

  GrafPort port_{};
  PicHandle page_ = nullptr;
};

TEST_F(PicturePageTest, BlackFrameRectPrintsAPenSizedOutlineInTheForegroundColour) {
  const auto calls = Print(Record([] {
    const Rect r{10, 20, 30, 60};
    FrameRect(&r);
    PenSize(3, 2);
    FrameRect(&r);
  }));
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], "offset 0,0");
  // Rect lists top, left, bottom, right: left 20 and top 10 become 80,40, and right 60 and bottom
  // 30 become 240,120. The fifth point repeats the first to close the outline.
  EXPECT_EQ(calls[1], "polyline w1 #000000 80,40 240,40 240,120 80,120 80,40");
  // The 3 x 2 pen gives width 3: the larger side, not multiplied by the page scale. PenSize itself
  // adds no line to the log.
  EXPECT_EQ(calls[2], "polyline w3 #000000 80,40 240,40 240,120 80,120 80,40");
  EXPECT_EQ(calls[3], "offset 0,0");
}

TEST_F(PicturePageTest, PatternsPrintAsTheMixOfForegroundAndBackground) {
  const auto calls = Print(Record([] {
    const Rect r{0, 0, 10, 10};
    PenPat(&kGray);
    PaintRect(&r);
    FillRect(&r, &kBlack);
    FillRect(&r, &kWhite);
    ForeColor(redColor);
    FillRect(&r, &kBlack);
    EraseRect(&r);
    InvertRect(&r);
  }));
  ASSERT_EQ(calls.size(), 8u);
  // 32 of 64 bits are set, so each component is (32 x 0 + 32 x 255) / 64 = 127.5, cut to 127, or
  // 7f.
  EXPECT_EQ(calls[1], "fill rect 0,0,40,40 #7f7f7f");  // 50 % gray over black on white
  EXPECT_EQ(calls[2], "fill rect 0,0,40,40 #000000");
  EXPECT_EQ(calls[3], "fill rect 0,0,40,40 #ffffff");
  // The exact red depends on the palette, so only the rectangle is compared here and the next line
  // merely rules out black.
  EXPECT_EQ(calls[4].substr(0, 20), "fill rect 0,0,40,40 ");
  EXPECT_NE(calls[4], "fill rect 0,0,40,40 #000000");  // the red foreground
  EXPECT_EQ(calls[5], "fill rect 0,0,40,40 #ffffff");  // erased in the white background pattern
  EXPECT_EQ(calls[6], "invert rect 0,0,40,40");
}

TEST_F(PicturePageTest, PatternColorCountsTheSetBits) {
  EXPECT_EQ(PatternColor(kBlack, kCubeBlack, kCubeWhite), (DeviceColor{0, 0, 0}));
  EXPECT_EQ(PatternColor(kWhite, kCubeBlack, kCubeWhite), (DeviceColor{255, 255, 255}));
  EXPECT_EQ(PatternColor(kGray, kCubeBlack, kCubeWhite), (DeviceColor{127, 127, 127}));
  const Pattern quarter{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};  // 16 of 64 bits
  // (16 x 0 + 48 x 255) / 64 = 191.25, cut to 191.
  EXPECT_EQ(PatternColor(quarter, kCubeBlack, kCubeWhite), (DeviceColor{191, 191, 191}));
}

TEST_F(PicturePageTest, MappedCoordinatesAreClampedTo32700) {
  // The cases cover plain scaling, both clamps, a large product (32767 x 32767), rounding and the
  // zero sizes. -7 x 3 / 2 is -10.5 and gives -10, so the division cuts towards zero; a page or
  // frame size of 0 gives 0 rather than a division by zero.
  struct Case {
    std::int32_t x, page, frame, want;
  } cases[] = {
      {100, 400, 100, 400},     {20000, 400, 100, 32700}, {-20000, 400, 100, -32700},
      {32767, 32767, 1, 32700}, {-7, 3, 2, -10},          {5, 0, 100, 0},
      {5, 400, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapPageCoordinate(c.x, c.page, c.frame), c.want) << c.x << " " << c.page << "/" << c.frame;
  const auto calls = Print(Record([] {
    const Rect r{-20000, 10, 20000, 20};
    PaintRect(&r);
  }));
  ASSERT_EQ(calls.size(), 3u);
  // Top and bottom would be -80000 and 80000 and are each clamped, while left 10 and right 20
  // scale normally to 40 and 80.
  EXPECT_EQ(calls[1], "fill rect 40,-32700,80,32700 #000000");
}

TEST_F(PicturePageTest, RegionsNeverReachThePaper) {
  const auto calls = Print(Record([] {
    RgnHandle rgn = NewRgn();
    SetRectRgn(rgn, 5, 5, 50, 50);
    FrameRgn(rgn);
    PaintRgn(rgn);
    EraseRgn(rgn);
    InvertRgn(rgn);
    FillRgn(rgn, &kGray);
    DisposeRgn(rgn);
  }));
  // Five region calls were recorded, yet only the two viewport offsets are logged, and the page
  // still counts as printed.
  EXPECT_EQ(calls, (std::vector<std::string>{"offset 0,0", "offset 0,0"}));
}

TEST_F(PicturePageTest, TheFramesTopLeftLandsOnThePageOrigin) {
  const auto calls = Print(Record(
      [] {
        MoveTo(10, 10);
        LineTo(20, 15);
        Line(5, 0);
      },
      Rect{10, 10, 110, 110}));
  ASSERT_EQ(calls.size(), 4u);
  // The frame starts at 10,10, so the offset is -10 x 4 on both axes. Coordinates stay relative to
  // the picture's own origin: the line start is logged as 40,40 and the offset brings it to 0,0.
  EXPECT_EQ(calls[0], "offset -40,-40");
  EXPECT_EQ(calls[1], "polyline w1 #000000 40,40 80,60");
  // Line is relative: from 20,15 it moves 5 across to 25,15, which maps to 100,60. It starts where
  // LineTo left the pen, so the replay must carry the pen position between opcodes.
  EXPECT_EQ(calls[2], "polyline w1 #000000 80,60 100,60");
}

TEST_F(PicturePageTest, ShapesOvalsArcsAndPolygons) {
  const auto calls = Print(Record([] {
    const Rect r{0, 0, 20, 40};
    FrameOval(&r);
    PaintOval(&r);
    FrameRoundRect(&r, 8, 6);
    FillRoundRect(&r, 8, 6, &kGray);
    PaintArc(&r, 0, 90);
    // Between OpenPoly and ClosePoly the lines are collected into the polygon and not drawn; a
    // stray polyline would raise the call count above 8.
    PolyHandle poly = OpenPoly();
    MoveTo(0, 0);
    LineTo(10, 0);
    LineTo(10, 10);
    ClosePoly();
    PaintPoly(poly);
    KillPoly(poly);
  }));
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[1], "frame-ellipse 0,0,160,80 w1 #000000");
  EXPECT_EQ(calls[2], "fill ellipse 0,0,160,80 #000000");
  // The corner size scales with the page as well: 8 x 6 becomes 32 x 24.
  EXPECT_EQ(calls[3], "frame-roundrect 0,0,160,80 32x24 w1 #000000");
  EXPECT_EQ(calls[4], "fill roundrect 0,0,160,80 #7f7f7f");
  EXPECT_EQ(calls[5], "fill polygon 92 #000000");  // the centre and 91 points along a quarter
  EXPECT_EQ(calls[6], "fill polygon 3 #000000");
}

TEST_F(PicturePageTest, BitmapTextIsStretchedInk) {
  // Stays in scope through both recording and replay, so font 3 can be found in each.
  font_test::FontFile file({font_test::FontResource(3, 12, font_test::SmallStrike())});
  const auto calls = Print(Record([] {
    TextFont(3);
    TextSize(12);
    MoveTo(10, 20);
    DrawString("Ab");
    // Only the font changes; size 12 stays in force, which the height check below relies on.
    TextFont(SInt16(kFirstWindowsFont));
    MoveTo(10, 40);
    DrawString("Ab");
  }));
  // One mask a glyph, side by side, then the host-font line.
  ASSERT_EQ(calls.size(), 5u) << ::testing::PrintToString(calls);
  EXPECT_EQ(calls[1].substr(0, 5), "mask ");
  EXPECT_EQ(calls[2].substr(0, 5), "mask ");
  EXPECT_NE(calls[1].find(" #000000"), std::string::npos);
  EXPECT_EQ(calls[3].substr(0, 22), "font-text 40,160 'Ab' ");
  // 12 points at 288 dots per inch: 48 dots high.
  EXPECT_NE(calls[3].find(" 48 #000000"), std::string::npos);
}

// The left edge of the n-th mask call's destination.
int MaskLeft(const std::vector<std::string>& calls, int n) {
  // n counts down only on mask lines, because the prefix is tested first. The left edge is the
  // first number after the arrow, and stoi stops at its comma. With too few masks the result is
  // -99999, far outside the clamped coordinate range, so it cannot pass for a real edge.
  for (const std::string& c : calls)
    if (c.rfind("mask ", 0) == 0 && n-- == 0) return std::stoi(c.substr(c.find("-> ") + 3));
  return -99999;
}

TEST_F(PicturePageTest, SpaceExtraWidensTheSpacesOfBitmapText) {
  font_test::FontFile file({font_test::FontResource(3, 12, font_test::SmallStrike())});
  const auto plain = Print(Record([] {
    TextFont(3);
    TextSize(12);
    MoveTo(10, 20);
    DrawString("A A");
  }));
  const auto wide = Print(Record([] {
    TextFont(3);
    TextSize(12);
    // The extra width is 16.16 fixed point, so 2 << 16 means 2.0 points for each space.
    SpaceExtra(2 << 16);
    MoveTo(10, 20);
    DrawString("A A");
  }));
  // The glyph after the space moves by 2 points, 8 dots at 288 dots per inch; the first stays.
  EXPECT_EQ(MaskLeft(wide, 0), MaskLeft(plain, 0));
  ASSERT_NE(MaskLeft(plain, 1), -99999);  // the space has no ink: two masks
  EXPECT_EQ(MaskLeft(wide, 1) - MaskLeft(plain, 1), 8) << ::testing::PrintToString(wide);
}

TEST_F(PicturePageTest, TextWithoutResolutionUsesHostFonts) {
  font_test::FontFile file({font_test::FontResource(3, 12, font_test::SmallStrike())});
  PicHandle pic = Record([] {
    TextFont(3);
    TextSize(12);
    MoveTo(10, 20);
    DrawString("A");
  });
  // The page width is not 0, so Print keeps this setup, with its text resolution of 0, instead of
  // its default.
  const auto none = Print(pic, PageResult::kPrinted, PicturePageSetup{400, 400, 288, 288, 0});
  ASSERT_EQ(none.size(), 3u);
  EXPECT_EQ(none[1].substr(0, 20), "font-text 40,80 'A' ");
  LogDevice noStretch;
  noStretch.stretch = false;
  // The same picture is replayed a second time, now with a text resolution of 288. The device's
  // refusal to stretch is enough on its own to send the text to host fonts.
  EXPECT_EQ(PrintPicturePage(pic, PicturePageSetup{400, 400, 288, 288, 288}, noStretch), PageResult::kPrinted);
  ASSERT_EQ(noStretch.calls.size(), 3u);
  EXPECT_EQ(noStretch.calls[1].substr(0, 20), "font-text 40,80 'A' ");
  EXPECT_EQ(PrinterTextResolution(0, 300, 600), 600);
  EXPECT_EQ(PrinterTextResolution(1, 300, 600), 72);
  EXPECT_EQ(PrinterTextResolution(2, 300, 600), 0);
}

// A version 2 picture written byte by byte.
Handle Version2(std::vector<UInt8> body) {
  std::vector<UInt8> b = {0, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00};
  b.resize(40, 0);
  b.insert(b.end(), body.begin(), body.end());
  Handle h = NewHandle(Size(b.size()));
  std::memcpy(*h, b.data(), b.size());
  return h;
}

TEST_F(PicturePageTest, AnUnknownOpcodeEndsThePageWithItsMessageAndThePortIsGivenBack) {
  Handle h = Version2({0x00, 0x31, 0, 0, 0, 0, 0, 10, 0, 10,  // paintRect
                       0x00, 0x12, 0, 0,                      // BkPixPat: not accepted on paper
                       0x00, 0x31, 0, 0, 0, 0, 0, 20, 0, 20, 0x00, 0xFF});
  SetPort(&port_);
  // A pen size that differs from the default, so the check after printing shows that the port's
  // state came back.
  PenSize(2, 2);
  const auto calls = Print(reinterpret_cast<PicHandle>(h), PageResult::kUnknownOpcode);
  ASSERT_EQ(calls.size(), 3u);
  // The rectangle before the unknown opcode is already on the page and stays there; the 20 x 20
  // one after it is not printed.
  EXPECT_EQ(calls[1], "fill rect 0,0,40,40 #000000");
  EXPECT_EQ(calls[2], "offset 0,0");  // the clean-up still runs
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], "CvtPictureEnGDI : Opcode $0012 inconnu");
  EXPECT_EQ(thePort, &port_);
  EXPECT_EQ(port_.pnSize.h, 2);
  DisposHandle(h);
}

TEST_F(PicturePageTest, UnknownKindsVersionsAndTruncatedDataAreRefused) {
  struct Case {
    // Each handle is made exactly as long as these bytes, so running out of operands means
    // reaching the real end of the data. A null message means that nothing may be reported: an
    // empty frame ends the page silently.
    std::vector<UInt8> bytes;
    PageResult result;
    const char* message;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0x12, 0x34}, PageResult::kUnknownKind, kCvtUnknownKindMessage},
      {{0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0x00, 0x11, 0x01, 0x00}, PageResult::kBadVersion, kCvtBadVersionMessage},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0x11, 0x01, 0xFF}, PageResult::kEmptyFrame, nullptr},
      // version 1: paintRect cut short
      {{0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0x11, 0x01, 0x31, 0, 0},
       PageResult::kBadData,
       "CvtPictureEnGDI : donn\xE9"
       "es incoh\xE9rentes (opcode $0031)"},
  };
  for (const Case& c : cases) {
    ClearRecordedSystemErrors();
    Handle h = NewHandle(Size(c.bytes.size()));
    std::memcpy(*h, c.bytes.data(), c.bytes.size());
    Print(reinterpret_cast<PicHandle>(h), c.result);
    if (c.message) {
      ASSERT_EQ(RecordedSystemErrors().size(), 1u);
      EXPECT_EQ(RecordedSystemErrors()[0], c.message);
    } else {
      EXPECT_TRUE(RecordedSystemErrors().empty());
    }
    DisposHandle(h);
  }
}

TEST_F(PicturePageTest, OneBitImagesPrintMonochromeAndColourImagesThroughTheirTable) {
  // BitsRect 0x90: rowBytes 2, bounds 0,0,2,16, srcRect, dstRect, mode, two unpacked rows.
  Handle mono = Version2({0x00, 0x90, 0, 2, 0, 0, 0, 0, 0,  2, 0, 16,   0,    0,    0,    0,    0,    2,    0,
                          16,   0,    0, 0, 0, 0, 2, 0, 16, 0, 0, 0xF0, 0x0F, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF});
  // The device is created here instead of calling Print, which returns only the call log and would
  // lose lastImage.
  LogDevice device;
  EXPECT_EQ(PrintPicturePage(reinterpret_cast<PicHandle>(mono), PicturePageSetup{400, 400, 288, 288, 288}, device),
            PageResult::kPrinted);
  ASSERT_EQ(device.calls.size(), 3u);
  EXPECT_EQ(device.calls[1], "mono 16x2 -> 0,0,64,8");
  // One-bit rows arrive with their bits unchanged, 2 bytes for each 16-pixel row.
  EXPECT_EQ(device.lastImage, (std::vector<UInt8>{0xF0, 0x0F, 0x00, 0xFF}));
  DisposHandle(mono);

  // PackBitsRect 0x98 of a 2-bit PixMap with two colours, rowBytes 1 (unpacked rows).
  std::vector<UInt8> body = {0x00, 0x98, 0x80, 1, 0, 0, 0, 0, 0, 1, 0, 4};
  const std::vector<UInt8> pm = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x48, 0, 0, 0, 0x48, 0, 0, 0, 0,
                                 0, 2, 0, 1, 0, 2, 0, 0, 0, 0,    0, 0, 0, 0,    0, 0, 0, 0};
  body.insert(body.end(), pm.begin(), pm.end());
  const std::vector<UInt8> table = {0, 0, 0,    0,    0, 0, 1,            // ctSeed, ctFlags 0, ctSize 1
                                    0, 0, 0xFF, 0xFF, 0, 0, 0,    0,      // 0: red
                                    0, 1, 0,    0,    0, 0, 0xFF, 0xFF};  // 1: blue
  // Supplies the first byte of the four-byte ctSeed; with the seven bytes that open table it
  // completes the 8-byte colour table header.
  body.push_back(0);
  body.insert(body.end(), table.begin(), table.end());
  // Source and destination rectangles, the mode, then the single pixel byte 0x11. The zero after
  // it pads the data to an even length, so that the end opcode 0x00FF starts on a word boundary.
  const std::vector<UInt8> tail = {0, 0, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 1, 0, 4, 0, 0, 0x11, 0x00, 0x00, 0xFF};
  body.insert(body.end(), tail.begin(), tail.end());
  Handle colour = Version2(body);
  LogDevice rgb;
  EXPECT_EQ(PrintPicturePage(reinterpret_cast<PicHandle>(colour), PicturePageSetup{400, 400, 288, 288, 288}, rgb),
            PageResult::kPrinted);
  ASSERT_EQ(rgb.calls.size(), 3u) << ::testing::PrintToString(rgb.calls);
  EXPECT_EQ(rgb.calls[1], "rgb 4x1 -> 0,0,16,4");
  // 0x11 is 00 01 00 01 in 2-bit steps, indexes 0, 1, 0, 1: red, blue, red, blue, each written as
  // three bytes in red, green, blue order.
  EXPECT_EQ(rgb.lastImage, (std::vector<UInt8>{255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255}));
  DisposHandle(colour);
}

}  // namespace
