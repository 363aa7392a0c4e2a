// Ports, the effective clip, coordinate conversion, picture recording and polygon capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "graphics/polygon.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/tests/quickdraw_canvas.h"

using namespace qd_test;

TEST(Ports, SetPortOfTheCurrentPortChangesNothing) {
  Canvas canvas(10, 10);
  penChanged = false;
  // Spoil the effective clip: a real SetPort would rebuild it.
  SetRectRgn(effectiveClip, 0, 0, 1, 1);
  // For the port already current, SetPort must return without work: the spoiled 1 by 1 clip and
  // the cleared penChanged both survive.
  SetPort(&canvas.port);
  EXPECT_FALSE(penChanged);
  EXPECT_EQ((*effectiveClip)->rgnBBox, (Rect{0, 0, 1, 1}));
  // OpenPort makes the new port current, so the next SetPort is a real change that sets penChanged
  // and rebuilds the clip to 10 by 10.
  GrafPort other{};
  OpenPort(&other);
  SetPort(&canvas.port);
  EXPECT_TRUE(penChanged);
  EXPECT_EQ((*effectiveClip)->rgnBBox, (Rect{0, 0, 10, 10}));
  ClosePort(&other);
}

TEST(Ports, InitPortCopiesTheDefaultsAndColours) {
  EnsureScreen();
  GrafPort port{};
  OpenPort(&port);
  EXPECT_EQ(thePort, &port);
  EXPECT_EQ(port.portRect, (Rect{0, 0, kScreenHeight, kScreenWidth}));
  EXPECT_EQ(BufferIdOf(port.portBits.baseAddr), screenBufferId);
  EXPECT_EQ(port.pnSize, (Point{1, 1}));
  EXPECT_EQ(port.pnMode, patCopy);
  EXPECT_EQ(port.txMode, srcOr);
  EXPECT_EQ(port.fgColor, blackColor);
  EXPECT_EQ(port.fgIndex, 11);
  EXPECT_EQ(port.bkIndex, 226);
  EXPECT_EQ((*port.clipRgn)->rgnBBox, (Rect{-32767, -32767, 32767, 32767}));
  EXPECT_EQ((*port.visRgn)->rgnBBox, port.portRect);
  EXPECT_TRUE(EqualPattern(&port.pnPat, &black));
  EXPECT_TRUE(EqualPattern(&port.bkPat, &white));
  EXPECT_NE(port.visRgn, defaultPort.visRgn);
  ClosePort(&port);
  EXPECT_EQ(thePort, nullptr);
  // Closing the current port left none current, so the default one is put back for whatever runs
  // next.
  SetPort(&defaultPort);
}

TEST(Ports, OriginSizeAndConversion) {
  Canvas canvas(20, 20);
  // SetOrigin takes h then v, while a Rect starts with its top, so (100, 50) gives top 50 and left
  // 100. The bitmap bounds move with portRect, which renames the same pixels instead of moving
  // them.
  SetOrigin(100, 50);
  EXPECT_EQ(canvas.port.portRect, (Rect{50, 100, 70, 120}));
  EXPECT_EQ(canvas.port.portBits.bounds, (Rect{50, 100, 70, 120}));
  // Drawing at the new local coordinates lands at buffer (0, 0).
  Rect r{50, 100, 51, 101};
  PaintRect(&r);
  EXPECT_EQ(canvas.At(0, 0), 11);
  SetOrigin(0, 0);
  PortSize(5, 6);
  EXPECT_EQ(canvas.port.portRect, (Rect{0, 0, 6, 5}));
  MovePortTo(10, 20);
  EXPECT_EQ(canvas.port.portBits.bounds,
            (Rect{-20, -10, SInt16(screenBits.bounds.bottom - 20), SInt16(screenBits.bounds.right - 10)}));
  Point p{25, 17};  // v, h
  // MovePortTo(10, 20) put the top left of the bounds at v -20, h -10, so v becomes 25 - 20 = 5
  // and h becomes 17 - 10 = 7.
  GlobalToLocal(&p);
  EXPECT_EQ(p, (Point{5, 7}));
  LocalToGlobal(&p);
  EXPECT_EQ(p, (Point{25, 17}));
  Point big{0, 32767};
  MovePortTo(-10, 0);  // a positive difference across
  // The bounds now start at h 10, and 32767 + 10 does not fit in 16 bits; the result is held at
  // 32767 instead of wrapping to a negative number.
  GlobalToLocal(&big);
  EXPECT_EQ(big.h, 32767);
}

TEST(Ports, ClipRectNarrowsDrawingAndRecordsOnce) {
  Canvas canvas(8, 3);
  OpcodeLog log;
  log.Start();
  Rect clip{0, 2, 3, 5};
  ClipRect(&clip);
  // The repeated rectangle logs nothing, hence the single kOpClip below. Painting still reaches
  // the pixels while this log runs, unlike a recording made with OpenPicture.
  ClipRect(&clip);
  Rect all = canvas.port.portRect;
  PaintRect(&all);
  log.Stop();
  EXPECT_EQ(canvas.Text(), Rows({"..###...", "..###...", "..###..."}));
  std::vector<UInt16> ops = log.Opcodes();
  EXPECT_EQ(std::count(ops.begin(), ops.end(), UInt16(kOpClip)), 1);
  ASSERT_FALSE(log.entries.empty());
  // A rectangular region is just its two-byte size and eight-byte bounding box.
  EXPECT_EQ(log.entries[0].data.size(), 10u);
}

TEST(Recording, OpcodesOfStateChangesAndShapes) {
  Canvas canvas(16, 16);
  OpcodeLog log;
  log.Start();
  PenSize(2, 3);
  PenMode(patOr);
  PenPat(&gray);
  BackPat(&white);
  ForeColor(redColor);
  const RGBColor blue{0, 0, 0xFFFF};
  RGBBackColor(&blue);
  MoveTo(1, 2);
  Line(3, 0);
  SetOrigin(0, 0);
  PenNormal();
  Rect r{1, 1, 5, 5};
  FrameRect(&r);
  FillRect(&r, &gray);
  FrameOval(&r);
  FrameRoundRect(&r, 4, 6);
  FrameArc(&r, 0, 90);
  log.Stop();
  // MoveTo is logged as 0x0AFE, SetOrigin as 0x0C although the origin stays put, and PenNormal as
  // three entries for size, mode and pattern. FillRect and FrameRoundRect each log an operand
  // first, 0x0A or 0x0B, and then the shape.
  EXPECT_EQ(log.Opcodes(), (std::vector<UInt16>{0x07, 0x08, 0x09, 0x02, 0x0E, 0x1B, 0x0AFE, 0x21, 0x0C, 0x07, 0x08,
                                                0x09, 0x30, 0x0A, 0x34, 0x50, 0x0B, 0x40, 0x60}));
  // Line records its computed end point (v, h).
  SInt16 end[2];
  std::memcpy(end, log.entries[7].data.data(), 4);
  EXPECT_EQ(end[0], 2);
  EXPECT_EQ(end[1], 4);
  // The oval size is height then width; the arc carries its two angles after the rectangle.
  SInt16 size[2];
  std::memcpy(size, log.entries[16].data.data(), 4);
  EXPECT_EQ(size[0], 6);
  EXPECT_EQ(size[1], 4);
  EXPECT_EQ(log.entries[18].data.size(), 12u);
  // The shape verbs recorded nothing of their own pen changes.
  EXPECT_EQ(canvas.port.pnMode, patCopy);
}

TEST(Polygons, CaptureBoundingBoxOffsetAndFrame) {
  Canvas canvas(8, 6);
  PolyHandle poly = OpenPoly();
  ASSERT_NE(poly, nullptr);
  MoveTo(1, 1);
  LineTo(6, 1);
  LineTo(6, 4);
  LineTo(1, 1);
  ClosePoly();
  EXPECT_EQ(thePoly, nullptr);
  EXPECT_EQ(canvas.port.picSave, nullptr);
  ASSERT_EQ(PolyPointCount(poly), 4);
  const Point* pts = (*poly)->polyPoints;
  EXPECT_EQ(pts[0], (Point{1, 1}));
  EXPECT_EQ(pts[1], (Point{1, 6}));
  EXPECT_EQ(pts[2], (Point{4, 6}));
  EXPECT_EQ(pts[3], (Point{1, 1}));
  // Ten bytes of size and bounding box, then four points of four bytes each: the start and three
  // line ends.
  EXPECT_EQ((*poly)->polySize, 10 + 16);
  EXPECT_EQ((*poly)->polyBBox, (Rect{1, 1, 4, 6}));  // no +1
  // Nothing was drawn while the polygon was defined.
  EXPECT_EQ(canvas.Text(), Rows({"........", "........", "........", "........", "........", "........"}));
  FramePoly(poly);
  EXPECT_EQ(canvas.Text(), Rows({"........", ".######.", "...#..#.", "....###.", "......#.", "........"}));
  OffsetPoly(poly, 1, 1);
  EXPECT_EQ((*poly)->polyBBox, (Rect{2, 2, 5, 7}));
  EXPECT_EQ((*poly)->polyPoints[2], (Point{5, 7}));
  KillPoly(poly);

  // A polygon started without MoveTo begins at the pen; a later MoveTo starts a new path.
  MoveTo(2, 2);
  // The MoveTo above came too early to be captured, so the first LineTo supplies the pen position
  // ahead of its own end. In (v, h) the points become (2, 2), (2, 4), (5, 0) and (5, 3).
  poly = OpenPoly();
  LineTo(4, 2);
  MoveTo(0, 5);
  LineTo(3, 5);
  ClosePoly();
  ASSERT_EQ(PolyPointCount(poly), 4);
  EXPECT_EQ((*poly)->polyPoints[0], (Point{2, 2}));
  EXPECT_EQ((*poly)->polyPoints[2], (Point{5, 0}));
  KillPoly(poly);
}

TEST(Ports, InitGrafScreenAgainReplacesTheScreenBuffer) {
  EnsureScreen();
  // Counted once the screen exists, so its buffer is included. The count stays level only if the
  // second InitGrafScreen frees one buffer for the one it makes.
  const int liveBefore = ThePortablePixelBuffers().LiveBuffers();
  Rect bigger{0, 0, 60, 80};
  InitGrafScreen(&bigger);
  EXPECT_EQ(defaultPort.portRect, (Rect{0, 0, 60, 80}));
  EXPECT_EQ(screenBits.bounds, (Rect{0, 0, 60, 80}));
  EXPECT_EQ(screenPixMap.bounds, (Rect{0, 0, 60, 80}));
  EXPECT_EQ(screenPixMap.pixelSize, 8);
  EXPECT_EQ(screenPixMap.hRes, 72);
  EXPECT_EQ(screenPixMap.pmTable, screenColorTable);
  EXPECT_EQ(BufferIdOf(defaultPort.portBits.baseAddr), screenBufferId);
  EXPECT_EQ(GetOffscreenStride(&screenBits), 80);
  EXPECT_EQ(ThePortablePixelBuffers().LiveBuffers(), liveBefore);  // the old one is gone
  EXPECT_EQ(thePort, &defaultPort);
  GrafPort port{};
  OpenPort(&port);
  EXPECT_EQ(port.portRect, (Rect{0, 0, 60, 80}));
  ClosePort(&port);
  Rect original{0, 0, kScreenHeight, kScreenWidth};
  // The screen is global, and other tests here compare ports with kScreenHeight and kScreenWidth,
  // so the original size must come back.
  InitGrafScreen(&original);
  EXPECT_EQ(defaultPort.portRect, (Rect{0, 0, kScreenHeight, kScreenWidth}));
}
