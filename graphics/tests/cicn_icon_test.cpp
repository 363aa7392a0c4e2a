// Colour icons: the stored layout, plotting through the mask at the icon's own size and without it
// at any other, every truncation and bad size of the resource refused, allocation failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/color_icon.h"
#include "graphics/picture.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/tests/failing_heap.h"
#include "memory_resources/tests/resource_file_builder.h"
#include "quickdraw_canvas.h"

using qd_test::Canvas;
using qd_test::Rows;

namespace {

struct Writer {
  std::vector<UInt8> b;
  void U8(unsigned v) { b.push_back(UInt8(v)); }
  void U16(unsigned v) {
    U8(v >> 8);
    U8(v);
  }
  void U32(UInt32 v) {
    U16(v >> 16);
    U16(v & 0xFFFF);
  }
  void R(int t, int l, int bo, int r) {
    for (int v : {t, l, bo, r}) U16(unsigned(v) & 0xFFFF);
  }
};

// A 4 x 2 icon, 8 bits: pixels 1 (red) and 2 (black); mask rows 1001 and 1111.
std::vector<UInt8> SmallIcon(unsigned maskRow0 = 0x90, unsigned pixelSize = 8, unsigned pixRowBytes = 4) {
  Writer w;
  w.U32(0);
  w.U16(0x8000 | pixRowBytes);
  w.R(0, 0, 2, 4);
  w.U16(0);
  w.U16(0);
  w.U32(0);
  w.U32(72u << 16);
  w.U32(72u << 16);
  w.U16(0);
  w.U16(pixelSize);
  w.U16(1);
  w.U16(pixelSize);
  w.U32(0);
  w.U32(0);
  w.U32(0);
  for (int i = 0; i < 2; ++i) {  // mask, then the one-bit icon
    w.U32(0);
    w.U16(2);
    w.R(0, 0, 2, 4);
  }
  w.U32(0);
  for (unsigned m : {maskRow0, 0x00u, 0xF0u, 0x00u}) w.U8(m);  // mask bits
  for (unsigned m : {0xF0u, 0x00u, 0xF0u, 0x00u}) w.U8(m);     // icon bits
  w.U32(0);
  w.U16(0);
  w.U16(1);  // ctSize: two entries
  for (unsigned e : {1u, 0xFFFFu, 0u, 0u, 2u, 0u, 0u, 0u}) w.U16(e);
  for (unsigned p : {1u, 2u, 1u, 2u, 2u, 2u, 1u, 1u}) w.U8(p);
  return w.b;
}

constexpr UInt8 kRed = 191;

TEST(ColorIcon, PlotsThroughItsMaskAtItsOwnSizeAndWithoutItElsewhere) {
  const std::vector<UInt8> data = SmallIcon();
  CIconHandle icon = ParseCIcon(data.data(), Size(data.size()));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(icon)), kCIconHeaderSize + 4 + 4 + 8);
  SInt16 sizes[3];
  std::memcpy(sizes, *(*icon)->iconData, sizeof sizes);
  EXPECT_EQ(sizes[0], 4);
  EXPECT_EQ(sizes[1], 4);
  EXPECT_EQ(sizes[2], 8);
  EXPECT_EQ((**(*icon)->iconPMap.pmTable).ctSize, 1);

  Canvas c(8, 4);
  const Rect own{0, 0, 2, 4};
  PlotCIcon(&own, icon);
  EXPECT_EQ(c.At(0, 0), kRed);
  EXPECT_EQ(c.At(1, 0), 226);  // mask 0: the destination as it was
  EXPECT_EQ(c.At(2, 0), 226);
  EXPECT_EQ(c.At(3, 0), 11);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(c.At(x, 1), x < 2 ? 11 : kRed);
  // Twice the size: the mask is ignored, every pixel drawn, each doubled.
  Canvas d(8, 4);
  const Rect big{0, 0, 4, 8};
  PlotCIcon(&big, icon);
  const UInt8 row0[8] = {kRed, kRed, 11, 11, kRed, kRed, 11, 11};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(d.At(x, 0), row0[x]);
    EXPECT_EQ(d.At(x, 1), row0[x]);
  }
  // The handle's state is what it was.
  EXPECT_EQ(HGetState(reinterpret_cast<Handle>(icon)) & 0x80, 0);
  DisposCIcon(icon);
}

TEST(ColorIcon, AFullMaskDrawsEveryPixelThroughTheColourTable) {
  const std::vector<UInt8> data = SmallIcon(0xF0);
  CIconHandle icon = ParseCIcon(data.data(), Size(data.size()));
  ASSERT_NE(icon, nullptr);
  Canvas c(4, 2);
  const Rect own{0, 0, 2, 4};
  PlotCIcon(&own, icon);
  const UInt8 expected[8] = {kRed, 11, kRed, 11, 11, 11, kRed, kRed};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.At(i % 4, i / 4), expected[i]);
  DisposCIcon(icon);
}

TEST(ColorIcon, EveryTruncationAndBadFieldIsRefused) {
  const std::vector<UInt8> good = SmallIcon();
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_EQ(ParseCIcon(good.data(), Size(n)), nullptr) << n;
  struct Damage {
    std::size_t at;
    std::vector<UInt8> bytes;
  } damages[] = {
      {32, {0x00, 0x10}},                          // pixelSize 16
      {32, {0x00, 0x03}},                          // pixelSize 3
      {4, {0x80, 0x02}},                           // rowBytes too small for 4 pixels of 8 bits
      {54, {0x00, 0x00}},                          // a mask without rows
      {54, {0xFF, 0xFE}},                          // negative mask rowBytes
      {56, {0x00, 0x00, 0x00, 0x00, 0x40, 0x00}},  // mask 16384 rows: past the data
      {82 + 8 + 6, {0x7F, 0xFF}},                  // ctSize beyond the table
      {82 + 8 + 6, {0xFF, 0xF0}},                  // negative ctSize
  };
  for (const Damage& d : damages) {
    std::vector<UInt8> bad = good;
    std::copy(d.bytes.begin(), d.bytes.end(), bad.begin() + std::ptrdiff_t(d.at));
    EXPECT_EQ(ParseCIcon(bad.data(), Size(bad.size())), nullptr) << d.at;
  }
}

TEST(ColorIcon, AllocationFailuresGiveNullAndLeakNothing) {
  const std::vector<UInt8> data = SmallIcon();
  // The icon, its colour table and its sizes: each of the three blocks refused in turn.
  for (const Size size : {kCIconHeaderSize + 16, Size(8 + 2 * 8), Size(6)}) {
    FailingHeap::Install();
    FailingHeap::failSize = std::size_t(size);
    EXPECT_EQ(ParseCIcon(data.data(), Size(data.size())), nullptr) << size;
    EXPECT_GT(FailingHeap::refused, 0);
    FailingHeap::Remove();
  }
}

TEST(ColorIcon, GetCIconReadsTheResourceAndGivesNullWhenItIsMissing) {
  qd_test::EnsureScreen();
  const std::string path = "cicn_icon_test.rsr";
  WriteBytes(path, BuildResourceFile({{FourCC("cicn"), 7, std::nullopt, 0, SmallIcon()}}).Bytes());
  const short ref = OpenResFile(path.c_str());
  ASSERT_GT(ref, 0);
  EXPECT_EQ(GetCIcon(8), nullptr);
  CIconHandle icon = GetCIcon(7);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ((*icon)->iconPMap.pixelSize, 8);
  EXPECT_EQ((*icon)->iconMask.bounds, (Rect{0, 0, 2, 4}));
  DisposCIcon(icon);
  CloseResFile(ref);
  std::remove(path.c_str());
}

}  // namespace
