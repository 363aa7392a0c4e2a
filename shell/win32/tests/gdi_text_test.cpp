// Windows-font text drawn into an 8-bit buffer: one palette index where GDI puts ink, nothing else
// touched, at the requested place, clipped to the buffer; families, metrics and extents.
#include "shell/win32/gdi_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/win32/win32.h"

namespace {

// Draws short texts into small 8-bit images through the port's GDI text functions and checks the
// resulting bytes. The fixture picks the first listed family, Font turns it into a spec, and Image
// supplies a pixel buffer with guard bytes around it. For exact placement, the same text is drawn
// again with plain GDI calls in Reference, and the two results are compared pixel by pixel. Font
// resources held by the text code are released after each test, so no test depends on another's.
constexpr std::uint8_t kBackground = 10;
constexpr std::uint8_t kInk = 77;

std::string FirstFamily() {
  HostFontFamily families[64];
  const std::size_t n = Win32FontFamilies(families, 64);
  return n > 0 ? families[0].faceName : "";
}

// The spec holds only a pointer to the face name, so the name is kept in a static string that
// outlives the call. A later call overwrites that string, so specs in use together must name the
// same face.
HostFontSpec Font(const std::string& face, std::int16_t size = -16) {
  static std::string keep;
  keep = face;
  return HostFontSpec{keep.c_str(), size, false, false, false, 0};
}

struct Image {
  std::vector<std::uint8_t> pixels;  // guard row above and below
  // Its bits point into pixels, so pixels must not be resized, and a copied Image would still draw
  // into the original's storage.
  HostPixelBuffer buffer{};
  Image(int width, int height) {
    // Rows are padded to a multiple of 4 bytes: a width of 37 gives a stride of 40, leaving three
    // padding columns.
    const int stride = (width + 3) & ~3;
    pixels.assign(std::size_t(stride) * std::size_t(height + 2), 0xEE);
    std::memset(pixels.data() + stride, kBackground, std::size_t(stride) * std::size_t(height));
    // Drawing starts one row into the allocation, so a write one row too high or too low lands in
    // guard bytes and can be detected.
    buffer.bits = pixels.data() + stride;
    buffer.stride = stride;
    buffer.width = std::int16_t(width);
    buffer.height = std::int16_t(height);
  }
  std::uint8_t At(int x, int y) const { return buffer.bits[y * buffer.stride + x]; }
  int Ink() const {
    int n = 0;
    for (int y = 0; y < buffer.height; ++y)
      for (int x = 0; x < buffer.width; ++x) n += At(x, y) == kInk;
    return n;
  }
  bool GuardsIntact() const {
    for (int i = 0; i < buffer.stride; ++i) {
      // One index walks the top guard row forwards and the bottom guard row backwards from the
      // last byte.
      if (pixels[std::size_t(i)] != 0xEE) return false;
      if (pixels[pixels.size() - 1 - std::size_t(i)] != 0xEE) return false;
    }
    // The padding columns of each row belong to the buffer's stride, not its width.
    for (int y = 0; y < buffer.height; ++y)
      for (int x = buffer.width; x < buffer.stride; ++x)
        if (At(x, y) != kBackground) return false;
    return true;
  }
};

// GDI's own rendering of the same text at (x, y) in a two-colour image: the reference mask.
std::vector<bool> Reference(const HostFontSpec& spec, const char* text, int width, int height, int x, int y) {
  LOGFONTA lf{};
  lf.lfHeight = spec.height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfQuality = DRAFT_QUALITY;
  // The structure was zeroed, so stopping one byte short of the field leaves a terminator even for
  // the longest name.
  std::strncpy(lf.lfFaceName, spec.faceName, LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectA(&lf);
  // BITMAPINFO declares a single colour entry; this layout makes room for the two used here.
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD c[2];
  } info{};
  // The negative height makes the bitmap top-down, so row 0 is the top row as in Image. The width
  // is the padded one, so a row occupies exactly the stride used below.
  info.h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), (width + 3) & ~3, -height, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
  info.c[1] = RGBQUAD{255, 255, 255, 0};
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, font);
  std::memset(bits, 0, std::size_t((width + 3) & ~3) * std::size_t(height));
  // Opaque mode would fill the character cells with the default white background and mark them all
  // as ink.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, x, y, text, int(std::strlen(text)));
  // GDI may batch drawing calls; the bits can be read directly only once the batch is flushed.
  GdiFlush();
  std::vector<bool> mask(std::size_t(width) * std::size_t(height));
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      mask[std::size_t(row * width + col)] = static_cast<std::uint8_t*>(bits)[row * ((width + 3) & ~3) + col] != 0;
  // The bitmap and font must leave the device context before they are deleted.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteObject(font);
  DeleteDC(dc);
  return mask;
}

class GdiTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    face_ = FirstFamily();
    ASSERT_FALSE(face_.empty()) << "no TrueType family";
  }
  void TearDown() override { Win32ReleaseTextResources(); }
  std::string face_;
};

TEST_F(GdiTextTest, FamiliesAreTrueTypeOfTheDisplayWithoutDuplicates) {
  HostFontFamily families[512];
  const std::size_t n = Win32FontFamilies(families, 512);
  ASSERT_GT(n, 0u);
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_TRUE(families[i].kind == 1 || families[i].kind == 2);
    EXPECT_NE(families[i].faceName[0], '\0');
    // Kind and name are compared together, so one name may appear once under each kind.
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(families[i].kind == families[j].kind && std::strcmp(families[i].faceName, families[j].faceName) == 0)
          << families[i].faceName;
    }
  }
  HostFontFamily two[2];
  EXPECT_LE(Win32FontFamilies(two, 2), 2u);
}

TEST_F(GdiTextTest, MetricsAndExtentsFollowTheSize) {
  HostFontSpec small = Font(face_, -12);
  HostFontMetrics m12{}, m24{};
  ASSERT_TRUE(Win32FontMetrics(&small, &m12));
  HostFontSpec large = Font(face_, -24);
  ASSERT_TRUE(Win32FontMetrics(&large, &m24));
  EXPECT_GE(m12.ascent + m12.descent, 12) << "a negative height is the character height, without the leading";
  EXPECT_LT(m12.ascent + m12.descent, 24);
  EXPECT_GT(m24.ascent, m12.ascent);
  std::int16_t w = 0, h = 0, w2 = 0;
  ASSERT_TRUE(Win32TextExtent(&large, "Tolka", 5, &w, &h));
  ASSERT_TRUE(Win32TextExtent(&large, "TolkaTolka", 10, &w2, nullptr));
  EXPECT_GT(w, 0);
  EXPECT_EQ(h, m24.ascent + m24.descent);
  // Two pixels of slack allow for rounding: if the single word is 30 wide, the doubled one must be
  // at least 58.
  EXPECT_GE(w2, 2 * w - 2);
  ASSERT_TRUE(Win32TextExtent(&large, "", 0, &w, &h));
  EXPECT_EQ(w, 0);
}

// Ink lands exactly where GDI draws the text at that place, in one index; the rest stays.
TEST_F(GdiTextTest, DrawsOnlyInkInOneIndexWhereGdiDraws) {
  const HostFontSpec spec = Font(face_, -16);
  const char* text = "Wg.j";
  // The negative place cuts the text at the top and left; the last one leaves only 7 columns and 9
  // rows of the 37 by 19 image.
  for (const POINT at : {POINT{0, 0}, POINT{3, 2}, POINT{-4, -3}, POINT{30, 10}}) {
    SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.y);
    Image image(37, 19);
    ASSERT_TRUE(Win32DrawText(&spec, text, 4, &image.buffer, std::int16_t(at.x), std::int16_t(at.y), kInk));
    EXPECT_TRUE(image.GuardsIntact());
    const std::vector<bool> expected = Reference(spec, text, 37, 19, at.x, at.y);
    int differences = 0, ink = 0;
    for (int y = 0; y < 19; ++y) {
      for (int x = 0; x < 37; ++x) {
        const std::uint8_t v = image.At(x, y);
        EXPECT_TRUE(v == kInk || v == kBackground);
        // Counts missing ink as well as extra ink.
        differences += (v == kInk) != expected[std::size_t(y * 37 + x)];
        ink += v == kInk;
      }
    }
    EXPECT_EQ(differences, 0);
    // Without this, a blank image matching a blank reference would pass.
    EXPECT_GT(ink, 0);
  }
}

// Text is code page 1252 whatever the system's code page: é (0xE9) is not e.
// A very long line, or one starting past the buffer, draws only what lands inside it.
TEST_F(GdiTextTest, LongLinesAndFarPlacesDrawOnlyInsideTheBuffer) {
  const HostFontSpec spec = Font(face_, -16);
  // Even at 2 pixels a letter this line is 40000 pixels wide, more than a signed 16-bit coordinate
  // can hold.
  const std::string line(20000, 'W');
  Image image(40, 20);
  ASSERT_TRUE(Win32DrawText(&spec, line.c_str(), int(line.size()), &image.buffer, 2, 1, kInk));
  EXPECT_TRUE(image.GuardsIntact());
  EXPECT_GT(image.Ink(), 0);
  Image outside(40, 20);
  // Column 40 and row 20 are the first ones past the buffer. Text that misses it entirely still
  // counts as success.
  ASSERT_TRUE(Win32DrawText(&spec, "W", 1, &outside.buffer, 40, 0, kInk));
  ASSERT_TRUE(Win32DrawText(&spec, "W", 1, &outside.buffer, 0, 20, kInk));
  ASSERT_TRUE(Win32DrawText(&spec, "W", 1, &outside.buffer, -3000, 0, kInk));
  EXPECT_EQ(outside.Ink(), 0);
  EXPECT_TRUE(outside.GuardsIntact());
}

TEST_F(GdiTextTest, BytesAreCodePage1252) {
  const HostFontSpec spec = Font(face_, -20);
  Image plain(20, 24), accented(20, 24);
  ASSERT_TRUE(Win32DrawText(&spec, "e", 1, &plain.buffer, 2, 0, kInk));
  ASSERT_TRUE(Win32DrawText(&spec, "\xE9", 1, &accented.buffer, 2, 0, kInk));
  EXPECT_GT(accented.Ink(), plain.Ink()) << "the accent adds ink";
}

TEST_F(GdiTextTest, RefusesBuffersItCannotAddress) {
  const HostFontSpec spec = Font(face_);
  HostPixelBuffer none{};
  EXPECT_FALSE(Win32DrawText(&spec, "a", 1, &none, 0, 0, kInk));
  EXPECT_FALSE(Win32DrawText(&spec, "a", 1, nullptr, 0, 0, kInk));
  Image image(8, 8);
  // Only the stride is changed; the storage keeps its 8-byte rows, so restoring 8 makes the buffer
  // usable again.
  image.buffer.stride = 4;  // narrower than the width
  EXPECT_FALSE(Win32DrawText(&spec, "a", 1, &image.buffer, 0, 0, kInk));
  image.buffer.stride = 8;
  // A length of zero succeeds and draws nothing, although the string itself holds a letter.
  EXPECT_TRUE(Win32DrawText(&spec, "a", 0, &image.buffer, 0, 0, kInk));
  EXPECT_EQ(image.Ink(), 0);
  EXPECT_FALSE(Win32DrawText(nullptr, "a", 1, &image.buffer, 0, 0, kInk));
}

}  // namespace
