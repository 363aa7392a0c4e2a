// DrawPicture: kinds and their messages, scaling, the opcodes' operands, pixel images, and
// pictures that do not hold together (a message, no drawing).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/picture.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "memory_resources/tests/failing_heap.h"
#include "memory_resources/tests/resource_file_builder.h"
#include "picture_test_builder.h"
#include "quickdraw_canvas.h"

using pict_test::Pict;
using qd_test::Canvas;
using qd_test::Rows;

namespace {

constexpr unsigned kRed = 191;  // the cube's pure red

std::string LastError() {
  const auto& e = RecordedSystemErrors();
  return e.empty() ? std::string() : e.back();
}

void Draw(Pict& p, Rect dst) {
  PicHandle pic = p.Finish();
  DrawPicture(pic, &dst);
  KillPicture(pic);
}

// frame (0, 0, 6, 8): black foreground, paintRect (1, 2, 3, 5).
Pict SmallRectPicture() {
  Pict p = Pict::Version2(0, 0, 6, 8);
  p.Op(0x0E);
  p.U32(33);
  p.Op(0x31);
  p.R(1, 2, 3, 5);
  return p;
}

class PictureDraw : public ::testing::Test {
 protected:
  void SetUp() override { ClearRecordedSystemErrors(); }
};

TEST_F(PictureDraw, SameSizeDrawsAtTheDestinationAndDoubleWidthDoublesEveryColumn) {
  Canvas c(16, 6);
  Pict p = SmallRectPicture();
  Draw(p, Rect{0, 0, 6, 8});
  EXPECT_EQ(c.Text(), Rows({"................", "..###...........", "..###...........", "................",
                            "................", "................"}));
  Canvas d(16, 6);
  Pict q = SmallRectPicture();
  Draw(q, Rect{0, 0, 6, 16});
  EXPECT_EQ(d.Text(), Rows({"................", "....######......", "....######......", "................",
                            "................", "................"}));
  // Offset destination and frame: coordinates are relative to frame.left and frame.top.
  Canvas e(16, 6);
  Pict r = Pict::Version2(10, 20, 16, 28);
  r.Op(0x31);
  r.R(11, 22, 13, 25);
  Draw(r, Rect{2, 1, 8, 9});
  EXPECT_EQ(e.At(3, 3), 11);
  EXPECT_EQ(e.At(5, 4), 11);
  EXPECT_EQ(e.At(6, 3), 226);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(PictureDraw, PenSizeAndLinesAreScaledAndThePenWidthStaysAtLeastOne) {
  Canvas c(16, 4);
  Pict p = Pict::Version2(0, 0, 4, 8);
  p.Op(0x07);  // PnSize (v 1, h 1)
  p.S16(1);
  p.S16(1);
  p.Op(0x20);  // Line (2, 1) to (2, 6)
  p.S16(2);
  p.S16(1);
  p.S16(2);
  p.S16(6);
  Draw(p, Rect{0, 0, 4, 16});
  EXPECT_EQ(c.Text(), Rows({"................", "................", "..############..", "................"}));
  // Shrinking: the pen never becomes 0 wide.
  Canvas d(8, 4);
  Pict q = Pict::Version2(0, 0, 4, 16);
  q.Op(0x07);
  q.S16(1);
  q.S16(1);
  q.Op(0x20);
  q.S16(1);
  q.S16(0);
  q.S16(1);
  q.S16(8);
  Draw(q, Rect{0, 0, 4, 8});
  EXPECT_EQ(d.Text(), Rows({"........", "#####...", "........", "........"}));
  // The caller's pen is back afterwards.
  EXPECT_EQ(d.port.pnSize.h, 1);
  EXPECT_EQ(d.port.pnSize.v, 1);
}

TEST_F(PictureDraw, KindsAndVersionsThatAreNotAcceptedShowTheirMessageAndLeaveThePortAlone) {
  Canvas c(8, 4);
  c.port.pnLoc = Point{3, 5};
  const Size clipSize = (*c.port.clipRgn)->rgnSize;
  struct Case {
    std::vector<UInt8> words;
    const char* message;
  } cases[] = {
      {{0x00, 0x11, 0x02, 0xFE}, "PICT 2: Bad version"},
      {{0x00, 0x11, 0x00, 0x01}, "PICT 2: Bad version"},
      {{0x12, 0x34, 0x00, 0x00}, "type de PICT inconnu !"},
      {{0x00, 0x12, 0x02, 0xFF}, "type de PICT inconnu !"},
  };
  for (const Case& k : cases) {
    ClearRecordedSystemErrors();
    Pict p;
    p.U16(0);
    p.R(0, 0, 4, 8);
    for (UInt8 b : k.words) p.U8(b);
    for (int i = 0; i < 26; ++i) p.U8(0);
    p.U16(0x0031);
    p.R(0, 0, 4, 8);
    Draw(p, Rect{0, 0, 4, 8});
    EXPECT_EQ(LastError(), k.message);
    EXPECT_EQ(thePort, &c.port);
    EXPECT_EQ(c.port.pnLoc, (Point{3, 5}));
    EXPECT_EQ((*c.port.clipRgn)->rgnSize, clipSize);
    EXPECT_EQ(c.Text(), Rows({"........", "........", "........", "........"}));
  }
}

TEST_F(PictureDraw, AnUnknownOpcodeIsNamedAndWhatCameBeforeItStays) {
  for (unsigned op : {0x12u, 0x35u, 0x65u, 0x91u, 0xA2u, 0x0C01u}) {
    ClearRecordedSystemErrors();
    Canvas c(8, 6);
    Pict p = SmallRectPicture();
    p.Op(op);
    p.Op(0x0E);  // after the unknown opcode: a colour and a rectangle never reached
    p.U32(205);
    p.Op(0x31);
    p.R(0, 0, 6, 8);
    Draw(p, Rect{0, 0, 6, 8});
    char expected[64];
    std::snprintf(expected, sizeof expected, "PICT 2: Opcode $%04x inconnu", op);
    EXPECT_EQ(LastError(), expected);
    EXPECT_EQ(RecordedSystemErrors().size(), 1u);
    EXPECT_EQ(c.At(3, 1), 11) << "the rectangle before the unknown opcode is drawn";
    EXPECT_EQ(c.At(0, 0), 226) << "nothing after it is";
  }
}

TEST_F(PictureDraw, PicSizeZeroDrawsNothingAndAWrappedPicSizeStillDrawsToTheEnd) {
  Canvas c(8, 6);
  Pict zero = SmallRectPicture();
  PicHandle pic = zero.Finish();
  (*pic)->picSize = 0;
  const Rect dst{0, 0, 6, 8};
  DrawPicture(pic, &dst);
  KillPicture(pic);
  EXPECT_EQ(c.At(3, 1), 226);
  EXPECT_TRUE(RecordedSystemErrors().empty());

  Pict big = Pict::Version2(0, 0, 6, 8);
  for (int i = 0; i < 17000; ++i) big.Op(0x00);  // NOPs: 34,000 bytes
  big.Op(0x0E);
  big.U32(33);
  big.Op(0x31);
  big.R(1, 2, 3, 5);
  ASSERT_GT(big.b.size(), 32767u);
  Draw(big, dst);
  EXPECT_EQ(c.At(3, 1), 11);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(PictureDraw, OperandsRunningPastTheDataEndTheDrawingThereAndNameTheOpcode) {
  // paintRect followed by: a rectangle cut short; no end opcode; a reserved opcode whose length
  // passes the end; a long comment with a negative size; text longer than what is left. Nothing
  // is read past the picture's data; what came before stays drawn.
  const struct {
    std::vector<UInt8> tail;
    const char* message;
  } cases[] = {
      {{0x00, 0x31, 0x00, 0x01, 0x00, 0x02}, "PICT 2: Opcode $0031 inconnu"},
      {{}, "PICT 2: Opcode $0000 inconnu"},
      {{0x00, 0x24, 0x7F, 0xFF, 0x00, 0x00}, "PICT 2: Opcode $0024 inconnu"},
      {{0x00, 0xA1, 0x00, 0x01, 0xFF, 0xF0}, "PICT 2: Opcode $00a1 inconnu"},
      {{0x00, 0x28, 0x00, 0x01, 0x00, 0x01, 0x20, 'a'}, "PICT 2: Opcode $0028 inconnu"},
  };
  for (const auto& k : cases) {
    ClearRecordedSystemErrors();
    Canvas c(8, 6);
    Pict p = SmallRectPicture();
    p.b.insert(p.b.end(), k.tail.begin(), k.tail.end());
    PicHandle pic = p.Finish(false);
    const Rect dst{0, 0, 6, 8};
    DrawPicture(pic, &dst);
    KillPicture(pic);
    EXPECT_EQ(LastError(), k.message);
    EXPECT_EQ(c.At(3, 1), 11);
  }
}

TEST_F(PictureDraw, PackBitsRunsAndLiteralsExpandAsStored) {
  Canvas c(8, 2);
  Pict p = Pict::Version2(0, 0, 1, 8);
  // Values 1 (red), 2 (black), 3 (white); row: 0xFD 0x01 (four 1s), 0x02 2 3 2 (literal), 0x00 3.
  p.PixMapHeader(0x98, 8, 1, 8, {{1, 0xFFFF, 0, 0}, {2, 0, 0, 0}, {3, 0xFFFF, 0xFFFF, 0xFFFF}});
  p.R(0, 0, 1, 8);
  p.R(0, 0, 1, 8);
  p.U16(0);
  const UInt8 row[] = {0xFD, 0x01, 0x02, 0x02, 0x03, 0x02, 0x00, 0x03};
  p.U8(sizeof row);
  for (UInt8 b : row) p.U8(b);
  Draw(p, Rect{0, 0, 1, 8});
  const UInt8 expected[8] = {kRed, kRed, kRed, kRed, 11, 226, 11, 226};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(c.At(x, 0), expected[x]) << x;
  EXPECT_EQ(c.At(0, 1), 226);
}

TEST_F(PictureDraw, PixelValuesOutsideTheTableAreBlackAndPositionsServeWhenFlagged) {
  Canvas c(4, 1);
  Pict p = Pict::Version2(0, 0, 1, 4);
  // Entry values 300 and 7 with ctFlags clear: the first keys by position (0), the second by value.
  p.PixMapHeader(0x90, 4, 1, 4, {{300, 0xFFFF, 0, 0}, {7, 0xFFFF, 0xFFFF, 0xFFFF}});
  p.R(0, 0, 1, 4);
  p.R(0, 0, 1, 4);
  p.U16(0);
  for (UInt8 b : {0, 7, 1, 9}) p.U8(b);
  Draw(p, Rect{0, 0, 1, 4});
  EXPECT_EQ(c.At(0, 0), kRed);
  EXPECT_EQ(c.At(1, 0), 226);
  EXPECT_EQ(c.At(2, 0), 11);
  EXPECT_EQ(c.At(3, 0), 11);
}

TEST_F(PictureDraw, AOneBitImageWithShortRowsIsReadUnpackedInBlackAndWhite) {
  Canvas c(16, 2);
  Pict p = Pict::Version2(0, 0, 2, 16);
  p.Op(0x0E);  // a red foreground: the image still draws black on white
  p.U32(205);
  p.Op(0x90);
  p.U16(2);  // rowBytes 2, no bit 15: a BitMap
  p.R(0, 0, 2, 16);
  p.R(0, 0, 2, 16);
  p.R(0, 0, 2, 16);
  p.U16(0);
  for (UInt8 b : {0xF0, 0x0F, 0x00, 0xFF}) p.U8(b);
  Draw(p, Rect{0, 0, 2, 16});
  EXPECT_EQ(c.Text(), Rows({"####........####", "........########"}));
}

TEST_F(PictureDraw, PixelImagesScaleTwoToOneAndFollowSrcRect) {
  Canvas c(8, 4);
  Pict p = Pict::Version2(0, 0, 2, 4);
  p.PixMapHeader(0x90, 4, 2, 4, {{1, 0, 0, 0}, {2, 0xFFFF, 0, 0}});
  p.R(0, 0, 2, 4);
  p.R(0, 0, 2, 4);
  p.U16(0);
  for (UInt8 b : {1, 2, 1, 2, 2, 2, 1, 1}) p.U8(b);
  Draw(p, Rect{0, 0, 4, 8});
  const UInt8 row0[8] = {11, 11, kRed, kRed, 11, 11, kRed, kRed};
  const UInt8 row2[8] = {kRed, kRed, kRed, kRed, 11, 11, 11, 11};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(c.At(x, 0), row0[x]);
    EXPECT_EQ(c.At(x, 1), row0[x]);
    EXPECT_EQ(c.At(x, 2), row2[x]);
    EXPECT_EQ(c.At(x, 3), row2[x]);
  }
}

TEST_F(PictureDraw, PixelImagesThatDoNotHoldTogetherEndTheDrawing) {
  struct Case {
    int rowBytes, width, pixelSize;
    std::vector<UInt8> data;
  } cases[] = {
      {8, 8, 8, {0x03, 0xF0, 0x01, 0x02, 0x03}},                 // a run of 17 in a row of 8
      {8, 8, 8, {0x0B, 0x07, 1, 1, 1, 1, 1, 1, 1, 1, 0x00, 1}},  // a literal past the full row
      {8, 8, 8, {0x20, 0x00}},                                   // count past the end of the data
      {8, 8, 8, {0x02, 0x01, 0x01, 0x01}},                       // a row of 2 bytes where 8 are due
      {4, 8, 8, {1, 1, 1, 1}},                                   // rowBytes too small for the width
      {8, 8, 16, {0x02, 0xF9, 0x01}},                            // 16-bit pixels
  };
  for (const Case& k : cases) {
    ClearRecordedSystemErrors();
    Canvas c(8, 2);
    Pict p = SmallRectPicture();
    p.PixMapHeader(0x98, k.rowBytes, 1, k.width, {{1, 0, 0, 0}}, k.pixelSize);
    p.R(0, 0, 1, k.width);
    p.R(0, 0, 1, k.width);
    p.U16(0);
    for (UInt8 b : k.data) p.U8(b);
    Draw(p, Rect{0, 0, 6, 8});
    EXPECT_EQ(LastError(), "PICT 2: Opcode $0098 inconnu");
    EXPECT_EQ(c.At(3, 1), 11) << "the rectangle before the image stays";
    EXPECT_EQ(c.At(0, 0), 226) << "nothing of the broken image is drawn";
  }
}

TEST_F(PictureDraw, AClipRegionClipsThePictureAndTheCallersClipComesBack) {
  Canvas c(8, 4);
  Pict p = Pict::Version2(0, 0, 4, 8);
  p.Op(0x01);
  p.U16(10);
  p.R(1, 1, 3, 4);
  p.Op(0x31);
  p.R(0, 0, 4, 8);
  Draw(p, Rect{0, 0, 4, 8});
  EXPECT_EQ(c.Text(), Rows({"........", ".###....", ".###....", "........"}));
  EXPECT_EQ((*c.port.clipRgn)->rgnBBox, (Rect{-32767, -32767, 32767, 32767}));
  PaintRect(&c.port.portRect);  // the caller's own clip again
  EXPECT_EQ(c.At(7, 3), 11);
}

TEST_F(PictureDraw, BadRegionAndPolygonOperandsAreReported) {
  const std::vector<std::vector<UInt8>> operands = {
      {0x00, 0x81, 0x00, 0x08, 0, 0, 0, 0},              // rgnSize below 10
      {0x00, 0x81, 0x00, 0x0C, 0, 0, 0, 0, 0, 4, 0, 4},  // records without their end marks
      {0x00, 0x71, 0x00, 0x04, 0, 0},                    // polySize below 10
      {0x00, 0x71, 0x40, 0x00, 0, 0, 0, 0, 0, 0, 0, 0},  // polySize past the data
  };
  for (const auto& op : operands) {
    ClearRecordedSystemErrors();
    Canvas c(8, 6);
    Pict p = SmallRectPicture();
    p.b.insert(p.b.end(), op.begin(), op.end());
    Draw(p, Rect{0, 0, 6, 8});
    char expected[64];
    std::snprintf(expected, sizeof expected, "PICT 2: Opcode $%04x inconnu", unsigned(op[1]));
    EXPECT_EQ(LastError(), expected);
    EXPECT_EQ(c.At(3, 1), 11) << "what came before stays";
  }
}

TEST_F(PictureDraw, RegionsAndPolygonsAreMappedToTheDestination) {
  Canvas c(8, 8);
  Pict p = Pict::Version2(0, 0, 4, 4);
  // A 2 x 2 square region at (1, 1), painted into a destination twice as large.
  p.Op(0x81);
  p.U16(28);
  p.R(1, 1, 3, 3);
  for (int w : {1, 1, 3, 32767, 3, 1, 3, 32767, 32767}) p.S16(w);
  Draw(p, Rect{0, 0, 8, 8});
  EXPECT_EQ(c.Text(),
            Rows({"........", "........", "..####..", "..####..", "..####..", "..####..", "........", "........"}));
  Canvas d(8, 8);
  Pict q = Pict::Version2(0, 0, 4, 4);
  q.Op(0x70);  // framePoly: (0, 0) -> (0, 3) -> (3, 3)
  q.U16(22);
  q.R(0, 0, 3, 3);
  for (int w : {0, 0, 0, 3, 3, 3}) q.S16(w);
  Draw(q, Rect{0, 0, 8, 8});
  EXPECT_EQ(d.At(6, 0), 11);
  EXPECT_EQ(d.At(6, 6), 11);
  EXPECT_EQ(d.At(0, 6), 226);
}

TEST_F(PictureDraw, VersionOnePicturesUseByteOpcodesWithoutAlignment) {
  Canvas c(8, 6);
  Pict p = Pict::Version1(0, 0, 6, 8);
  p.Op(0x0E);
  p.U32(33);
  p.Op(0x00);  // NOP: one byte, the next opcode at an odd offset
  p.Op(0x31);
  p.R(1, 2, 3, 5);
  p.Op(0x38);  // frameSameRect
  Draw(p, Rect{0, 0, 6, 8});
  EXPECT_EQ(c.Text(), Rows({"........", "..###...", "..###...", "........", "........", "........"}));
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

// Text opcodes through the text hooks.
struct TextLog {
  static inline std::vector<std::string> calls;
};
void LogFont(SInt16 f) {
  TextLog::calls.push_back("font " + std::to_string(f));
  thePort->txFont = f;
}
void LogSize(SInt16 s) {
  TextLog::calls.push_back("size " + std::to_string(s));
  thePort->txSize = s;
}
void LogText(const char* buf, SInt16 first, SInt16 count) {
  TextLog::calls.push_back("text " + std::string(buf + first, std::size_t(count)) + " at " +
                           std::to_string(thePort->pnLoc.h) + "," + std::to_string(thePort->pnLoc.v));
}
void LogRefresh() { TextLog::calls.push_back("refresh"); }

TEST_F(PictureDraw, TextOpcodesGoToTheTextRoutinesScaled) {
  const PictureTextHooks saved = pictureTextHooks;
  pictureTextHooks.textFont = LogFont;
  pictureTextHooks.textSize = LogSize;
  pictureTextHooks.drawText = LogText;
  pictureTextHooks.refreshFont = LogRefresh;
  TextLog::calls.clear();
  Canvas c(40, 20);
  Pict p = Pict::Version2(0, 0, 10, 20);
  p.Op(0x03);
  p.S16(3);
  p.Op(0x0D);
  p.S16(0);  // 0 means 12
  p.Op(0x28);
  p.S16(5);
  p.S16(2);
  p.U8(2);
  p.U8('a');
  p.U8('b');
  p.Op(0x29);  // DHText: 4 to the right of the last text's start
  p.U8(4);
  p.U8(1);
  p.U8('c');
  p.Op(0x2B);  // DHDVText
  p.U8(1);
  p.U8(3);
  p.U8(1);
  p.U8('d');
  Draw(p, Rect{0, 0, 10, 40});
  pictureTextHooks = saved;
  const std::vector<std::string> expected = {"font 3",         "size 12", "text ab at 4,5", "text c at 12,5",
                                             "text d at 14,8", "refresh", "font 0",         "size 0"};
  EXPECT_EQ(TextLog::calls, expected);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

}  // namespace

namespace {

TEST_F(PictureDraw, TheCallersDrawingStateComesBackWhateverThePictureSet) {
  Canvas c(8, 8);
  ForeColor(blueColor);
  BackColor(whiteColor);
  PenSize(2, 1);
  MoveTo(3, 4);
  const GrafPort before = c.port;
  Pict p = Pict::Version2(0, 0, 8, 8);
  p.Op(0x0E);
  p.U32(205);
  p.Op(0x0F);
  p.U32(33);
  p.Op(0x07);
  p.S16(3);
  p.S16(3);
  p.Op(0x08);
  p.U16(patXor);
  p.Op(0x09);
  for (UInt8 b : gray.pat) p.U8(b);
  p.Op(0x02);
  for (UInt8 b : gray.pat) p.U8(b);
  p.Op(0x0C);  // Origin
  p.S16(2);
  p.S16(2);
  p.Op(0x20);
  p.S16(1);
  p.S16(1);
  p.S16(5);
  p.S16(5);
  Draw(p, Rect{0, 0, 8, 8});
  EXPECT_EQ(thePort, &c.port);
  EXPECT_EQ(c.port.fgColor, before.fgColor);
  EXPECT_EQ(c.port.fgIndex, before.fgIndex);
  EXPECT_EQ(c.port.bkIndex, before.bkIndex);
  EXPECT_EQ(c.port.pnSize, before.pnSize);
  EXPECT_EQ(c.port.pnLoc, before.pnLoc);
  EXPECT_EQ(c.port.pnMode, before.pnMode);
  EXPECT_TRUE(EqualPattern(&c.port.pnPat, &before.pnPat));
  EXPECT_TRUE(EqualPattern(&c.port.bkPat, &before.bkPat));
  EXPECT_EQ(c.port.portRect, before.portRect);
  EXPECT_EQ(c.port.visRgn, before.visRgn);
  EXPECT_EQ(c.port.clipRgn, before.clipRgn);
}

// A tall, wide image is unpacked in bands; the bands must join without a seam, 1:1 and shrunk.
TEST_F(PictureDraw, ImagesLargerThanOneBandDrawAsIfInOnePiece) {
  constexpr int kW = 2000, kH = 300;  // about 262 rows fit in a band of 1 MB at this width
  Pict p = Pict::Version2(0, 0, kH, kW);
  p.PixMapHeader(0x98, kW, kH, kW, {{1, 0, 0, 0}, {2, 0xFFFF, 0, 0}, {3, 0, 0, 0xFFFF}});
  p.R(0, 0, kH, kW);
  p.R(0, 0, kH, kW);
  p.U16(0);
  auto value = [](int y) { return UInt8(1 + (y / 7) % 3); };
  for (int y = 0; y < kH; ++y) {
    std::vector<UInt8> row;
    for (int left = kW; left > 0; left -= 128) {
      const int n = left < 128 ? left : 128;
      row.push_back(UInt8(1 - n));
      row.push_back(value(y));
    }
    p.U16(unsigned(row.size()));
    for (UInt8 b : row) p.U8(b);
  }
  PicHandle pic = p.Finish();
  const UInt8 index[4] = {0, 11, kRed, 16};
  {
    Canvas c(kW, kH);
    const Rect dst{0, 0, kH, kW};
    DrawPicture(pic, &dst);
    for (int y = 0; y < kH; ++y) {
      ASSERT_EQ(c.At(0, y), index[value(y)]) << y;
      ASSERT_EQ(c.At(kW - 1, y), index[value(y)]) << y;
    }
  }
  {
    Canvas c(kW / 2, kH / 2);
    const Rect dst{0, 0, kH / 2, kW / 2};
    DrawPicture(pic, &dst);
    for (int y = 0; y < kH / 2; ++y) {
      // Shrinking keeps the last source row that lands: 2y + 1.
      ASSERT_EQ(c.At(kW / 4, y), index[value(2 * y + 1)]) << y;
    }
  }
  EXPECT_TRUE(RecordedSystemErrors().empty());
  KillPicture(pic);
}

TEST_F(PictureDraw, WithoutMemoryForAnImageTheDrawingEndsThereAndThePortIsBack) {
  Canvas c(100, 100);
  Pict p = SmallRectPicture();
  p.PixMapHeader(0x98, 100, 100, 100, {{1, 0xFFFF, 0, 0}});
  p.R(0, 0, 100, 100);
  p.R(0, 0, 100, 100);
  p.U16(0);
  for (int y = 0; y < 100; ++y) {
    p.U8(2);
    p.U8(0x9D);  // a run of 100
    p.U8(1);
  }
  p.Op(0x31);  // after the image: never reached
  p.R(5, 0, 6, 8);
  PicHandle pic = p.Finish();
  FailingHeap::Install();
  FailingHeap::failFrom = 9000;  // the band (10,000 bytes) cannot be had
  const Rect dst{0, 0, 6, 8};
  DrawPicture(pic, &dst);
  FailingHeap::Remove();
  KillPicture(pic);
  EXPECT_EQ(c.At(3, 1), 11);     // drawn before the image
  EXPECT_EQ(c.At(50, 50), 226);  // the image is not
  EXPECT_EQ(c.At(0, 5), 226);    // nor anything after it
  EXPECT_EQ(thePort, &c.port);
  EXPECT_EQ(c.port.pnSize, (Point{1, 1}));
}

TEST_F(PictureDraw, PictureToImageRendersAResourceIntoABlock) {
  qd_test::EnsureScreen();
  Pict p = Pict::Version2(0, 0, 3, 5);
  p.Op(0x0E);
  p.U32(205);
  p.Op(0x31);
  p.R(1, 1, 2, 4);
  p.Finish();
  const std::string path = "picture_draw_test.rsr";
  WriteBytes(path, BuildResourceFile({{FourCC("PICT"), 300, std::nullopt, 0, p.b}}).Bytes());
  const short ref = OpenResFile(path.c_str());
  ASSERT_GT(ref, 0);
  GrafPtr before = thePort;
  SInt16 w = 0, h = 0;
  EXPECT_EQ(PictureToImage(301, &w, &h), nullptr);
  Handle image = PictureToImage(300, &w, &h);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(thePort, before);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  ASSERT_EQ(GetHandleSize(image), 15);
  const UInt8* px = reinterpret_cast<const UInt8*>(*image);
  // A fresh buffer: 10 wherever the picture did not draw.
  const UInt8 expected[15] = {10, 10, 10, 10, 10, 10, kRed, kRed, kRed, 10, 10, 10, 10, 10, 10};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(px[i], expected[i]) << i;
  DisposHandle(image);
  CloseResFile(ref);
  std::remove(path.c_str());
}

}  // namespace

TEST_F(PictureDraw, APaintedArcOfAHugeRectangleDrawsItsQuadrantAndNothingElse) {
  // 56 bytes once took seconds: the wedge's outline crosses tens of thousands of rows, most of
  // them outside the port. Centred on the port's corner, the lower right quadrant shows, and the
  // lower left one its edge column, as a wedge of any size has it.
  struct Case {
    SInt16 start;
    char expected, firstColumn;
  };
  for (const Case& c : {Case{90, '#', '#'}, Case{0, '.', '.'}, Case{180, '.', '#'}, Case{270, '.', '.'}}) {
    Canvas canvas(64, 48);
    Pict p = Pict::Version2(0, 0, 48, 64);
    p.Op(0x61);  // paintArc
    p.R(-32000, -32000, 32000, 32000);
    p.S16(c.start);
    p.S16(90);
    Draw(p, Rect{0, 0, 48, 64});
    EXPECT_EQ(p.b.size(), 56u);
    std::string expected;
    for (int row = 0; row < 48; ++row) expected += c.firstColumn + std::string(63, c.expected) + "\n";
    EXPECT_EQ(canvas.Text(), expected) << "start " << c.start;
  }
  EXPECT_TRUE(RecordedSystemErrors().empty());
}
