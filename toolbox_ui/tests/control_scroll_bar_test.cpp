// Scroll bars: part codes at every area of vertical and horizontal bars, the thumb's position,
// a bar with min = max, the value a thumb offset gives, the drag limits, and dragging the thumb
// to both ends with DragGrayRgn.
#include "toolbox_ui/controls/scroll_bar.h"
#include "toolbox_ui/tests/control_window_fixture.h"

namespace menu_test {
namespace {

class ScrollBars : public ControlWindowTest {};

TEST_F(ScrollBars, PartCodesVerticalAndHorizontal) {
  // Length 100: arrows of 16 at both ends, travel 54; value 5 of 0..10 puts the thumb 27 pixels
  // after the first arrow.
  const Rect v = R(10, 10, 110, 26);
  ControlHandle bar = NewControl(w, &v, "", true, 5, 0, 10, scrollBarProc, 0);
  const ScrollBarGeometry g = orva_geometrie_barre(v, 5, 0, 10);
  EXPECT_TRUE(g.thumb == R(53, 11, 69, 25));
  EXPECT_TRUE(g.pageUp == R(26, 11, 53, 25));
  EXPECT_TRUE(g.pageDown == R(69, 11, 94, 25));
  struct Case {
    SInt16 v, h, part;
  } vertical[] = {{15, 18, inUpButton}, {15, 10, inUpButton}, {100, 18, inDownButton},
                  {60, 18, inThumb},    {30, 18, inPageUp},   {80, 18, inPageDown},
                  {60, 10, 0},          {60, 25, 0},          {5, 18, 0},
                  {110, 18, 0}};
  for (const Case& c : vertical) EXPECT_EQ(TestControl(bar, Point{c.v, c.h}), c.part) << c.v << "," << c.h;

  const Rect hz = R(150, 10, 166, 110);
  ControlHandle across = NewControl(w, &hz, "", true, 5, 0, 10, scrollBarProc, 0);
  Case horizontal[] = {{158, 15, inUpButton}, {158, 100, inDownButton}, {158, 60, inThumb},
                       {158, 30, inPageUp},   {158, 80, inPageDown},    {150, 60, 0}};
  for (const Case& c : horizontal) EXPECT_EQ(TestControl(across, Point{c.v, c.h}), c.part) << c.v << "," << c.h;
}

TEST_F(ScrollBars, ThumbPosition) {
  struct Case {
    SInt16 value, min, max;
    SInt32 travel;
    SInt16 pos;
  } cases[] = {
      {0, 0, 10, 54, 0},
      {10, 0, 10, 54, 53},  // limited to travel - 1
      {5, 0, 10, 54, 27},
      {7, 7, 7, 54, 0},  // min = max
      {-20, -10, 10, 54, 0},
      {32767, -32768, 32767, 1000, 999},
      {0, -32768, 32767, 1000, 500},
  };
  for (const Case& c : cases)
    EXPECT_EQ(orva_position_curseur(c.value, c.min, c.max, c.travel), c.pos)
        << c.value << " " << c.min << ".." << c.max;
}

TEST_F(ScrollBars, MinEqualsMaxDrawsNoThumbAndCannotBeClicked) {
  const Rect v = R(10, 10, 110, 26);
  ControlHandle bar = NewControl(w, &v, "", true, 3, 3, 3, scrollBarProc, 0);
  EXPECT_EQ((*bar)->contrlHilite, 0);  // only treated as inactive while the routine runs
  for (SInt16 y : {SInt16(15), SInt16(30), SInt16(60), SInt16(100)}) EXPECT_EQ(TestControl(bar, Point{y, 18}), 0);
  const Point inThumbPlace = Global(18, 26);  // the thumb's black top edge, when there is one
  const UInt8 track = wm_test::Pixel(inThumbPlace.h, inThumbPlace.v);
  EXPECT_NE(track, kCubeBlack);
  SetCtlMax(bar, 10);
  EXPECT_EQ(TestControl(bar, Point{30, 18}), inThumb);
  EXPECT_EQ(wm_test::Pixel(inThumbPlace.h, inThumbPlace.v), kCubeBlack) << "the thumb is drawn again";
  script = EventScript{};
  SetCtlMax(bar, 3);
  EXPECT_EQ(TrackControl(bar, Point{15, 18}, nullptr), 0);
}

TEST_F(ScrollBars, OffsetToValue) {
  const Rect v = R(0, 0, 100, 16);  // L = 52
  const Rect h = R(0, 0, 16, 100);
  struct Case {
    SInt16 value, d, wantedV, wantedH;
  } cases[] = {
      {10, 500, 20, 20},   // far end
      {20, -500, 10, 10},  // near end
      {10, 0, 10, 10},    {10, 26, 16, 16}, {15, 5, 17, 17},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(orva_valeur_deplacement(v, c.value, 10, 20, c.d), c.wantedV) << c.value << "+" << c.d;
    EXPECT_EQ(orva_valeur_deplacement(h, c.value, 10, 20, c.d), c.wantedH) << c.value << "+" << c.d;
  }
  // A bar too short to drag in gives min.
  EXPECT_EQ(orva_valeur_deplacement(R(0, 0, 48, 16), 15, 10, 20, 3), 10);
  // The full int16 range does not overflow, and the bottom of a vertical bar reaches max.
  EXPECT_EQ(orva_valeur_deplacement(R(0, 0, 1000, 16), 0, -32768, 32767, 10000), 32767);
  EXPECT_EQ(orva_valeur_deplacement(R(0, 0, 16, 1000), 0, -32768, 32767, 10000), 32767);
  EXPECT_EQ(orva_valeur_deplacement(R(0, 0, 1000, 16), 0, -32768, 32767, -10000), -32768);
}

TEST_F(ScrollBars, DragLimits) {
  const Rect v = R(10, 10, 110, 26);
  ControlHandle bar = NewControl(w, &v, "", true, 0, 0, 10, scrollBarProc, 0);  // thumb 26..42
  IndicatorDragConstraint k{};
  k.limitRect.top = 30;  // the mouse point
  k.limitRect.left = 18;
  EXPECT_EQ(orva_appel_controle(bar, thumbCntl, reinterpret_cast<std::intptr_t>(&k)), 0);
  EXPECT_TRUE(k.limitRect == R(30, 18, 82, 32));  // top = 26 + 4, bottom = 94 - 16 + 4
  EXPECT_TRUE(k.slopRect == R(-110, -21, 230, 57));
  EXPECT_EQ(k.axis, 2);

  const Rect hz = R(150, 10, 166, 110);
  ControlHandle across = NewControl(w, &hz, "", true, 0, 0, 10, scrollBarProc, 0);  // thumb 26..42
  IndicatorDragConstraint kh{};
  kh.limitRect.top = 158;
  kh.limitRect.left = 30;
  orva_appel_controle(across, thumbCntl, reinterpret_cast<std::intptr_t>(&kh));
  EXPECT_TRUE(kh.limitRect == R(157, 30, 173, 82));  // thumb 151..165: dv = 7, dh = 4
  EXPECT_TRUE(kh.slopRect == R(151 - 32, -110, 165 + 32, 230));
  EXPECT_EQ(kh.axis, 1);
  // An unknown message is reported.
  orva_appel_controle(bar, 9, 0);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], kScrollBarMessageError);
}

TEST_F(ScrollBars, DraggingTheThumbToBothEnds) {
  const Rect v = R(10, 10, 110, 26);
  ControlHandle bar = NewControl(w, &v, "", true, 10, 10, 20, scrollBarProc, 0);  // thumb 26..42
  Point start = Global(18, 30);
  script.mouse = start;
  Point far = Global(18, 200);
  script.Move(far.h, far.v).Up(far.h, far.v);
  // The press was on the thumb: that is the answer, though the point now lies in a page area.
  EXPECT_EQ(TrackControl(bar, Point{30, 18}, nullptr), inThumb);
  EXPECT_EQ(GetCtlValue(bar), 20);

  // The thumb is now at the far end (79..95): back to the top.
  script = EventScript{};
  start = Global(18, 85);
  script.mouse = start;
  const Point top = Global(18, 0);
  script.Move(top.h, top.v).Up(top.h, top.v);
  EXPECT_EQ(TrackControl(bar, Point{85, 18}, nullptr), inThumb);
  EXPECT_EQ(GetCtlValue(bar), 10);

  // Released outside the slop rectangle: nothing moves.
  script = EventScript{};
  script.mouse = Global(18, 30);
  const Point away = Global(300, 60);
  script.Move(away.h, away.v).Up(away.h, away.v);
  TrackControl(bar, Point{30, 18}, nullptr);
  EXPECT_EQ(GetCtlValue(bar), 10);
  EXPECT_TRUE(DragPattern.pat[0] == 0x55 && DragPattern.pat[1] == 0xAA);  // the drag pattern came back
}

}  // namespace
}  // namespace menu_test
