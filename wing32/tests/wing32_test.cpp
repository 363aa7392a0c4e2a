// WING32.DLL as the layer uses it: loaded by name, six entry points, 8-bit top-down buffers whose bytes
// are the pixels, colour tables set and read through the DC, and blits that copy the right rectangle.
// Built twice: against our DLL beside the program, and against the system's WinG where there is one.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "wing32/wing_api.h"

// Distinct suite names for the two programs, so that CTest's names tell them apart.
#if defined(TOLKA_EXPECT_OUR_WING)
#define WING_SUITE OurWinG
#else
#define WING_SUITE SystemWinG
#endif

namespace {

struct WinG {
  HMODULE module = nullptr;
  WinGCreateBitmapProc createBitmap = nullptr;
  WinGRecommendDIBFormatProc recommendDIBFormat = nullptr;
  WinGCreateDCProc createDC = nullptr;
  WinGBitBltProc bitBlt = nullptr;
  WinGGetDIBColorTableProc getDIBColorTable = nullptr;
  WinGSetDIBColorTableProc setDIBColorTable = nullptr;
};

template <typename Proc>
Proc Resolve(HMODULE module, const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const WinG& Library() {
  static WinG wing = [] {
    WinG w;
    w.module = LoadLibraryA(kWinGLibraryName);
    if (w.module == nullptr) return w;
    w.createBitmap = Resolve<WinGCreateBitmapProc>(w.module, kWinGCreateBitmapName);
    w.recommendDIBFormat = Resolve<WinGRecommendDIBFormatProc>(w.module, kWinGRecommendDIBFormatName);
    w.createDC = Resolve<WinGCreateDCProc>(w.module, kWinGCreateDCName);
    w.bitBlt = Resolve<WinGBitBltProc>(w.module, kWinGBitBltName);
    w.getDIBColorTable = Resolve<WinGGetDIBColorTableProc>(w.module, kWinGGetDIBColorTableName);
    w.setDIBColorTable = Resolve<WinGSetDIBColorTableProc>(w.module, kWinGSetDIBColorTableName);
    return w;
  }();
  return wing;
}

// An 8-bit header with a 256-entry table where entry i is (i, 255 - i, i / 2).
struct Header8 {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

Header8 MakeHeader(LONG width, LONG height) {
  Header8 h{};
  h.header.biSize = sizeof(BITMAPINFOHEADER);
  h.header.biWidth = width;
  h.header.biHeight = height;
  h.header.biPlanes = 1;
  h.header.biBitCount = 8;
  h.header.biCompression = BI_RGB;
  for (int i = 0; i < 256; ++i) {
    h.colours[i] = RGBQUAD{BYTE(i / 2), BYTE(255 - i), BYTE(i), 0};
  }
  return h;
}

const BITMAPINFO* AsInfo(const Header8& h) { return reinterpret_cast<const BITMAPINFO*>(&h); }

COLORREF TableColour(int i) { return RGB(i, 255 - i, i / 2); }

class WING_SUITE : public ::testing::Test {
 protected:
  void SetUp() override {
    const WinG& w = Library();
    if (w.module == nullptr) {
#if defined(TOLKA_EXPECT_OUR_WING)
      FAIL() << "WING32.DLL beside the program did not load";
#else
      GTEST_SKIP() << "no WinG library on this system";
#endif
    }
    ASSERT_NE(w.createBitmap, nullptr);
    ASSERT_NE(w.recommendDIBFormat, nullptr);
    ASSERT_NE(w.createDC, nullptr);
    ASSERT_NE(w.bitBlt, nullptr);
    ASSERT_NE(w.getDIBColorTable, nullptr);
    ASSERT_NE(w.setDIBColorTable, nullptr);
    dc_ = w.createDC();
    ASSERT_NE(dc_, nullptr);
  }
  void TearDown() override {
    if (dc_ == nullptr) return;
    if (original_ != nullptr) SelectObject(dc_, original_);
    for (HBITMAP b : bitmaps_) DeleteObject(b);
    DeleteDC(dc_);
  }

  // Creates a WinG bitmap and selects it into the WinG DC.
  HBITMAP CreateSelected(const Header8& header, std::uint8_t** bits) {
    void* surface = nullptr;
    HBITMAP bitmap = Library().createBitmap(dc_, AsInfo(header), &surface);
    if (bitmap == nullptr) return nullptr;
    bitmaps_.push_back(bitmap);
    HGDIOBJ previous = SelectObject(dc_, bitmap);
    if (original_ == nullptr) original_ = previous;
    *bits = static_cast<std::uint8_t*>(surface);
    return bitmap;
  }

  HDC dc_ = nullptr;
  HGDIOBJ original_ = nullptr;
  std::vector<HBITMAP> bitmaps_;
};

#if defined(TOLKA_EXPECT_OUR_WING)
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string ModulePath(HMODULE module) {
  char buffer[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(module, buffer, MAX_PATH);
  return std::string(buffer, n);
}

// ProductName of the version record inside the loaded image (not the file on disk).
std::string LoadedProductName(HMODULE module) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16));  // RT_VERSION
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const DWORD size = SizeofResource(module, found);
  if (loaded == nullptr || size == 0) return {};
  std::vector<char> copy(static_cast<const char*>(LockResource(loaded)),
                         static_cast<const char*>(LockResource(loaded)) + size);
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(copy.data(), "\\StringFileInfo\\040904E4\\ProductName", &value, &length) || length == 0) {
    return {};
  }
  return std::string(static_cast<const char*>(value));
}

TEST(WinGLoading, FindsOurLibraryBesideTheProgramFirst) {
  const WinG& w = Library();
  ASSERT_NE(w.module, nullptr);
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  EXPECT_EQ(_stricmp(DirectoryOf(ModulePath(w.module)).c_str(), DirectoryOf(exe).c_str()), 0)
      << ModulePath(w.module) << " is not beside " << exe;
  // The loaded image carries our version record (Wine prefers its own WinG unless told
  // WINEDLLOVERRIDES=wing32=n,b).
  EXPECT_EQ(LoadedProductName(w.module), "Tolka");
}
#endif

TEST_F(WING_SUITE, RecommendsEightBitTopDownUncompressed) {
  BITMAPINFO info{};
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biHeight = 100;
  ASSERT_TRUE(Library().recommendDIBFormat(&info));
  EXPECT_EQ(info.bmiHeader.biSize, sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(info.bmiHeader.biPlanes, 1);
  EXPECT_EQ(info.bmiHeader.biBitCount, 8);
  EXPECT_EQ(info.bmiHeader.biCompression, DWORD(BI_RGB));
#if defined(TOLKA_EXPECT_OUR_WING)
  EXPECT_EQ(info.bmiHeader.biHeight, -1) << "top-down is the recommended orientation";
  EXPECT_EQ(info.bmiHeader.biWidth, 1);
#else
  // Another WinG may recommend either orientation; the layer asks for top-down whatever it says.
  EXPECT_TRUE(info.bmiHeader.biHeight == 1 || info.bmiHeader.biHeight == -1) << info.bmiHeader.biHeight;
#endif
  EXPECT_FALSE(Library().recommendDIBFormat(nullptr));
}

// A top-down bitmap has row 0 at the top: the byte at bits + y * stride + x is pixel (x, y). A
// bottom-up one (positive height) stores the bottom row first.
TEST_F(WING_SUITE, BitsAddressPixelsInBothOrientations) {
  for (const LONG sign : {-1, 1}) {
    SCOPED_TRACE(sign < 0 ? "top-down" : "bottom-up");
    const LONG width = 8, height = 3;  // stride 8
    std::uint8_t* bits = nullptr;
    ASSERT_NE(CreateSelected(MakeHeader(width, sign * height), &bits), nullptr);
    ASSERT_NE(bits, nullptr);
    GdiFlush();
    std::memset(bits, 0, width * height);
    bits[0 * width + 1] = 40;   // first stored row
    bits[2 * width + 6] = 200;  // last stored row
    GdiFlush();
    const int firstRowY = sign < 0 ? 0 : height - 1;
    const int lastRowY = sign < 0 ? height - 1 : 0;
    EXPECT_EQ(GetPixel(dc_, 1, firstRowY), TableColour(40));
    EXPECT_EQ(GetPixel(dc_, 6, lastRowY), TableColour(200));
    EXPECT_EQ(GetPixel(dc_, 0, 1), TableColour(0));
  }
}

// GDI drawing in the WinG DC lands in the bits as palette indexes (the layer draws Windows-font text
// this way).
TEST_F(WING_SUITE, GdiDrawingInTheDcWritesIndexesIntoTheBits) {
  std::uint8_t* bits = nullptr;
  ASSERT_NE(CreateSelected(MakeHeader(12, -6), &bits), nullptr);
  GdiFlush();
  std::memset(bits, 0, 12 * 6);
  HBRUSH brush = CreateSolidBrush(TableColour(77));
  RECT r{2, 1, 5, 4};  // columns 2..4, rows 1..3
  FillRect(dc_, &r, brush);
  DeleteObject(brush);
  GdiFlush();
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
      EXPECT_EQ(bits[y * 12 + x], inside ? 77 : 0) << "pixel " << x << "," << y;
    }
  }
}

TEST_F(WING_SUITE, ColourTableStartsFromTheHeaderAndRoundTrips) {
  std::uint8_t* bits = nullptr;
  const Header8 header = MakeHeader(4, -4);
  ASSERT_NE(CreateSelected(header, &bits), nullptr);
  std::array<RGBQUAD, 256> table{};
  ASSERT_EQ(Library().getDIBColorTable(dc_, 0, 256, table.data()), 256u);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(table[i].rgbRed, header.colours[i].rgbRed) << i;
    EXPECT_EQ(table[i].rgbGreen, header.colours[i].rgbGreen) << i;
    EXPECT_EQ(table[i].rgbBlue, header.colours[i].rgbBlue) << i;
  }

  const std::array<RGBQUAD, 3> changed{RGBQUAD{1, 2, 3, 0}, RGBQUAD{250, 128, 7, 0}, RGBQUAD{0, 0, 0, 0}};
  EXPECT_EQ(Library().setDIBColorTable(dc_, 10, 3, changed.data()), 3u);
  std::array<RGBQUAD, 5> readBack{};
  ASSERT_EQ(Library().getDIBColorTable(dc_, 9, 5, readBack.data()), 5u);
  EXPECT_EQ(readBack[0].rgbRed, header.colours[9].rgbRed);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(readBack[1 + i].rgbBlue, changed[i].rgbBlue);
    EXPECT_EQ(readBack[1 + i].rgbGreen, changed[i].rgbGreen);
    EXPECT_EQ(readBack[1 + i].rgbRed, changed[i].rgbRed);
  }
  EXPECT_EQ(readBack[4].rgbGreen, header.colours[13].rgbGreen);

  // The new table is what the pixels show.
  bits[0] = 11;
  GdiFlush();
  EXPECT_EQ(GetPixel(dc_, 0, 0), RGB(7, 128, 250));

  // A range running past the end is cut at entry 255; one starting past it does nothing.
  std::array<RGBQUAD, 8> tail{};
  EXPECT_EQ(Library().getDIBColorTable(dc_, 252, 8, tail.data()), 4u);
  EXPECT_EQ(Library().getDIBColorTable(dc_, 256, 8, tail.data()), 0u);
  EXPECT_EQ(Library().setDIBColorTable(dc_, 256, 1, changed.data()), 0u);
}

// Blits into a 32-bit memory bitmap: the source rectangle at (sx, sy) lands at (x, y), every pixel
// through the source colour table, and nothing outside the rectangle changes.
TEST_F(WING_SUITE, BitBltCopiesTheRequestedRectangle) {
  const int sw = 16, sh = 10;
  std::uint8_t* bits = nullptr;
  ASSERT_NE(CreateSelected(MakeHeader(sw, -sh), &bits), nullptr);
  GdiFlush();
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) bits[y * sw + x] = std::uint8_t(16 * y + x);
  }

  BITMAPINFO target{};
  target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  target.bmiHeader.biWidth = 20;
  target.bmiHeader.biHeight = -12;
  target.bmiHeader.biPlanes = 1;
  target.bmiHeader.biBitCount = 32;
  target.bmiHeader.biCompression = BI_RGB;
  void* targetSurface = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP targetBitmap = CreateDIBSection(memory, &target, DIB_RGB_COLORS, &targetSurface, nullptr, 0);
  ASSERT_NE(targetBitmap, nullptr);
  HGDIOBJ old = SelectObject(memory, targetBitmap);
  auto* pixels = static_cast<std::uint32_t*>(targetSurface);
  const std::uint32_t untouched = 0x00ABCDEF;
  for (int i = 0; i < 20 * 12; ++i) pixels[i] = untouched;

  EXPECT_TRUE(Library().bitBlt(memory, 3, 2, 5, 4, dc_, 7, 1));
  GdiFlush();
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) {
      std::uint32_t expected = untouched;
      if (x >= 3 && x < 8 && y >= 2 && y < 6) {
        const int index = 16 * (y - 2 + 1) + (x - 3 + 7);
        const COLORREF c = TableColour(index);
        expected = (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
      }
      EXPECT_EQ(pixels[y * 20 + x] & 0x00FFFFFF, expected) << "pixel " << x << "," << y;
    }
  }
  SelectObject(memory, old);
  DeleteObject(targetBitmap);
  DeleteDC(memory);
}

// Between two WinG bitmaps with the same table the copy is byte for byte.
TEST_F(WING_SUITE, BitBltBetweenSameTableBitmapsCopiesBytes) {
  std::uint8_t* source = nullptr;
  const Header8 header = MakeHeader(8, -8);
  ASSERT_NE(CreateSelected(header, &source), nullptr);
  GdiFlush();
  for (int i = 0; i < 64; ++i) source[i] = std::uint8_t(i * 3 + 1);

  HDC second = Library().createDC();
  ASSERT_NE(second, nullptr);
  void* surface = nullptr;
  HBITMAP destination = Library().createBitmap(second, AsInfo(header), &surface);
  ASSERT_NE(destination, nullptr);
  HGDIOBJ old = SelectObject(second, destination);
  auto* target = static_cast<std::uint8_t*>(surface);
  std::memset(target, 10, 64);
  EXPECT_TRUE(Library().bitBlt(second, 0, 0, 8, 8, dc_, 0, 0));
  GdiFlush();
  EXPECT_EQ(std::memcmp(target, source, 64), 0);
  SelectObject(second, old);
  DeleteObject(destination);
  DeleteDC(second);
}

#if defined(TOLKA_EXPECT_OUR_WING)
// Only 8-bit uncompressed headers make WinG bitmaps; the bits pointer is cleared on refusal.
TEST_F(WING_SUITE, RefusesHeadersThatAreNotEightBitUncompressed) {
  struct Case {
    const char* what;
    void (*change)(Header8&);
  };
  const Case cases[] = {
      {"24 bits", [](Header8& h) { h.header.biBitCount = 24; }},
      {"RLE8", [](Header8& h) { h.header.biCompression = BI_RLE8; }},
      {"two planes", [](Header8& h) { h.header.biPlanes = 2; }},
      {"zero width", [](Header8& h) { h.header.biWidth = 0; }},
      {"negative width", [](Header8& h) { h.header.biWidth = -4; }},
      {"zero height", [](Header8& h) { h.header.biHeight = 0; }},
      {"short header", [](Header8& h) { h.header.biSize = 12; }},
      {"too many colours", [](Header8& h) { h.header.biClrUsed = 257; }},
  };
  for (const Case& c : cases) {
    Header8 h = MakeHeader(4, -4);
    c.change(h);
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(Library().createBitmap(dc_, AsInfo(h), &bits), nullptr) << c.what;
    EXPECT_EQ(bits, nullptr) << c.what;
  }
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(Library().createBitmap(dc_, nullptr, &bits), nullptr);
  EXPECT_EQ(bits, nullptr);
}
#endif

}  // namespace
