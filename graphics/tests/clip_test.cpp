// The clipped fill: band splitting through a region clip, pattern rows per piece, and clipping
// that stays inside the buffer.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/fill.h"
#include "graphics/pixel_driver.h"
#include "graphics/region.h"
#include "graphics/tests/quickdraw_canvas.h"

using namespace qd_test;

namespace {

struct Piece {
  SInt16 left, top, right, bottom, row, phase;
  bool operator==(const Piece&) const = default;
};
std::vector<Piece> pieces;

void LogPiece(SInt16 l, SInt16 t, SInt16 r, SInt16 b, SInt16 row, SInt16 phase) {
  pieces.push_back(Piece{l, t, r, b, row, phase});
  FillPenRect(l, t, r, b, row, phase);
}

// An L: columns 0..7 on rows 0..3, columns 4..7 on rows 4..7.
RgnHandle LShape() {
  RgnHandle a = NewRgn(), b = NewRgn();
  SetRectRgn(a, 0, 0, 8, 4);
  SetRectRgn(b, 4, 4, 8, 8);
  UnionRgn(a, b, a);
  DisposeRgn(b);
  return a;
}

// The port's clip region becomes rgn (as SetClip does).
void UseClip(RgnHandle rgn) {
  CopyRgn(rgn, thePort->clipRgn);
  UpdateEffectiveClip();
}

}  // namespace

TEST(ClippedFill, StrokeAcrossTwoBandsIsSplitAtTheBoundary) {
  Canvas canvas(10, 10);
  RgnHandle clip = LShape();
  UseClip(clip);
  pieces.clear();
  pixelDriver.fillPenRect = LogPiece;
  Rect r{2, 2, 6, 7};  // rows 2..5, columns 2..6
  PaintRect(&r);
  pixelDriver = DefaultPixelDriver();
  EXPECT_EQ(pieces, (std::vector<Piece>{{2, 2, 6, 3, 2, 0}, {4, 4, 6, 5, 4, 0}}));
  EXPECT_EQ(canvas.Text(), Rows({"..........", "..........", "..#####...", "..#####...", "....###...", "....###...",
                                 "..........", "..........", "..........", ".........."}));
  DisposeRgn(clip);
}

TEST(ClippedFill, WholeShapesThroughARingClip) {
  Canvas canvas(10, 10);
  RgnHandle outer = NewRgn(), inner = NewRgn();
  SetRectRgn(outer, 1, 1, 9, 9);
  SetRectRgn(inner, 3, 3, 7, 7);
  DiffRgn(outer, inner, outer);
  UseClip(outer);
  Rect all = canvas.port.portRect;
  PaintRect(&all);
  EXPECT_EQ(canvas.Text(), Rows({"..........", ".########.", ".########.", ".##....##.", ".##....##.", ".##....##.",
                                 ".##....##.", ".########.", ".########.", ".........."}));
  // Strokes going up and down the bands hit the cache out of order and still clip right.
  EraseRect(&all);  // clipped too: only the ring is erased
  for (int v = 9; v >= 0; --v) {
    MoveTo(0, SInt16(v));
    LineTo(9, SInt16(v));
  }
  MoveTo(0, 0);
  LineTo(9, 9);
  std::string t = canvas.Text();
  EXPECT_EQ(t.substr(11 * 4, 11), ".##....##.\n");
  DisposeRgn(outer);
  DisposeRgn(inner);
}

TEST(ClippedFill, NeverLeavesTheBuffer) {
  Canvas canvas(6, 4);
  // A visible region larger than the buffer (as a window partly off the screen can have).
  const Rect wide{-50, -50, 50, 50};
  RectRgn(canvas.port.visRgn, &wide);
  UpdateEffectiveClip();
  Rect huge{-100, -100, 100, 100};
  PaintRect(&huge);
  EXPECT_EQ(canvas.Text(), Rows({"######", "######", "######", "######"}));
  MoveTo(-30, -30);
  LineTo(40, 20);  // a line that leaves on both sides
  SUCCEED();
}

TEST(ClippedFill, TransparentBlocksSkipIndexTenAndXorInverts) {
  Canvas canvas(6, 3);
  const UInt8 src[3][6] = {{11, 10, 11, 10, 11, 10}, {10, 10, 10, 10, 10, 10}, {11, 11, 11, 11, 11, 11}};
  Rect clip{0, 0, 3, 4};  // columns 0..3
  ClipRect(&clip);
  FillClippedTransparent(0, 0, 5, 2, &src[0][0], 6, 10);
  EXPECT_EQ(canvas.Text(), Rows({"#.#...", "......", "####.."}));
  PenMode(patXor);
  FillClippedTransparent(0, 0, 5, 2, &src[0][0], 6, 10);
  PenMode(patCopy);
  EXPECT_EQ(canvas.Text(), Rows({"......", "......", "......"}));  // black inverted to white
}

TEST(ClippedFill, HighlightSwapsWhiteWithADistinctColour) {
  SetInvertColorSetting(200, 0, 0);
  OrvaCreePaletteWindows();
  {
    Canvas canvas(3, 1);
    canvas.Row(0)[2] = 191;  // red stays
    Rect all = canvas.port.portRect;
    InvertRect(&all);
    EXPECT_EQ(canvas.Text(), "oo?\n");
    InvertRect(&all);
    EXPECT_EQ(canvas.Text(), "..?\n");
  }
  SetInvertColorSetting(0, 0, 0);
  OrvaCreePaletteWindows();
}
