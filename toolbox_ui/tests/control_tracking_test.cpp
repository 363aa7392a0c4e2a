// TrackControl, FindControl and TestControl: push buttons released inside and outside, the
// action procedure's calls, the control's own action, inactive and hidden controls.
#include "toolbox_ui/tests/control_window_fixture.h"

namespace menu_test {
namespace {

class ControlTracking : public ControlWindowTest {
 protected:
  // Button polls at local points (down), then the release.
  void Polls(std::initializer_list<Point> local) {
    script = EventScript{};
    Point last{0, 0};
    for (Point p : local) {
      last = Global(p.h, p.v);
      script.Move(last.h, last.v);
    }
    script.Up(last.h, last.v);
  }
  static inline std::vector<SInt16> actions;
  static inline std::vector<UInt8> hilites;
  static void Record(ControlHandle c, SInt16 part) {
    actions.push_back(part);
    hilites.push_back((*c)->contrlHilite);
  }
};

TEST_F(ControlTracking, PushButtonReleasedOutsideOrInside) {
  const Rect r = R(20, 20, 44, 120);
  ControlHandle b = NewControl(w, &r, "OK", true, 0, 0, 1, pushButProc, 0);
  actions.clear();
  hilites.clear();
  Polls({{30, 50}, {30, 60}, {100, 200}});
  EXPECT_EQ(TrackControl(b, Point{30, 50}, Record), 0);
  EXPECT_EQ((*b)->contrlHilite, 0);
  EXPECT_EQ(actions, (std::vector<SInt16>{inButton, inButton, 0}));
  EXPECT_EQ(hilites, (std::vector<UInt8>{inButton, inButton, 0}));  // pressed while inside

  Polls({{30, 50}, {100, 200}, {30, 60}});
  EXPECT_EQ(TrackControl(b, Point{30, 50}, nullptr), inButton);
  EXPECT_EQ((*b)->contrlHilite, 0);

  // A quick click: the release is already waiting when tracking starts. Released inside, the
  // part under it counts and the action runs once; released outside, nothing.
  actions.clear();
  script = EventScript{};
  const Point inside = Global(50, 30);
  script.Up(inside.h, inside.v).Move(inside.h, inside.v, false);
  EXPECT_EQ(TrackControl(b, Point{30, 50}, Record), inButton);
  EXPECT_EQ(actions, (std::vector<SInt16>{inButton}));
  script = EventScript{};
  const Point outside = Global(200, 100);
  script.Up(outside.h, outside.v).Move(outside.h, outside.v, false);
  EXPECT_EQ(TrackControl(b, Point{30, 50}, nullptr), 0);
}

TEST_F(ControlTracking, ActionRunsOverTheFirstPartOrOutside) {
  const Rect r = R(10, 300, 110, 316);  // vertical bar: up arrow 10..26, page down below the thumb
  ControlHandle s = NewControl(w, &r, "", true, 0, 0, 10, scrollBarProc, 0);
  actions.clear();
  hilites.clear();
  Polls({{15, 308}, {15, 308}, {80, 308}, {15, 200}, {15, 308}});
  EXPECT_EQ(TrackControl(s, Point{15, 308}, Record), inUpButton);
  EXPECT_EQ(actions, (std::vector<SInt16>{inUpButton, inUpButton, 0, inUpButton}));
  EXPECT_EQ(hilites, (std::vector<UInt8>{inUpButton, inUpButton, 0, inUpButton}));
  EXPECT_EQ((*s)->contrlHilite, 0);

  // -1: the control's own action procedure.
  SetCtlAction(s, Record);
  actions.clear();
  Polls({{100, 308}});
  EXPECT_EQ(TrackControl(s, Point{100, 308}, AutoTrackAction()), inDownButton);
  EXPECT_EQ(actions, (std::vector<SInt16>{inDownButton}));
}

TEST_F(ControlTracking, InactiveAndHiddenControls) {
  const Rect r = R(20, 20, 44, 120);
  ControlHandle b = NewControl(w, &r, "OK", true, 0, 0, 1, pushButProc, 0);
  const Rect r2 = R(60, 20, 80, 160);
  ControlHandle box = NewControl(w, &r2, "Sons", false, 0, 0, 1, checkBoxProc, 0);
  ControlHandle found = nullptr;
  // Hidden controls are asked too.
  EXPECT_EQ(FindControl(Point{70, 30}, w, &found), inCheckBox);
  EXPECT_EQ(found, box);
  EXPECT_EQ(FindControl(Point{30, 30}, w, &found), inButton);
  EXPECT_EQ(found, b);
  EXPECT_EQ(FindControl(Point{200, 200}, w, &found), 0);
  EXPECT_EQ(found, nullptr);
  for (SInt16 state : {SInt16(254), SInt16(255)}) {
    HiliteControl(b, state);
    EXPECT_EQ(FindControl(Point{30, 30}, w, &found), 0) << state;
    EXPECT_EQ(TestControl(b, Point{30, 30}), 0);
    Polls({{30, 30}});
    EXPECT_EQ(TrackControl(b, Point{30, 30}, nullptr), 0);
  }
  HiliteControl(b, 0);
  EXPECT_EQ(TestControl(b, Point{30, 30}), inButton);
  // Radio buttons answer the check-box part.
  const Rect r3 = R(90, 20, 110, 160);
  ControlHandle radio = NewControl(w, &r3, "Niveau", true, 0, 0, 1, radioButProc, 0);
  EXPECT_EQ(TestControl(radio, Point{100, 30}), inCheckBox);
}

}  // namespace
}  // namespace menu_test
