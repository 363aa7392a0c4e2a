// Pixel-exact shapes: ovals, round rectangles, lines, frames, and the transfer modes.
#include <gtest/gtest.h>

#include "graphics/fill.h"
#include "graphics/icons_patterns.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/tests/quickdraw_canvas.h"
#include "memory_resources/memory_manager.h"

using namespace qd_test;

namespace {

// Draws shapes, lines, frames and icons into small offscreen canvases and compares the pixels with
// text pictures. A test builds a Canvas, which makes a port and erases it to white, then sets up
// the pen and calls drawing verbs; these take no port, so they act on the current one. Text()
// reads the pixels back for comparison with Rows(). Pen mode, pattern, origin and position carry
// over from call to call, so the order inside a test matters. Arguments are given left first here,
// while Rect and Point store the vertical value first.
Rect R(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) { return Rect{top, left, bottom, right}; }

}  // namespace

// The two verbs cover different extents for the same 10 by 10 rectangle: the frame touches columns
// and rows 1..9, the painted oval 0..10. The canvas is 12 by 12 so that column and row 10 are
// visible.
TEST(Ovals, FrameAndPaintOfTenByTen) {
  struct Case {
    const char* name;
    void (*draw)(const Rect*);
    std::string expected;
  } cases[] = {
      {"FrameOval", FrameOval,
       Rows({"............", "....###.....", "...#...#....", "..#.....#...", ".#.......#..", ".#.......#..",
             ".#.......#..", "..#.....#...", "...#...#....", "....###.....", "............", "............"})},
      {"PaintOval", PaintOval,
       Rows({"...#####....", "..#######...", ".#########..", "###########.", "###########.", "###########.",
             "###########.", "###########.", ".#########..", "..#######...", "...#####....", "............"})},
  };
  for (const Case& c : cases) {
    // A new canvas per case keeps one verb's pixels out of the next comparison.
    Canvas canvas(12, 12);
    Rect r = R(0, 0, 10, 10);
    c.draw(&r);
    EXPECT_EQ(canvas.Text(), c.expected) << c.name;
  }
}

// A 1 by 1 oval still paints its single pixel, but one that is 1 wide and 10 high paints nothing:
// column 2 stays white in the expected picture.
TEST(Ovals, DegenerateSizes) {
  Canvas canvas(4, 12);
  Rect one = R(0, 0, 1, 1);
  PaintOval(&one);
  Rect thin = R(2, 0, 3, 10);
  PaintOval(&thin);
  EXPECT_EQ(canvas.Text(),
            Rows({"#...", "....", "....", "....", "....", "....", "....", "....", "....", "....", "....", "...."}));
}

// The corner arcs step in by 4, 3, 2 and 1 pixels on rows 0..3, so the straight sides run over
// rows 4..15 and the top edge over columns 4..19. The frame stays inside the rectangle, with its
// last pixels in column 23 and row 19.
TEST(RoundRects, FrameWithTwelveByTwelveCorners) {
  Canvas canvas(24, 20);
  Rect r = R(0, 0, 24, 20);
  FrameRoundRect(&r, 12, 12);
  EXPECT_EQ(canvas.Text(), Rows({"....################....", "...#................#...", "..#..................#..",
                                 ".#....................#.", "#......................#", "#......................#",
                                 "#......................#", "#......................#", "#......................#",
                                 "#......................#", "#......................#", "#......................#",
                                 "#......................#", "#......................#", "#......................#",
                                 "#......................#", ".#....................#.", "..#..................#..",
                                 "...#................#...", "....################...."}));
}

// Both end points are drawn. Ten across and three down gives 11 pixels in runs of 3, 4, 3 and 1;
// the steep line has the same runs turned into columns.
TEST(Lines, ShallowAndSteepRuns) {
  {
    Canvas canvas(12, 5);
    MoveTo(0, 0);
    LineTo(10, 3);
    EXPECT_EQ(canvas.Text(), Rows({"###.........", "...####.....", ".......###..", "..........#.", "............"}));
    // Point holds v before h, so this is the end point h 10, v 3.
    EXPECT_EQ(canvas.port.pnLoc, (Point{3, 10}));
  }
  {
    Canvas canvas(5, 12);
    MoveTo(0, 0);
    LineTo(3, 10);
    EXPECT_EQ(canvas.Text(), Rows({"#....", "#....", "#....", ".#...", ".#...", ".#...", ".#...", "..#..", "..#..",
                                   "..#..", "...#.", "....."}));
  }
  {
    // Drawn from the lower end: the same pixels.
    Canvas canvas(12, 5);
    MoveTo(10, 3);
    LineTo(0, 0);
    EXPECT_EQ(canvas.Text(), Rows({"###.........", "...####.....", ".......###..", "..........#.", "............"}));
  }
  {
    Canvas canvas(8, 4);
    // The pen hangs right and down from its position: a 2 by 2 pen going from h 1 to h 5 at v 1
    // fills columns 1..6 of rows 1 and 2.
    PenSize(2, 2);
    MoveTo(1, 1);
    LineTo(5, 1);
    EXPECT_EQ(canvas.Text(), Rows({"........", ".######.", ".######.", "........"}));
  }
}

// Hiding the pen suppresses pixels only. The pen position still advances, and the recorder still
// receives the opcodes while picSave is set. HidePen and ShowPen are paired so that the port's pen
// ends up visible again.
TEST(Lines, HiddenPenMovesButDrawsNothing) {
  Canvas canvas(6, 3);
  OpcodeLog log;
  log.Start();
  HidePen();
  MoveTo(0, 1);
  LineTo(5, 1);
  ShowPen();
  log.Stop();
  EXPECT_EQ(canvas.Text(), Rows({"......", "......", "......"}));
  EXPECT_EQ(canvas.port.pnLoc, (Point{1, 5}));
  EXPECT_EQ(log.Opcodes(), (std::vector<UInt16>{kOpPenPosition, kOpLineFrom}));
}

// FrameRect accepts crossed edges: left 6 and right 1 give the same picture as left 1 and right 6.
// With bottom 4 one row remains between the top and bottom edges; with bottom 3 the two edges are
// adjacent and nothing is left to enclose.
TEST(Frames, NormalisedThinAndPenRestored) {
  struct Case {
    const char* name;
    Rect r;
    std::string expected;
  } cases[] = {
      {"plain", R(1, 1, 6, 5), Rows({"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"})},
      {"left > right", R(6, 1, 1, 5), Rows({"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"})},
      {"one row inside", R(1, 1, 6, 4), Rows({"........", ".#####..", ".#...#..", ".#####..", "........", "........"})},
      {"no row inside", R(1, 1, 6, 3), Rows({"........", ".#####..", ".#####..", "........", "........", "........"})},
  };
  for (const Case& c : cases) {
    Canvas canvas(8, 6);
    // The pen is parked outside all four rectangles, so a frame that left it on one of its own
    // corners would be noticed below.
    MoveTo(7, 5);
    FrameRect(&c.r);
    EXPECT_EQ(canvas.Text(), c.expected) << c.name;
    EXPECT_EQ(canvas.port.pnLoc, (Point{5, 7})) << c.name;
  }
}

TEST(Frames, EmptyPaintDrawsNothing) {
  Canvas canvas(4, 4);
  Rect empty = R(10, 10, 10, 20);
  dirtyRect = Rect{0, 0, 0, 0};
  PaintRect(&empty);
  // Unlike FrameRect, PaintRect does not swap crossed edges. Swapped, this rectangle would cover
  // columns and rows 1..2 of the canvas; as it stands it counts as empty.
  Rect inverted = R(3, 3, 1, 1);
  PaintRect(&inverted);
  EXPECT_EQ(canvas.Text(), Rows({"....", "....", "....", "...."}));
}

TEST(Modes, XorTwiceAndInvertTwiceRestore) {
  // The fill formula reaches values on both sides of 11..245: row 1, column 12 is 192 + 61 + 3 =
  // 256, masked to 0, and row 2, column 8 is 128 + 122 + 3 = 253.
  Canvas canvas(16, 4);
  // A strip of every colour class: cube colours, grays, the static colours, white and 10.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) canvas.Row(y)[x] = UInt8((x * 16 + y * 61 + 3) & 0xFF);
  // The first two pixels get the pair of colours that InvertRect exchanges, so the checks below
  // can find them at indexes 0 and 1.
  canvas.Row(0)[0] = kCubeWhite;
  canvas.Row(0)[1] = HighlightIndex();
  std::vector<UInt8> before;
  for (int y = 0; y < 4; ++y) before.insert(before.end(), canvas.Row(y), canvas.Row(y) + 16);
  // Copies 16 pixels from the start of each row, because the buffer's stride may be larger than
  // the canvas width.
  auto snapshot = [&] {
    std::vector<UInt8> now;
    for (int y = 0; y < 4; ++y) now.insert(now.end(), canvas.Row(y), canvas.Row(y) + 16);
    return now;
  };
  Rect all = canvas.port.portRect;

  PenMode(patXor);
  PaintRect(&all);
  std::vector<UInt8> once = snapshot();
  PaintRect(&all);
  PenMode(patCopy);
  // invertTable is its own inverse on 11..245; the rest maps to 10 and back to 0.
  std::vector<UInt8> expected = before;
  for (UInt8& p : expected)
    if (p < 11 || p > 245) p = invertTable[invertTable[p]];
  EXPECT_EQ(snapshot(), expected);
  EXPECT_NE(once, before);
  EXPECT_EQ(once[0], kCubeBlack);  // white xor gives black

  // The double xor need not give back values outside 11..245, so the original strip is written
  // again before InvertRect is tested.
  for (int y = 0; y < 4; ++y) std::copy(before.begin() + y * 16, before.begin() + y * 16 + 16, canvas.Row(y));
  // InvertRect is not the xor above: it swaps white with the highlight colour and leaves other
  // values alone, which is why a second call restores every pixel.
  InvertRect(&all);
  once = snapshot();
  EXPECT_EQ(once[0], HighlightIndex());
  EXPECT_EQ(once[1], kCubeWhite);
  for (std::size_t i = 2; i < once.size(); ++i) {
    if (before[i] != kCubeWhite && before[i] != HighlightIndex()) {
      EXPECT_EQ(once[i], before[i]) << i;
    }
  }
  InvertRect(&all);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(canvas.port.pnMode, patCopy);  // the verb's pen is put back
  EXPECT_EQ(canvas.port.fgColor, blackColor);
}

TEST(Modes, PatternModesFollowLocalCoordinates) {
  Canvas canvas(8, 4);
  // Each byte is one pattern row with the high bit leftmost: 0xF0 draws "####....", 0xCC draws
  // "##..##..". A 4-row canvas shows the first four bytes.
  Pattern stripes = {{0xF0, 0xCC, 0xAA, 0x00, 0xFF, 0x0F, 0x81, 0x18}};
  PenPat(&stripes);
  Rect r = R(0, 0, 8, 4);
  PaintRect(&r);
  EXPECT_EQ(canvas.Text(), Rows({"####....", "##..##..", "#.#.#.#.", "........"}));

  // With the origin moved, the pattern stays fixed to local coordinates (rows) and to
  // h - bounds.left (columns).
  SetOrigin(2, 1);
  PenPat(&stripes);
  EraseRect(&canvas.port.portRect);
  // The canvas's top left pixel is now h 2, v 1. Its first row therefore uses byte 1, 0xCC,
  // starting from bit 2, which reads "..##..##"; its last row is v 4, byte 4, 0xFF.
  Rect moved = R(2, 1, 10, 5);
  PaintRect(&moved);
  EXPECT_EQ(canvas.Text(), Rows({"..##..##", "#.#.#.#.", "........", "########"}));
  SetOrigin(0, 0);
  // r is in local coordinates, so it covers the whole canvas only once the origin is back at 0, 0.
  EraseRect(&r);

  // or: set bits take the foreground; bic: set bits take the background; notPatCopy inverts.
  PenPat(&gray);
  ForeColor(blackColor);
  PenMode(patOr);
  PaintRect(&r);
  std::string orText = canvas.Text();
  // Nine characters are one row: eight pixels and the newline.
  EXPECT_EQ(orText.substr(0, 9), ".#.#.#.#\n");
  PenMode(patBic);
  // Every bit of black is set, so bic turns the whole rectangle to background, including the
  // pixels the or pass drew.
  PenPat(&black);
  PaintRect(&r);
  EXPECT_EQ(canvas.Text(), Rows({"........", "........", "........", "........"}));
  PenMode(notPatCopy);
  PenPat(&gray);
  PaintRect(&r);
  EXPECT_EQ(canvas.Text(), Rows({"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"}));
}

TEST(Icons, PlotIconScalesOneBitsToTheForeground) {
  Canvas canvas(8, 8);
  // An icon is 32 rows of 4 bytes, 128 in all.
  Handle icon = NewHandle(128);
  ASSERT_NE(icon, nullptr);
  // Left half set on the top 16 rows, right half set on the bottom 16.
  for (int row = 0; row < 32; ++row) {
    UInt8* p = reinterpret_cast<UInt8*>(*icon) + row * 4;
    const bool top = row < 16;
    p[0] = p[1] = top ? 0xFF : 0x00;
    p[2] = p[3] = top ? 0x00 : 0xFF;
  }
  // Eight icon pixels shrink to one in each direction, so each 16 by 16 quarter becomes a 2 by 2
  // block.
  Rect r = R(2, 2, 6, 6);
  PlotIcon(&r, icon);
  EXPECT_EQ(canvas.Text(),
            Rows({"........", "........", "..##....", "..##....", "....##..", "....##..", "........", "........"}));
  // 100 bytes hold only 25 of the 32 rows, so plotting them all would read past the block.
  Handle tooShort = NewHandle(100);
  Rect all = canvas.port.portRect;
  PlotIcon(&all, tooShort);  // draws nothing
  EXPECT_EQ(canvas.At(0, 0), kCubeWhite);
  DisposHandle(tooShort);
  DisposHandle(icon);
}
