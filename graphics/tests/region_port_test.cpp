// Regions on a port: capture between OpenRgn and CloseRgn, the drawing verbs, the clip region
// and what each records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/fill.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/picture_recorder.h"
#include "graphics/polygon.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "graphics/tests/quickdraw_canvas.h"
#include "graphics/tests/region_pictures.h"

using qd_test::Canvas;
using qd_test::Rows;

namespace {

RgnHandle Ring() {
  RgnHandle outer = NewRgn(), inner = NewRgn();
  SetRectRgn(outer, 0, 0, 10, 10);
  SetRectRgn(inner, 2, 2, 8, 8);
  DiffRgn(outer, inner, outer);
  DisposeRgn(inner);
  return outer;
}

}  // namespace

TEST(RegionPort, CaptureOfAFramedRectangle) {
  Canvas c(12, 12);
  RgnHandle rgn = NewRgn();
  OpenRgn();
  const Rect r{0, 0, 10, 10};
  FrameRect(&r);
  CloseRgn(rgn);
  EXPECT_EQ((*rgn)->rgnSize, 10);
  EXPECT_TRUE((*rgn)->rgnBBox == (Rect{0, 0, 9, 10}));
  // Nothing was drawn while the shape was defined, and the pen is visible again.
  EXPECT_EQ(c.Text().find('#'), std::string::npos);
  EXPECT_EQ(c.port.pnVis, 0);
  EXPECT_EQ(c.port.picSave, nullptr);
  DisposeRgn(rgn);
}

TEST(RegionPort, ReplayUsesOnlyThePenSizeRecordedInsideTheCapture) {
  Canvas c(12, 12);
  const Rect r{0, 0, 10, 10};
  RgnHandle rgn = NewRgn();
  PenSize(2, 2);  // before OpenRgn: the replay starts from a 1 x 1 pen
  OpenRgn();
  FrameRect(&r);
  CloseRgn(rgn);
  EXPECT_TRUE((*rgn)->rgnBBox == (Rect{0, 0, 9, 10}));
  OpenRgn();
  PenSize(2, 2);  // recorded: the bottom edge moves up to row 8, its second row is skipped
  FrameRect(&r);
  CloseRgn(rgn);
  EXPECT_TRUE((*rgn)->rgnBBox == (Rect{0, 0, 8, 10}));
  EXPECT_EQ(c.port.pnSize.h, 2);
  DisposeRgn(rgn);
}

TEST(RegionPort, CaptureOfLinePaths) {
  Canvas c(12, 12);
  struct Case {
    const char* name;
    std::vector<Point> path;  // (v, h)
    std::string picture;
  };
  const Case cases[] = {
      {"square path: horizontal edges toggle one column wider",
       {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}},
       region_test::Join({"###########.", "###########.", "###########.", "###########.", "###########.",
                          "###########.", "###########.", "###########.", "###########.", "###########.",
                          "............", "............"})},
      {"triangle: a staircase",
       {{0, 0}, {10, 10}, {10, 0}, {0, 0}},
       region_test::Join({"#...........", "##..........", "###.........", "####........", "#####.......",
                          "######......", "#######.....", "########....", "#########...", "##########..",
                          "............", "............"})},
  };
  for (const Case& k : cases) {
    RgnHandle rgn = NewRgn();
    OpenRgn();
    MoveTo(k.path[0].h, k.path[0].v);
    for (std::size_t i = 1; i < k.path.size(); ++i) LineTo(k.path[i].h, k.path[i].v);
    CloseRgn(rgn);
    EXPECT_EQ(region_test::Picture(rgn, 0, 0, 12, 12), k.picture) << k.name;
    DisposeRgn(rgn);
  }
  EXPECT_EQ(c.Text().find('#'), std::string::npos);
}

TEST(RegionPort, PolygonOutlineCapturedThroughThePortMatchesTheCollectorsFedDirectly) {
  Canvas c(16, 16);
  const std::vector<Point> pts = {{0, 6}, {6, 12}, {12, 6}, {6, 0}, {0, 6}};
  PolyHandle poly = OpenPoly();
  MoveTo(pts[0].h, pts[0].v);
  for (std::size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].h, pts[i].v);
  ClosePoly();
  RgnHandle viaPort = NewRgn();
  OpenRgn();
  FramePoly(poly);
  CloseRgn(viaPort);
  RgnHandle direct = NewRgn();
  ASSERT_TRUE(orva_region_capture_debut(direct));
  for (std::size_t i = 1; i < pts.size(); ++i)
    orva_region_ajoute_segment(pts[i - 1].h, pts[i - 1].v, pts[i].h, pts[i].v);
  orva_region_capture_fin();
  EXPECT_EQ(region_test::RawWords(viaPort), region_test::RawWords(direct));
  EXPECT_FALSE(EmptyRgn(viaPort));
  KillPoly(poly);
  DisposeRgn(viaPort);
  DisposeRgn(direct);
}

TEST(RegionPort, CaptureInsideAPictureGivesThePictureBack) {
  Canvas c(8, 8);
  qd_test::OpcodeLog log;
  Handle outer = OpenPictureCapture(&c.port.portRect);
  ASSERT_NE(outer, nullptr);
  const Handle before = c.port.picSave;
  RgnHandle rgn = NewRgn();
  OpenRgn();
  const Rect r{1, 1, 5, 6};
  FrameRect(&r);
  CloseRgn(rgn);
  EXPECT_EQ(c.port.picSave, before);
  // The shape went into the region, not into the outer picture.
  EXPECT_TRUE(log.entries.empty());
  EXPECT_TRUE((*rgn)->rgnBBox == (Rect{1, 1, 4, 6}));
  ClosePictureCapture();
  EXPECT_EQ(c.port.pnVis, 0);
  DisposeRgn(rgn);
}

TEST(RegionPort, CloseFromAnotherPortCapturesTheOpeningPortAndComesBack) {
  Canvas a(8, 8), b(8, 8);
  SetPort(&a.port);
  RgnHandle rgn = NewRgn();
  OpenRgn();
  const Rect r{2, 2, 6, 6};
  FrameRect(&r);
  SetPort(&b.port);
  CloseRgn(rgn);
  EXPECT_EQ(thePort, &b.port);
  EXPECT_TRUE((*rgn)->rgnBBox == (Rect{2, 2, 5, 6}));
  EXPECT_EQ(a.port.pnVis, 0);
  EXPECT_EQ(a.port.picSave, nullptr);
  DisposeRgn(rgn);
}

TEST(RegionPort, CloseWithoutOpenGivesAnEmptyRegion) {
  Canvas c(4, 4);
  RgnHandle rgn = Ring();
  CloseRgn(rgn);
  EXPECT_TRUE(EmptyRgn(rgn));
  EXPECT_EQ((*rgn)->rgnSize, 10);
  DisposeRgn(rgn);
}

TEST(RegionPort, PaintEraseInvertAndFill) {
  RgnHandle ring = Ring();
  {
    Canvas c(10, 10);
    PaintRgn(ring);
    EXPECT_EQ(c.Text(), Rows({"##########", "##########", "##......##", "##......##", "##......##", "##......##",
                              "##......##", "##......##", "##########", "##########"}));
    const Rect all{0, 0, 10, 10};
    PaintRect(&all);
    EraseRgn(ring);
    EXPECT_EQ(c.Text(), Rows({"..........", "..........", "..######..", "..######..", "..######..", "..######..",
                              "..######..", "..######..", "..........", ".........."}));
  }
  {
    Canvas c(10, 10);
    InvertRgn(ring);
    const std::string once = c.Text();
    EXPECT_EQ(once.substr(0, 11), once[0] == 'o' ? "oooooooooo\n" : "##########\n");
    EXPECT_EQ(once.substr(2 * 11, 11), once[0] == 'o' ? "oo......oo\n" : "##......##\n");
    InvertRgn(ring);
    EXPECT_EQ(c.Text().find_first_not_of(".\n"), std::string::npos);
    // The caller's pen is back after the verb.
    EXPECT_EQ(c.port.pnMode, patCopy);
  }
  {
    Canvas c(10, 10);
    FillRgn(ring, &gray);
    // Pattern rows follow local rows, columns local columns: gray (0x55, 0xAA) is black where h + v is odd.
    const std::string t = c.Text();
    for (int v = 0; v < 10; ++v)
      for (int h = 0; h < 10; ++h) {
        const bool inside = !(h >= 2 && h < 8 && v >= 2 && v < 8);
        const char want = inside && (h + v) % 2 == 1 ? '#' : '.';
        EXPECT_EQ(t[std::size_t(v * 11 + h)], want) << h << "," << v;
      }
  }
  DisposeRgn(ring);
}

TEST(RegionPort, FrameOfARingAndOfARectangle) {
  RgnHandle ring = Ring();
  {
    Canvas c(10, 10);
    PenSize(3, 3);
    FrameRgn(ring);
    EXPECT_EQ(c.Text(), Rows({"##########", "#........#", "#.######.#", "#.#....#.#", "#.#....#.#", "#.#....#.#",
                              "#.#....#.#", "#.######.#", "#........#", "##########"}));
    EXPECT_EQ(c.port.pnSize.h, 3);  // the caller's pen is put back
  }
  {
    Canvas c(8, 6);
    RgnHandle rect = NewRgn();
    SetRectRgn(rect, 1, 1, 7, 5);
    FrameRgn(rect);
    EXPECT_EQ(c.Text(), Rows({"........", ".######.", ".#....#.", ".#....#.", ".######.", "........"}));
    DisposeRgn(rect);
  }
  DisposeRgn(ring);
}

TEST(RegionPort, HiddenPenDrawsNothingButRecords) {
  Canvas c(10, 10);
  RgnHandle ring = Ring();
  qd_test::OpcodeLog log;
  log.Start();
  HidePen();
  FrameRgn(ring);
  PaintRgn(ring);
  EraseRgn(ring);
  InvertRgn(ring);
  FillRgn(ring, &gray);
  ShowPen();
  log.Stop();
  EXPECT_EQ(c.Text().find('#'), std::string::npos);
  // The fill pattern is not recorded with FillRgn; each opcode carries the region's bytes.
  EXPECT_EQ(log.Opcodes(), (std::vector<UInt16>{0x80, 0x81, 0x82, 0x83, 0x84}));
  for (const auto& e : log.entries) {
    ASSERT_EQ(e.data.size(), std::size_t((*ring)->rgnSize));
    EXPECT_EQ(std::memcmp(e.data.data(), *ring, e.data.size()), 0);
  }
  DisposeRgn(ring);
}

TEST(RegionPort, SetClipLimitsDrawingAndGetClipReturnsIt) {
  Canvas c(10, 10);
  RgnHandle ring = Ring();
  qd_test::OpcodeLog log;
  log.Start();
  SetClip(ring);
  SetClip(ring);  // recorded again even when nothing changes
  log.Stop();
  EXPECT_EQ(log.Opcodes(), (std::vector<UInt16>{0x01, 0x01}));
  const Rect all{0, 0, 10, 10};
  PaintRect(&all);
  EXPECT_EQ(c.Text(), Rows({"##########", "##########", "##......##", "##......##", "##......##", "##......##",
                            "##......##", "##......##", "##########", "##########"}));
  RgnHandle got = NewRgn();
  GetClip(got);
  EXPECT_TRUE(EqualRgn(got, ring));
  EXPECT_TRUE(RectInRgn(&all, effectiveClip));
  const Rect hole{3, 3, 7, 7};
  EXPECT_FALSE(RectInRgn(&hole, effectiveClip));
  // Back to a rectangle.
  SetRectRgn(got, -32767, -32767, 32767, 32767);
  SetClip(got);
  EXPECT_EQ((*c.port.clipRgn)->rgnSize, 10);
  DisposeRgn(got);
  DisposeRgn(ring);
}

TEST(RegionPort, StrokeRowsInertAnswersWhatAFullBlockCanStillTake) {
  // A capture filled to its limit (rows 0 .. 4093 recorded, one point's room left), then the
  // rows a stroke cannot change: none of the recorded rows, nor the row after the span cache's,
  // and with a taller pen none whose stroke reaches a recorded row. Rows outside the clip's box
  // are inert without any capture.
  Canvas canvas(16, 16);
  SInt32 first = 0, last = 0;
  EXPECT_TRUE(HStrokeRowsInert(-5, &first, &last));
  EXPECT_EQ(last, -1);
  EXPECT_TRUE(HStrokeRowsInert(400, &first, &last));
  EXPECT_EQ(first, 16);
  EXPECT_FALSE(HStrokeRowsInert(3, &first, &last));

  RgnHandle rgn = NewRgn();
  SetRectRgn(canvas.port.clipRgn, -32000, -32000, 32000, 32000);
  SetRectRgn(canvas.port.visRgn, -32000, -32000, 32000, 32000);
  UpdateEffectiveClip();
  ASSERT_TRUE(orva_region_capture_debut(rgn));
  canvas.port.rgnSave = reinterpret_cast<Handle>(rgn);
  orva_region_ajoute_rect(0, 0, 4, 0);
  EXPECT_FALSE(HStrokeRowsInert(9000, &first, &last));  // room left: every row may change
  for (SInt16 v = 1; v < 6000; ++v) orva_region_ajoute_rect(0, v, SInt16(v % 5), v);
  constexpr SInt32 kLastKept = (kRgnMaxSize - 12) / 8 - 1;
  EXPECT_FALSE(HStrokeRowsInert(100, &first, &last));
  EXPECT_FALSE(HStrokeRowsInert(SInt16(kLastKept), &first, &last));
  // The span cache holds the last row's run: the row after it would take a run equal to it.
  EXPECT_FALSE(HStrokeRowsInert(SInt16(kLastKept + 1), &first, &last));
  ASSERT_TRUE(HStrokeRowsInert(9000, &first, &last));
  EXPECT_EQ(first, kLastKept + 2);
  EXPECT_GE(last, 31999);
  ASSERT_TRUE(HStrokeRowsInert(-9000, &first, &last));
  EXPECT_LE(first, -32001);
  EXPECT_EQ(last, -1);
  // A three-row pen on row -2 reaches row 0, which is recorded; on row -3 it does not.
  PenSize(1, 3);
  EXPECT_FALSE(HStrokeRowsInert(-2, &first, &last));
  ASSERT_TRUE(HStrokeRowsInert(-3, &first, &last));
  EXPECT_EQ(last, -3);
  PenSize(1, 1);
  canvas.port.rgnSave = nullptr;
  orva_region_capture_fin();
  EXPECT_FALSE(HStrokeRowsInert(9000, &first, &last));
  DisposeRgn(rgn);
}

TEST(RegionPort, RepeatedCaptureOfTheSameOutlineGivesTheSameRegion) {
  // CloseRgn remembers its last capture; the same outline again, after another one and on a
  // port moved by its origin (the capture replays at the recorded coordinates) must all give
  // what a fresh capture gives.
  Canvas canvas(16, 16);
  const Rect big{-30000, -100, 30000, 200};
  const auto capture = [&](const Rect& r, SInt16 w) {
    RgnHandle rgn = NewRgn();
    OpenRgn();
    FrameRoundRect(&r, w, 4000);
    CloseRgn(rgn);
    const std::vector<SInt16> words = region_test::RawWords(rgn);
    DisposeRgn(rgn);
    return words;
  };
  const std::vector<SInt16> first = capture(big, 3000);
  EXPECT_GT(first[0], 1000);
  EXPECT_EQ(capture(big, 3000), first);
  const std::vector<SInt16> other = capture(big, 2000);
  EXPECT_NE(other, first);
  EXPECT_EQ(capture(big, 3000), first);
  SetOrigin(5, 7);
  EXPECT_EQ(capture(big, 3000), first);
  SetOrigin(0, 0);
  EXPECT_EQ(capture(big, 2000), other);
}

TEST(RegionPort, PaintOfARegionReachingFarAboveThePortDrawsExactlyItsVisibleRows) {
  // Three thousand rows above the port, each opening another interval far to the left: the
  // bands reach the port holding six thousand points. In the port's rows, intervals open and
  // close inside it.
  std::vector<SInt16> words{0, -3000, -30000, 10, 10};
  for (int k = 0; k < 3000; ++k) {
    words.insert(words.end(), {SInt16(k - 3000), SInt16(-30000 + 4 * k), SInt16(-30000 + 4 * k + 1), 32767});
  }
  const std::vector<std::vector<SInt16>> visible = {{1, 2, 6}, {3, 4, 8}, {6, 2, 9}, {8, 4, 6}};
  for (const auto& r : visible) {
    words.insert(words.end(), r.begin(), r.end());
    words.push_back(32767);
  }
  words.push_back(32767);
  words[0] = SInt16(2 * words.size());
  RgnHandle rgn = NewRgn();
  SetHandleSize(reinterpret_cast<Handle>(rgn), SInt32(2 * words.size()));
  std::memcpy(*rgn, words.data(), 2 * words.size());
  Canvas c(10, 10);
  PaintRgn(rgn);
  const std::string t = c.Text();
  const std::vector<SInt16> raw = region_test::RawWords(rgn);
  for (int v = 0; v < 10; ++v)
    for (int h = 0; h < 10; ++h) {
      EXPECT_EQ(t[std::size_t(v * 11 + h)], region_test::Inside(raw, h, v) ? '#' : '.') << h << "," << v;
    }
  // Something is drawn, and not everything.
  EXPECT_NE(t.find('#'), std::string::npos);
  EXPECT_NE(t.find('.'), std::string::npos);
  DisposeRgn(rgn);
}

TEST(RegionPort, PaintOfARegionWhollyAboveOrBelowThePortDrawsNothing) {
  Canvas c(10, 10);
  for (const SInt16 top : {SInt16(-500), SInt16(10), SInt16(400)}) {
    RgnHandle rgn = region_test::FromPicture({"#####", "#...#", "#####"}, 0, top);
    PaintRgn(rgn);
    DisposeRgn(rgn);
  }
  EXPECT_EQ(c.Text().find('#'), std::string::npos);
  // The same ring in the port's rows is drawn.
  RgnHandle ring = region_test::FromPicture({"#####", "#...#", "#####"}, 0, 7);
  PaintRgn(ring);
  EXPECT_EQ(c.Text().substr(7 * 11, 11), "#####.....\n");
  DisposeRgn(ring);
}

TEST(RegionPort, AnOutlineOfThousandsOfLinesCapturedThroughThePortMatchesTheCollectorsFedDirectly) {
  // A zigzag of 3000 lines: the capture's recording grows far past its first block.
  Canvas c(16, 16);
  std::vector<Point> pts;
  for (int i = 0; i <= 3000; ++i) pts.push_back(Point{SInt16(i), SInt16(i % 2 == 0 ? 0 : 5 + i % 7)});
  pts.push_back(Point{SInt16(-2), SInt16(0)});
  pts.push_back(pts.front());
  RgnHandle viaPort = NewRgn();
  OpenRgn();
  MoveTo(pts[0].h, pts[0].v);
  for (std::size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].h, pts[i].v);
  CloseRgn(viaPort);
  RgnHandle direct = NewRgn();
  ASSERT_TRUE(orva_region_capture_debut(direct));
  for (std::size_t i = 1; i < pts.size(); ++i)
    orva_region_ajoute_segment(pts[i - 1].h, pts[i - 1].v, pts[i].h, pts[i].v);
  orva_region_capture_fin();
  EXPECT_EQ(region_test::RawWords(viaPort), region_test::RawWords(direct));
  EXPECT_FALSE(EmptyRgn(viaPort));
  DisposeRgn(viaPort);
  DisposeRgn(direct);
}

TEST(RegionPort, APictureOpenedInsideACaptureLeavesTheCaptureItsLinesUpToThere) {
  Canvas c(16, 16);
  RgnHandle rgn = NewRgn();
  OpenRgn();
  const Rect r{2, 2, 9, 9};
  FrameRect(&r);
  // The capture recorder takes this picture; what was captured before it stays whole.
  Handle inner = OpenPictureCapture(&c.port.portRect);
  ASSERT_NE(inner, nullptr);
  MoveTo(0, 0);
  LineTo(12, 12);
  ClosePictureCapture();
  KillPictureCapture(inner);
  CloseRgn(rgn);
  RgnHandle rect = NewRgn();
  OpenRgn();
  FrameRect(&r);
  CloseRgn(rect);
  EXPECT_EQ(region_test::RawWords(rgn), region_test::RawWords(rect));
  DisposeRgn(rgn);
  DisposeRgn(rect);
}

TEST(RegionPort, RegionsThatDifferOnlyAboveThePortPaintTheirOwnRows) {
  // Two large regions of one size whose bands reach the port differently: a record far above
  // it opens columns 2 to 4 in one, 3 to 5 in the other. Each paints its own, in any order.
  const auto make = [](SInt16 from, SInt16 to) {
    std::vector<SInt16> words{0, -400, -30000, 10, 10};
    for (int k = 0; k < 400; ++k) {
      words.insert(words.end(), {SInt16(k - 400), SInt16(-30000 + 4 * k), SInt16(-30000 + 4 * k + 1), 32767});
    }
    words.insert(words.end(), {-200, from, to, 32767});
    words.insert(words.end(), {4, 7, 9, 32767, 32767});
    words[0] = SInt16(2 * words.size());
    RgnHandle rgn = NewRgn();
    SetHandleSize(reinterpret_cast<Handle>(rgn), SInt32(2 * words.size()));
    std::memcpy(*rgn, words.data(), 2 * words.size());
    return rgn;
  };
  RgnHandle a = make(2, 5), b = make(3, 6);
  for (RgnHandle r : {a, b, b, a}) {
    Canvas c(10, 10);
    PaintRgn(r);
    const std::string t = c.Text();
    const std::vector<SInt16> raw = region_test::RawWords(r);
    for (int v = 0; v < 10; ++v)
      for (int h = 0; h < 10; ++h) {
        EXPECT_EQ(t[std::size_t(v * 11 + h)], region_test::Inside(raw, h, v) ? '#' : '.')
            << (r == a ? "a " : "b ") << h << "," << v;
      }
    EXPECT_EQ(t.substr(0, 11), r == a ? "..###.....\n" : "...###....\n");
  }
  DisposeRgn(a);
  DisposeRgn(b);
}

TEST(RegionPort, CapturesOfManyOutlinesInTurnEachGiveTheirOwnRegion) {
  // CloseRgn remembers several captures: more outlines in turn than it remembers, and then the
  // same ones again in another order, each give what the first capture of it gave.
  Canvas canvas(16, 16);
  const auto capture = [&](int k) {
    const Rect r{SInt16(-1000 - 7 * k), SInt16(-2000), SInt16(1000 + 3 * k), SInt16(2000 + k)};
    RgnHandle rgn = NewRgn();
    OpenRgn();
    FrameRoundRect(&r, SInt16(100 + 10 * k), 300);
    CloseRgn(rgn);
    const std::vector<SInt16> words = region_test::RawWords(rgn);
    DisposeRgn(rgn);
    return words;
  };
  constexpr int kShapes = 11;
  std::vector<std::vector<SInt16>> first;
  for (int k = 0; k < kShapes; ++k) first.push_back(capture(k));
  for (int k = 1; k < kShapes; ++k) EXPECT_NE(first[std::size_t(k)], first[std::size_t(k - 1)]) << k;
  for (int round = 0; round < 3; ++round) {
    for (int k = kShapes - 1; k >= 0; k -= 1 + round) EXPECT_EQ(capture(k), first[std::size_t(k)]) << k;
    for (int k = 0; k < kShapes; k += 2) EXPECT_EQ(capture(k), first[std::size_t(k)]) << k;
  }
}

TEST(RegionPort, ManyLargeRegionsPaintedInTurnEachPaintTheirOwnRows) {
  // Large regions (their bands start far above the port) that differ only above it, painted in
  // turn, more of them than the fill remembers, and again in another order.
  const auto make = [](SInt16 from) {
    std::vector<SInt16> words{0, -400, -30000, 10, 10};
    for (int k = 0; k < 400; ++k) {
      words.insert(words.end(), {SInt16(k - 400), SInt16(-30000 + 4 * k), SInt16(-30000 + 4 * k + 1), 32767});
    }
    words.insert(words.end(), {-200, from, SInt16(from + 1), 32767, 32767});
    words[0] = SInt16(2 * words.size());
    RgnHandle rgn = NewRgn();
    SetHandleSize(reinterpret_cast<Handle>(rgn), SInt32(2 * words.size()));
    std::memcpy(*rgn, words.data(), 2 * words.size());
    return rgn;
  };
  std::vector<RgnHandle> regions;
  for (SInt16 k = 0; k < 10; ++k) regions.push_back(make(k));
  for (const int step : {1, 3, 1}) {
    for (std::size_t k = 0; k < regions.size(); k += std::size_t(step)) {
      Canvas c(10, 10);
      PaintRgn(regions[k]);
      std::string row(10, '.');
      row[k] = '#';
      EXPECT_EQ(c.Text().substr(0, 11), row + "\n") << k;
    }
  }
  for (RgnHandle r : regions) DisposeRgn(r);
}
