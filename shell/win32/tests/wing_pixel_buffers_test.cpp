// The graphics layer's pixel buffers over the WinG library beside the program: loading and its
// failure messages, buffers the layer addresses directly, the colour table, the palette, and the
// copy to the window.
// The layer's headers before the Windows ones: QuickDraw's Polygon is also a GDI function.
#include "graphics/offscreen.h"
#include "graphics/palette.h"
#include "graphics/portable_pixel_buffers.h"
#include "memory_resources/system_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/win32/wing_library.h"
#include "shell/win32/wing_pixel_buffers.h"

namespace {

// Leaves bit depth and compression at the record's defaults and makes the height negative, so row
// 0 is the top. The colour table differs at every index: entry 7 holds 7, 3, 248 and entry 99
// holds 99, 49, 156, so a pixel drawn through the wrong index shows up as a wrong colour.
PixelBufferFormat Format(int width, int height) {
  PixelBufferFormat f;
  f.biWidth = width;
  f.biHeight = -height;
  for (int i = 0; i < 256; ++i) f.colors[i] = DibColor{UInt8(i), UInt8(i / 2), UInt8(255 - i), 0};
  return f;
}

// A 32-bit memory DC standing in for the window.
struct FakeWindow {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  std::uint32_t* pixels = nullptr;
  int width = 0;
  FakeWindow(int w, int h) : width(w) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // The negative height puts row 0 at the top, and 32-bit rows need no padding, so At can index
    // with y * width + x.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
    pixels = static_cast<std::uint32_t*>(bits);
    std::memset(pixels, 0, std::size_t(w) * std::size_t(h) * 4);
  }
  // GDI does not delete a bitmap that is selected in a DC, so the DC's first bitmap goes back
  // before the other two are deleted.
  ~FakeWindow() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // The top byte of a 32-bit pixel carries no colour and its value after a copy is not fixed, so
  // it is masked off before comparing.
  std::uint32_t At(int x, int y) const { return pixels[y * width + x] & 0xFFFFFF; }
};

// Packs a colour as a 32-bit DIB pixel reads, red in bits 16 to 23. The RGB macro does the
// reverse, with red in the low byte, so this one goes with FakeWindow::At and the macro with
// GetPixel.
std::uint32_t Rgb(const DibColor& c) { return (std::uint32_t(c.red) << 16) | (std::uint32_t(c.green) << 8) | c.blue; }

TEST(LoadWinG, LoadsTheSixEntryPointsOfTheLibraryBesideTheProgram) {
  ClearRecordedSystemErrors();
  // An assertion rather than an expectation: after a failed load the table is empty and the
  // pointer checks below would only repeat the same failure.
  ASSERT_EQ(TryLoadWinG(kWinGLibraryName), WinGLoadResult::Loaded);
  const WinGEntryPoints& w = TheWinG();
  EXPECT_NE(w.createBitmap, nullptr);
  EXPECT_NE(w.recommendDIBFormat, nullptr);
  EXPECT_NE(w.createDC, nullptr);
  EXPECT_NE(w.bitBlt, nullptr);
  EXPECT_NE(w.getDIBColorTable, nullptr);
  EXPECT_NE(w.setDIBColorTable, nullptr);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST(LoadWinG, EachFailureShowsItsMessage) {
  ClearRecordedSystemErrors();
  EXPECT_EQ(TryLoadWinG("NOWING-HERE.DLL"), WinGLoadResult::LibraryMissing);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  // rfind from position 0 is a prefix test; the error number that follows comes from the system
  // and is left out of the comparison.
  EXPECT_EQ(RecordedSystemErrors()[0].rfind("Chargement de WING.DLL : erreur ", 0), 0u) << RecordedSystemErrors()[0];

  // A library without the entry points: the first one looked up is reported.
  ClearRecordedSystemErrors();
  // This library loads on every Windows system but exports no WinG function. Resolving stops at
  // the first missing name, hence exactly one message.
  EXPECT_EQ(TryLoadWinG("KERNEL32.DLL"), WinGLoadResult::EntryMissing);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], "Le fichier WING.DLL est incorrect (fonction WinGCreateBitmap manquante)");
  EXPECT_EQ(TheWinG().createBitmap, nullptr);
  // The entry points are shared by the whole process and the failed attempts emptied them, so the
  // real library is loaded again for the tests that follow.
  ASSERT_EQ(TryLoadWinG(kWinGLibraryName), WinGLoadResult::Loaded);
}

class WinGServiceTest : public ::testing::Test {
 protected:
  // A failed assertion here makes the framework skip the test body, so the tests can count on
  // loaded entry points.
  void SetUp() override { ASSERT_EQ(TryLoadWinG(kWinGLibraryName), WinGLoadResult::Loaded); }
  WinGPixelBuffers service;
  // Null makes the service put back the bitmap it recorded itself. When a test made no context the
  // call returns at once.
  void TearDown() override { service.DeleteContext(nullptr); }
};

TEST_F(WinGServiceTest, RecommendsEightBitTopDown) {
  PixelBufferFormat f;
  // Starting from 24 shows that the 8 expected below was written by the call and was not there
  // before.
  f.biBitCount = 24;
  ASSERT_TRUE(service.RecommendFormat(&f));
  EXPECT_EQ(f.biBitCount, 8);
  EXPECT_EQ(f.biCompression, 0u);
  EXPECT_LT(f.biHeight, 0);
}

TEST_F(WinGServiceTest, BuffersAreTopDownBytesAndRefuseOtherLayouts) {
  ASSERT_TRUE(service.CreateContext());
  void* bits = nullptr;
  PixelBufferHandle b = service.CreateBuffer(Format(8, 4), &bits);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(bits, nullptr);
  service.SelectBuffer(b);
  auto* p = static_cast<UInt8*>(bits);
  // GDI may batch its drawing, so it is flushed before the program touches the bits directly, and
  // again before GDI reads them.
  GdiFlush();
  // 32 bytes are the whole buffer: width 8 is a multiple of 4, so the rows have no padding. The
  // last pixel set below lies at 3 * 8 + 5 = 29.
  std::memset(p, 0, 32);
  p[0 * 8 + 2] = 7;   // row 0 is the top row
  p[3 * 8 + 5] = 99;  // row 3 the bottom one
  GdiFlush();
  const PixelBufferFormat f = Format(8, 4);
  EXPECT_EQ(GetPixel(service.Context(), 2, 0), RGB(f.colors[7].red, f.colors[7].green, f.colors[7].blue));
  EXPECT_EQ(GetPixel(service.Context(), 5, 3), RGB(f.colors[99].red, f.colors[99].green, f.colors[99].blue));
  service.DeleteBuffer(b);  // the selected one: the context gives it up first

  // Each of the three differs from an accepted format in one property: the sign of the height, a
  // width that is not a multiple of 4, or the depth.
  PixelBufferFormat bottomUp = Format(8, 4);
  bottomUp.biHeight = 4;
  PixelBufferFormat oddStride = Format(7, 4);
  PixelBufferFormat deep = Format(8, 4);
  deep.biBitCount = 24;
  for (const PixelBufferFormat* bad : {&bottomUp, &oddStride, &deep}) {
    // Starting from a pointer that is not null proves that a refusal clears the caller's pointer.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(service.CreateBuffer(*bad, &none), nullptr);
    EXPECT_EQ(none, nullptr);
  }
}

TEST_F(WinGServiceTest, ColourTableChangesWhatTheCopyShows) {
  ASSERT_TRUE(service.CreateContext());
  void* bits = nullptr;
  PixelBufferHandle b = service.CreateBuffer(Format(4, 1), &bits);
  ASSERT_NE(b, nullptr);
  service.SelectBuffer(b);
  GdiFlush();
  static_cast<UInt8*>(bits)[0] = 10;
  const DibColor highlight{30, 60, 200, 0};
  // The pixel keeps its index 10; only the colour behind that index changes, and the copy has to
  // pick up the new one.
  service.SetColorTable(10, 1, &highlight);
  FakeWindow window(4, 1);
  service.SetWindowDC(window.dc);
  service.CopyToWindow(b, 0, 0, 1, 1, 0, 0);
  GdiFlush();
  EXPECT_EQ(window.At(0, 0), Rgb(highlight));
  // The fake window's DC is deleted when the body ends, while the service lives on into TearDown,
  // so the service lets go of it first.
  service.SetWindowDC(nullptr);
  service.DeleteBuffer(b);
}

// The copy names the screen buffer even while another buffer is selected, and leaves the selection.
TEST_F(WinGServiceTest, CopyToWindowTakesTheRectangleFromTheNamedBuffer) {
  ASSERT_TRUE(service.CreateContext());
  void* screenBits = nullptr;
  void* otherBits = nullptr;
  const PixelBufferFormat f = Format(16, 8);
  PixelBufferHandle screen = service.CreateBuffer(f, &screenBits);
  PixelBufferHandle other = service.CreateBuffer(f, &otherBits);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(other, nullptr);
  GdiFlush();
  // Each of the 16 * 8 = 128 screen bytes holds its own offset, so a copied colour tells which
  // source pixel it came from. The other buffer holds 200, which no screen byte can equal.
  for (int i = 0; i < 128; ++i) {
    static_cast<UInt8*>(screenBits)[i] = UInt8(i);
    static_cast<UInt8*>(otherBits)[i] = 200;
  }
  FakeWindow window(10, 6);
  service.SetWindowDC(window.dc);
  // With no buffer selected yet, a copy leaves none selected (so the buffer can be deleted).
  service.CopyToWindow(screen, 0, 0, 1, 1, 0, 0);
  EXPECT_NE(GetCurrentObject(service.Context(), OBJ_BITMAP), static_cast<HGDIOBJ>(screen));
  GdiFlush();
  // The first copy wrote this pixel; it is cleared because the loop below expects 0 everywhere
  // outside the second rectangle.
  window.pixels[0] = 0;
  service.SelectBuffer(other);
  service.CopyToWindow(screen, 2, 1, 3, 2, 5, 4);
  GdiFlush();
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
      // Window pixel (2, 1) must show source pixel (5, 4), index 4 * 16 + 5 = 69, and the last
      // one, (4, 2), source (7, 5), index 87.
      const std::uint32_t expected = inside ? Rgb(f.colors[(y - 1 + 4) * 16 + (x - 2 + 5)]) : 0;
      EXPECT_EQ(window.At(x, y), expected) << x << "," << y;
    }
  }
  // Still drawing into the other buffer.
  EXPECT_EQ(GetPixel(service.Context(), 0, 0), RGB(f.colors[200].red, f.colors[200].green, f.colors[200].blue));
  service.SetWindowDC(nullptr);
  service.DeleteBuffer(screen);
  service.DeleteBuffer(other);
}

TEST_F(WinGServiceTest, SystemPaletteKeepsTheStaticColoursAndThePaletteRealises) {
  PaletteEntry entries[256];
  service.ReadSystemPalette(entries);
  // Black and white at the two ends, as on every Windows display.
  EXPECT_EQ(entries[0].red + entries[0].green + entries[0].blue, 0);
  EXPECT_EQ(entries[255].red, 255);
  EXPECT_EQ(entries[255].green, 255);
  EXPECT_EQ(entries[255].blue, 255);
  // The service clears the flags whichever way it got the colours, from its static table or from
  // the display.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(entries[i].flags, 0) << i;

  EXPECT_EQ(service.RealizeIn(GetDC(nullptr)), 0u) << "no palette yet";
  service.InstallPalette(entries);
  ASSERT_NE(service.Palette(), nullptr);
  HPALETTE first = service.Palette();
  service.InstallPalette(entries);
  // The handles can be compared because the new palette is created while the old one still exists,
  // so the old handle value cannot be reused for it.
  EXPECT_NE(service.Palette(), first);
  PALETTEENTRY back[256];
  ASSERT_EQ(GetPaletteEntries(service.Palette(), 0, 256, back), 256u);
  EXPECT_EQ(back[255].peRed, 255);
  service.DropPalette();
  EXPECT_EQ(service.Palette(), nullptr);
}

// The layer's own buffer creation over this service: stride rule, filled with index 10.
TEST_F(WinGServiceTest, LayerBuffersComeFilledWithTheTransparentIndex) {
  // The layer reaches its buffers through one shared service pointer; the former one is kept and
  // put back at the end, since this service dies with the test.
  PixelBufferService* previous = SetPixelBufferService(&service);
  ClearRecordedSystemErrors();
  struct Case {
    SInt16 width, stride;
  };
  // The stride is the width rounded up to a multiple of 4: 1 gives 4, 640 stays as it is and 641
  // gives 644.
  for (const Case c : {Case{1, 4}, Case{640, 640}, Case{641, 644}}) {
    void* bits = nullptr;
    SInt16 stride = 0;
    PixelBufferHandle b = CreateOffscreenDIB(c.width, 3, &bits, &stride);
    ASSERT_NE(b, nullptr) << c.width;
    EXPECT_EQ(stride, c.stride);
    GdiFlush();
    const auto* p = static_cast<const UInt8*>(bits);
    int others = 0;
    // Runs over stride * 3 bytes rather than width * 3, so the padding at the row ends must hold
    // the fill index too.
    for (int i = 0; i < stride * 3; ++i) others += p[i] != kTransparentIndex;
    EXPECT_EQ(others, 0) << c.width;
    service.DeleteBuffer(b);
  }
  EXPECT_TRUE(RecordedSystemErrors().empty());
  EXPECT_TRUE(service.HasContext()) << "the first buffer made the context";
  SetPixelBufferService(previous);
}

}  // namespace
