/*
 * Checks that the screen buffer is written as a binary PPM image, by a direct call and by the F12
 * key. The tests put palette indices into the offscreen buffer, dump it, and compare the file with
 * the colours of layerPalette. The key only dumps when TOLKA_SCREEN_DUMP names a file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/palette.h"
#include "graphics/portable_pixel_buffers.h"
#include "shell/events.h"
#include "shell/host_callbacks.h"
#include "shell/screen_dump.h"

namespace {

// An empty value removes the variable on both branches, which is how TearDown clears it.
void SetVariable(const char* value) {
#ifdef _WIN32
  _putenv_s("TOLKA_SCREEN_DUMP", value);  // an empty value removes it
#else
  if (*value)
    setenv("TOLKA_SCREEN_DUMP", value, 1);
  else
    unsetenv("TOLKA_SCREEN_DUMP");
#endif
}

// A file that cannot be opened reads as an empty string; the tests use this to show that no file
// was written.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ScreenDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen is set up once per process, since a second test in the same process finds
    // screenBufferId already set. The window size is given before InitGrafScreen.
    if (screenBufferId == 0) {
      ThePortablePixelBuffers().SetWindowSize(4, 2);
      Rect screen{0, 0, 2, 4};
      InitGrafScreen(&screen);
    }
    // CTest runs each test as its own process, at the same time as the others: one file each.
    path_ = ::testing::TempDir() + "screen_dump_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            ".ppm";
    std::remove(path_.c_str());
    ResetEventState();
  }
  void TearDown() override { SetVariable(""); }
  std::string path_;
};

TEST_F(ScreenDumpTest, WritesTheBufferThroughThePalette) {
  UInt8* bits = GetOffscreenBits(&screenBits);
  const int stride = GetOffscreenStride(&screenBits);
  // Rows are stride bytes apart, which need not equal the width of 4, so each pixel is addressed
  // through the stride. The pixels get palette indices 0 to 7.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) bits[y * stride + x] = UInt8(y * 4 + x);
  ASSERT_TRUE(DumpScreenBuffer(path_.c_str()));
  std::string expected = "P6\n4 2\n255\n";
  for (int i = 0; i < 8; ++i) {
    expected += char(layerPalette[i].red);
    expected += char(layerPalette[i].green);
    expected += char(layerPalette[i].blue);
  }
  EXPECT_EQ(ReadFile(path_), expected);
  EXPECT_TRUE(ReadFile(path_ + ".part").empty());  // the temporary file is renamed away
  // A second dump replaces the first.
  bits[0] = 11;
  ASSERT_TRUE(DumpScreenBuffer(path_.c_str()));
  // The header "P6\n4 2\n255\n" takes 11 bytes, so offset 11 is the red of the first pixel; that
  // it equals the palette index is chance.
  EXPECT_EQ(ReadFile(path_)[11], char(layerPalette[11].red));
}

TEST_F(ScreenDumpTest, AnUnwritablePlaceFails) {
  EXPECT_FALSE(DumpScreenBuffer((::testing::TempDir() + "no/such/folder/x.ppm").c_str()));
  EXPECT_FALSE(DumpScreenBuffer(nullptr));
}

TEST_F(ScreenDumpTest, F12DumpsOnlyWhenAskedAndOtherwiseStaysAKey) {
  constexpr unsigned kF12 = 0x7B;
  EventRecord e;
  ShellKeyDown(kF12);
  EXPECT_TRUE(ReadFile(path_).empty());
  // Set after the first key press, so the second one must look at the variable again.
  SetVariable(path_.c_str());
  ShellKeyDown(kF12);
  EXPECT_EQ(ReadFile(path_).substr(0, 3), "P6\n");
  EXPECT_FALSE(EventAvail(everyEvent, &e));  // the dump key is not handed to the program
}

}  // namespace
