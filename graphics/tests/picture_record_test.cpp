// Recording: the layer picture's bytes, dropped repeats of state, lines joined to their pen move,
// comments, growth failure, and replays that give the same pixels as drawing directly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/picture.h"
#include "graphics/polygon.h"
#include "graphics/port_colors.h"
#include "graphics/region.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "memory_resources/tests/failing_heap.h"
#include "picture_test_builder.h"
#include "quickdraw_canvas.h"

using qd_test::Canvas;

namespace {

// The opcode bytes of a layer picture after its 40-byte header.
std::vector<UInt8> Body(PicHandle pic) {
  const Size n = GetHandleSize(reinterpret_cast<Handle>(pic));
  const auto* p = reinterpret_cast<const UInt8*>(*pic);
  return std::vector<UInt8>(p + 40, p + n);
}

// Splits each word low byte first, so 10 becomes 0A 00 and 33 becomes 21 00. Operands are stored
// this way, while the opcode from Op has its high byte first.
std::vector<UInt8> Le(std::initializer_list<int> words) {
  std::vector<UInt8> out;
  for (int w : words) {
    out.push_back(UInt8(w & 0xFF));
    out.push_back(UInt8((w >> 8) & 0xFF));
  }
  return out;
}

std::vector<UInt8> Cat(std::initializer_list<std::vector<UInt8>> parts) {
  std::vector<UInt8> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<UInt8> Op(unsigned op) { return {0x00, UInt8(op)}; }

TEST(PictureRecord, TheHeaderAndALineJoinedToItsPenMove) {
  Canvas c(40, 40);
  const Rect frame{0, 0, 40, 40};
  PicHandle pic = OpenPicture(&frame);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(c.port.picSave, reinterpret_cast<Handle>(pic));
  // Recording hides the pen, which keeps the lines below off the canvas. ClosePicture has to bring
  // pnVis back to 0, or later drawing would stay invisible.
  EXPECT_EQ(c.port.pnVis, -1);
  MoveTo(10, 10);
  LineTo(20, 20);
  LineTo(30, 10);
  ClosePicture();
  EXPECT_EQ(c.port.picSave, nullptr);
  EXPECT_EQ(c.port.pnVis, 0);
  const auto* p = reinterpret_cast<const UInt8*>(*pic);
  const Size size = GetHandleSize(reinterpret_cast<Handle>(pic));
  EXPECT_EQ((*pic)->picSize, size);
  EXPECT_EQ((*pic)->picFrame, frame);
  const UInt8 version[6] = {0x00, 0x11, 0xCA, 0xFE, 0x0C, 0x00};
  EXPECT_EQ(std::memcmp(p + 10, version, 6), 0);
  // 0x20 with (10, 10) and (20, 20), then 0x21 with (v 10, h 30), all (v, h), then the end.
  EXPECT_EQ(Body(pic), Cat({Op(0x20), Le({10, 10, 20, 20}), Op(0x21), Le({10, 30}), Op(0xFF)}));
  // Replayed it draws the same two lines as drawing them directly.
  Canvas direct(40, 40);
  MoveTo(10, 10);
  LineTo(20, 20);
  LineTo(30, 10);
  Canvas replay(40, 40);
  DrawPicture(pic, &frame);
  EXPECT_EQ(replay.Text(), direct.Text());
  KillPicture(pic);
}

TEST(PictureRecord, RepeatedStateIsRecordedOnceAndRGBColoursResetTheCache) {
  Canvas c(8, 8);
  const Rect frame{0, 0, 8, 8};
  PicHandle pic = OpenPicture(&frame);
  ForeColor(blackColor);
  ForeColor(blackColor);
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  // Black was the last ForeColor value, yet it is recorded again because an RGB colour came
  // between. Dropped as a repeat, it would leave the replay in red.
  ForeColor(blackColor);
  PenSize(2, 3);
  PenSize(2, 3);
  PenPat(&gray);
  PenPat(&gray);
  PenPat(&black);
  ClosePicture();
  // Nine state calls leave six opcodes. Colour 33 is a long, low word first, and PenSize(2, 3) is
  // stored as height 3, then width 2.
  EXPECT_EQ(Body(pic), Cat({Op(0x0E), Le({33, 0}), Op(0x1A), Le({0xFFFF, 0, 0}), Op(0x0E), Le({33, 0}), Op(0x07),
                            Le({3, 2}), Op(0x09), std::vector<UInt8>(gray.pat, gray.pat + 8), Op(0x09),
                            std::vector<UInt8>(black.pat, black.pat + 8), Op(0xFF)}));
  KillPicture(pic);
}

TEST(PictureRecord, CommentsAndOddLengthsKeepOpcodesOnEvenOffsets) {
  Canvas c(8, 8);
  const Rect frame{0, 0, 8, 8};
  PicHandle pic = OpenPicture(&frame);
  PicComment(100, 0, nullptr);
  Handle data = NewHandle(3);
  std::memcpy(*data, "abc", 3);
  // The long form takes 2 bytes of opcode, 4 of kind and size and 3 of data; a zero byte makes it
  // 10, so the next opcode starts on an even offset. The bytes must be copied, since the handle is
  // disposed before the picture closes.
  PicComment(200, 3, data);
  DisposHandle(data);
  PenMode(patXor);
  ClosePicture();
  EXPECT_EQ(
      Body(pic),
      Cat({Op(0xA0), Le({100}), Op(0xA1), Le({200, 3}), {'a', 'b', 'c', 0x00}, Op(0x08), Le({patXor}), Op(0xFF)}));
  // Outside a recording, a comment does nothing.
  PicComment(100, 0, nullptr);
  KillPicture(pic);
}

TEST(PictureRecord, AGrowthFailureLeavesTheHeaderAndTheEndAndIsReported) {
  Canvas c(8, 8);
  ClearRecordedSystemErrors();
  const Rect frame{0, 0, 8, 8};
  PicHandle pic = OpenPicture(&frame);
  ForeColor(blackColor);
  FailingHeap::Install();
  FailingHeap::failFrom = 60;  // the picture cannot grow past 60 bytes
  // Each rectangle has a different top and needs eight bytes of coordinates, so ten of them on top
  // of the 40-byte header must pass the limit.
  for (int i = 0; i < 10; ++i) {
    const Rect r{SInt16(i), 0, 8, 8};
    PaintRect(&r);
  }
  FailingHeap::Remove();
  ClosePicture();
  ASSERT_FALSE(RecordedSystemErrors().empty());
  EXPECT_EQ(RecordedSystemErrors().back(), "Depassement de la taille maximale en pict");
  // 40 bytes of header and two of the end opcode: even the ForeColor recorded before the failure
  // is discarded, so no partial drawing is left to replay.
  EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(pic)), 42);
  EXPECT_EQ((*pic)->picSize, 42);
  EXPECT_EQ(Body(pic), Op(0xFF));
  KillPicture(pic);
}

// A scene drawn with most of the recorded routines.
void Scene() {
  PenNormal();
  ForeColor(blackColor);
  BackColor(whiteColor);
  const Rect a{2, 2, 12, 20}, b{14, 4, 30, 28}, o{4, 30, 20, 60}, rr{22, 32, 44, 62};
  FrameRect(&a);
  PaintOval(&o);
  ForeColor(redColor);
  FillRect(&b, &gray);
  // With a pen 3 high, the line starting on row 47 overhangs the 48-row canvas, so clipping has to
  // match in the replay too. Line(-10, 10) then ends at h 53, v 40.
  PenSize(2, 3);
  MoveTo(0, 47);
  LineTo(63, 30);
  Line(-10, 10);
  PenNormal();
  ForeColor(blueColor);
  PaintRoundRect(&rr, 12, 8);
  const Rect inv{0, 0, 48, 10};
  InvertRect(&inv);
  PolyHandle poly = OpenPoly();
  MoveTo(40, 2);
  LineTo(60, 2);
  LineTo(50, 18);
  LineTo(40, 2);
  ClosePoly();
  ForeColor(greenColor);
  PaintPoly(poly);
  // The polygon, like the region below, is gone before the recording ends, so a replay must draw
  // from data stored in the picture.
  KillPoly(poly);
  RgnHandle rgn = NewRgn();
  OpenRgn();
  const Rect r1{30, 2, 40, 12}, r2{34, 6, 46, 20};
  FrameRect(&r1);
  FrameOval(&r2);
  CloseRgn(rgn);
  ForeColor(magentaColor);
  PaintRgn(rgn);
  DisposeRgn(rgn);
  const RGBColor teal{0, 0x8000, 0x8000};
  RGBForeColor(&teal);
  const Rect arc{20, 10, 46, 40};
  PaintArc(&arc, 45, 120);
}

// Clears what Scene leaves behind, such as the teal foreground and the pen position, so that a
// replay cannot get its pixels right from state the picture failed to set.
void ResetState() {
  PenNormal();
  ForeColor(blackColor);
  BackColor(whiteColor);
  MoveTo(0, 0);
}

TEST(PictureRecord, ARecordedSceneReplaysPixelForPixel) {
  Canvas direct(64, 48);
  Scene();
  Canvas recorded(64, 48);
  const Rect frame{0, 0, 48, 64};
  PicHandle pic = OpenPicture(&frame);
  Scene();
  ClosePicture();
  std::string blank;
  for (int y = 0; y < 48; ++y) blank += std::string(64, '.') + "\n";
  EXPECT_EQ(recorded.Text(), blank) << "nothing is drawn while recording";
  SetPort(&recorded.port);
  ResetState();
  DrawPicture(pic, &frame);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(recorded.At(x, y), direct.At(x, y)) << x << "," << y;
  KillPicture(pic);
}

TEST(PictureRecord, APixelImageDrawnWhileRecordingIsRecordedScaledAsBitsRect) {
  pict_test::Pict source = pict_test::Pict::Version2(0, 0, 2, 8);
  source.PixMapHeader(0x98, 8, 2, 8, {{1, 0xFFFF, 0, 0}, {2, 0, 0, 0xFFFF}});
  source.R(0, 0, 2, 8);
  source.R(0, 0, 2, 8);
  source.U16(0);
  for (int row = 0; row < 2; ++row) {
    // A PackBits row: 0x01 copies the two bytes after it, 0xFD (-3) repeats the next byte four
    // times, and 0x01 copies two more, giving 8 pixels. Row 0 unpacks to 1 2 1 1 1 1 2 1.
    const UInt8 packed[] = {0x01, 1, 2, 0xFD, UInt8(row + 1), 0x01, 2, 1};
    source.U8(sizeof packed);
    for (UInt8 b : packed) source.U8(b);
  }
  PicHandle v2 = source.Finish();
  // Twice the 2 by 8 source in both directions, so each source pixel has to cover 2 by 2 pixels.
  const Rect frame{0, 0, 4, 16};
  Canvas direct(16, 4);
  DrawPicture(v2, &frame);

  Canvas rec(16, 4);
  PicHandle pic = OpenPicture(&frame);
  DrawPicture(v2, &frame);
  ClosePicture();
  const std::vector<UInt8> body = Body(pic);
  bool bitsRect = false;
  // Opcodes start on even offsets, hence the step of two. Testing i + 1 keeps the pair inside the
  // body, even when it is empty.
  for (std::size_t i = 0; i + 1 < body.size(); i += 2) bitsRect = bitsRect || (body[i] == 0 && body[i + 1] == 0x90);
  EXPECT_TRUE(bitsRect);
  ResetState();
  DrawPicture(pic, &frame);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(rec.At(x, y), direct.At(x, y)) << x << "," << y;
  KillPicture(pic);
  KillPicture(v2);
}

}  // namespace
