// CopyBits, CopyMask and FABRIQUE_MOB: index 10 transparent in every path, clipping of the source,
// scaling, one-bit sources, masks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/bit_transfer.h"
#include "graphics/port_colors.h"
#include "graphics/region.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/tests/failing_heap.h"
#include "quickdraw_canvas.h"

using qd_test::Canvas;
using qd_test::Rows;

namespace {

// A source port filled row by row from a text picture: '#' 11, '.' 226, 'o' 10, 'r' red (191).
struct Source {
  GrafPort port{};
  Source(std::initializer_list<const char*> rows) {
    const int h = int(rows.size()), w = int(std::strlen(*rows.begin()));
    GrafPtr previous = thePort;
    EXPECT_TRUE(NewOffscreenPort(&port, SInt16(w), SInt16(h)));
    UInt8* bits = GetOffscreenBits(&port.portBits);
    const int stride = GetOffscreenStride(&port.portBits);
    int y = 0;
    for (const char* r : rows) {
      for (int x = 0; x < w; ++x) bits[y * stride + x] = r[x] == '#' ? 11 : r[x] == '.' ? 226 : r[x] == 'r' ? 191 : 10;
      ++y;
    }
    SetPort(previous);
  }
  ~Source() { DisposeOffscreenPort(&port); }
};

void Copy(const Source& s, Rect src, Rect dst, SInt16 mode = srcCopy) {
  CopyBits(&s.port.portBits, &thePort->portBits, &src, &dst, mode, nullptr);
}

TEST(CopyBits, AFreshOffscreenPortChangesNothing) {
  GrafPort fresh{};
  Canvas c(8, 4);
  ASSERT_TRUE(NewOffscreenPort(&fresh, 8, 4));
  SetPort(&c.port);
  const std::string before = c.Text();
  const Rect r{0, 0, 4, 8}, doubled{0, 0, 8, 16};
  CopyBits(&fresh.portBits, &c.port.portBits, &r, &r, srcCopy, nullptr);
  CopyBits(&fresh.portBits, &c.port.portBits, &r, &doubled, srcCopy, nullptr);
  EXPECT_EQ(c.Text(), before);
  DisposeOffscreenPort(&fresh);
}

TEST(CopyBits, TransparentPixelsShowTheDestinationWhateverTheModeAndPath) {
  Source s({"#o.o#", "oo#oo"});
  for (SInt16 mode : {srcCopy, srcOr, srcXor, notSrcBic}) {
    Canvas c(10, 4);
    ForeColor(blackColor);
    PaintRect(&c.port.portRect);
    Copy(s, Rect{0, 0, 2, 5}, Rect{0, 0, 2, 5}, mode);   // same size: row copy
    Copy(s, Rect{0, 0, 2, 5}, Rect{2, 0, 4, 10}, mode);  // scaled: through the image
    EXPECT_EQ(c.Text(), Rows({"##.#######", "##########", "####..####", "##########"})) << mode;
  }
}

TEST(CopyBits, ASourceRectangleOutsideTheBufferMovesTheDestinationProportionally) {
  Source s({"#.#.", ".#.#", "##..", "..##"});
  Canvas c(8, 8);
  // Starting at v -5 (and h -1): only rows 0..2 and columns 0..3 exist.
  Copy(s, Rect{-5, -1, 3, 4}, Rect{0, 0, 8, 5});
  EXPECT_EQ(c.Text(),
            Rows({"........", "........", "........", "........", "........", ".#.#....", "..#.#...", ".##....."}));
  // Doubled: rows and columns move by twice the cut.
  Canvas d(12, 8);
  Copy(s, Rect{-1, 0, 2, 4}, Rect{0, 0, 6, 8});
  EXPECT_EQ(d.Text(), Rows({"............", "............", "##..##......", "##..##......", "..##..##....",
                            "..##..##....", "............", "............"}));
}

TEST(CopyBits, DoublingTheWidthDuplicatesEveryColumnAndShrinkingSamples) {
  Source s({"#.r#"});
  Canvas c(8, 2);
  Copy(s, Rect{0, 0, 1, 4}, Rect{0, 0, 1, 8});
  const UInt8 doubled[8] = {11, 11, 226, 226, 191, 191, 11, 11};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(c.At(x, 0), doubled[x]);
  Copy(s, Rect{0, 0, 1, 4}, Rect{1, 0, 2, 2});  // halved: the last pixel landing wins
  EXPECT_EQ(c.At(0, 1), 226);
  EXPECT_EQ(c.At(1, 1), 11);
}

TEST(CopyBits, AHugeScaledDestinationBuildsOnlyTheVisiblePart) {
  Source s({"#.", ".#"});
  Canvas c(8, 8);
  FailingHeap::Install();
  FailingHeap::failFrom = 1 << 16;  // no block of 64 KB or more
  Copy(s, Rect{0, 0, 2, 2}, Rect{-4, -4, 30000, 30000});
  FailingHeap::Remove();
  EXPECT_EQ(FailingHeap::refused, 0);
  // Each source pixel covers 15000 x 15000 pixels: the canvas sees the first one only.
  EXPECT_EQ(c.Text(),
            Rows({"########", "########", "########", "########", "########", "########", "########", "########"}));
}

TEST(CopyBits, OneBitBitMapsInMemoryTakeThePortColours) {
  const UInt8 bits[4] = {0xA0, 0x00, 0x50, 0x00};  // rows of 2 bytes
  BitMap bm{};
  bm.baseAddr = reinterpret_cast<Ptr>(const_cast<UInt8*>(bits));
  bm.rowBytes = 2;
  bm.bounds = Rect{10, 20, 12, 24};
  Canvas c(4, 2);
  ForeColor(blackColor);
  BackColor(whiteColor);
  const Rect src{10, 20, 12, 24}, dst{0, 0, 2, 4};
  ForeColor(redColor);
  PaintRect(&dst);
  ForeColor(blackColor);
  CopyBits(&bm, &c.port.portBits, &src, &dst, srcCopy, nullptr);
  EXPECT_EQ(c.Text(), Rows({"#.#.", ".#.#"}));
  // A source rectangle beyond the bounds reads nothing outside them.
  const Rect wide{8, 18, 14, 30};
  CopyBits(&bm, &c.port.portBits, &wide, &dst, srcCopy, nullptr);
}

TEST(CopyBits, TheEffectiveClipLimitsTheCopy) {
  Source s({"####", "####"});
  Canvas c(4, 2);
  const Rect clip{0, 1, 2, 3};
  ClipRect(&clip);
  Copy(s, Rect{0, 0, 2, 4}, Rect{0, 0, 2, 4});
  Copy(s, Rect{0, 0, 1, 2}, Rect{0, 0, 2, 4});
  EXPECT_EQ(c.Text(), Rows({".##.", ".##."}));
}

TEST(CopyBits, ACopyWithinTheSameBufferReadsTheSourceBeforeWriting) {
  Canvas c(4, 4);
  ForeColor(blackColor);
  const Rect top{0, 0, 1, 4};
  PaintRect(&top);
  const Rect src{0, 0, 3, 4}, dst{1, 0, 4, 4};
  CopyBits(&c.port.portBits, &c.port.portBits, &src, &dst, srcCopy, nullptr);
  EXPECT_EQ(c.Text(), Rows({"####", "####", "....", "...."}));
}

TEST(CopyRowTransparent, SkipsExactlyTheTransparentBytesAtEveryPosition) {
  for (int count : {1, 7, 8, 9, 16, 23}) {
    for (int at = 0; at < count; ++at) {
      std::vector<UInt8> src(static_cast<std::size_t>(count) + 0), dst(static_cast<std::size_t>(count) + 0, 99);
      for (int i = 0; i < count; ++i) src[std::size_t(i)] = UInt8(20 + i);
      src[std::size_t(at)] = 10;
      CopyRowTransparent(dst.data(), src.data(), count, 10);
      for (int i = 0; i < count; ++i) EXPECT_EQ(dst[std::size_t(i)], i == at ? 99 : 20 + i) << count << " " << at;
    }
  }
  // Bytes next to the value (9, 11, 138 = 10 | 0x80) are copied.
  const UInt8 src[8] = {9, 11, 138, 0x0A ^ 0x80, 26, 42, 74, 0};
  UInt8 dst[8] = {};
  CopyRowTransparent(dst, src, 8, 10);
  EXPECT_EQ(std::memcmp(dst, src, 8), 0);
}

TEST(CopyMask, AWhiteMaskHidesEverythingAndABlackMaskActsLikeCopyBits) {
  Source s({"#r#r", "r#r#"});
  Source white({"....", "...."});
  Source blackMask({"####", "####"});
  Source half({"##..", "..##"});
  Canvas c(4, 2);
  const Rect r{0, 0, 2, 4};
  CopyMask(&s.port.portBits, &white.port.portBits, nullptr, &r, &r, &r);
  EXPECT_EQ(c.Text(), Rows({"....", "...."}));
  CopyMask(&s.port.portBits, &half.port.portBits, nullptr, &r, &r, &r);
  EXPECT_EQ(c.Text(), Rows({"#?..", "..?#"}));
  CopyMask(&s.port.portBits, &blackMask.port.portBits, nullptr, &r, &r, &r);
  EXPECT_EQ(c.Text(), Rows({"#?#?", "?#?#"}));
  // Scaled: the mask is scaled with the source.
  Canvas d(8, 4);
  const Rect big{0, 0, 4, 8};
  CopyMask(&s.port.portBits, &half.port.portBits, nullptr, &r, &r, &big);
  EXPECT_EQ(d.Text(), Rows({"##??....", "##??....", "....??##", "....??##"}));
}

TEST(CopyMask, AOneBitMaskInMemoryAppliesOnlyAtTheDestinationsSize) {
  Source s({"####", "####"});
  const UInt8 maskBits[4] = {0x90, 0, 0x60, 0};
  BitMap mask{};
  mask.baseAddr = reinterpret_cast<Ptr>(const_cast<UInt8*>(maskBits));
  mask.rowBytes = 2;
  mask.bounds = Rect{0, 0, 2, 4};
  Canvas c(8, 4);
  const Rect r{0, 0, 2, 4};
  CopyMask(&s.port.portBits, &mask, nullptr, &r, &mask.bounds, &r);
  EXPECT_EQ(c.Text(), Rows({"#..#....", ".##.....", "........", "........"}));
  // Another size: the mask is ignored.
  const Rect big{2, 0, 4, 8};
  CopyMask(&s.port.portBits, &mask, nullptr, &r, &mask.bounds, &big);
  EXPECT_EQ(c.At(1, 2), 11);
  EXPECT_EQ(c.At(7, 3), 11);
}

TEST(FabriqueMob, SmoothingFillsTheInsideCornersOfEnlargedOneBitText) {
  // A 2 x 2 diagonal: ink at (0, 0) and (1, 1); the fetch gives 0 for ink and 10 elsewhere.
  static const UInt8 ink[2][2] = {{0, 10}, {10, 0}};
  MobSource m;
  m.fetch = [](const void*, SInt32 x, SInt32 y) -> UInt8 { return ink[y][x]; };
  m.depth = 1;
  m.smoothOneBit = true;
  const Rect src{0, 0, 2, 2};
  UInt8 image[16];
  ASSERT_EQ(FABRIQUE_MOB(&src, 4, 4, m, image), image);
  // Without smoothing the image would be two solid 2 x 2 blocks. With it, each destination pixel
  // looks at the neighbours of the quadrant it falls in: the diagonal joins up through the
  // middle, and the blocks' outer corners, whose neighbours are empty, stay transparent.
  std::string text;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) text += image[y * 4 + x] == 0 ? '#' : '.';
    text += '\n';
  }
  EXPECT_EQ(text, Rows({"....", ".##.", ".##.", "...#"}));
}

TEST(FabriqueMob, ShrinkingOneBitSourcesLetsInkWin) {
  const UInt8 bits[2] = {0x40, 0x00};  // one ink pixel in a row of 4
  BitMap bm{};
  bm.baseAddr = reinterpret_cast<Ptr>(const_cast<UInt8*>(bits));
  bm.rowBytes = 2;
  bm.bounds = Rect{0, 0, 1, 4};
  Canvas c(2, 1);
  ForeColor(blackColor);
  BackColor(whiteColor);
  const Rect dst{0, 0, 1, 2};
  CopyBits(&bm, &c.port.portBits, &bm.bounds, &dst, srcCopy, nullptr);
  EXPECT_EQ(c.Text(), Rows({"#."}));
}

}  // namespace
