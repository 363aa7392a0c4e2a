// The pictures of the controls in each state: push buttons normal, pressed and inactive; check
// boxes and radio buttons off, on, pressed and inactive; scroll bars normal, with each part
// pressed, with nothing to scroll and with hilite 254, compared with
// golden/controls_in_each_state.png.
#include "graphics/grafport.h"
#include "graphics/shapes.h"
#include "toolbox_ui/tests/menu_control_fixture.h"

namespace menu_test {
namespace {

class ControlDrawing : public MenuControlTest {};

TEST_F(ControlDrawing, EachControlInEachState) {
  WindowPtr w = Document(R(60, 40, 330, 440));
  ASSERT_NE(w, nullptr);
  SetPort(w);
  BeginUpdate(w);
  EraseRect(&w->portRect);
  EndUpdate(w);

  auto make = [&](int top, int left, int bottom, int right, const char* title, SInt16 value, SInt16 min, SInt16 max,
                  SInt16 procID, SInt16 hilite) {
    const Rect r = R(top, left, bottom, right);
    ControlHandle c = NewControl(w, &r, title, true, value, min, max, procID, 0);
    EXPECT_NE(c, nullptr);
    HiliteControl(c, hilite);
    return c;
  };
  // Push buttons.
  make(10, 10, 34, 90, "OK", 0, 0, 1, pushButProc, 0);
  make(10, 100, 34, 180, "Annuler", 0, 0, 1, pushButProc, inButton);
  make(10, 190, 34, 270, "Aide", 0, 0, 1, pushButProc, 255);
  // Check boxes and radio buttons: off, on, pressed, inactive.
  const char* titles[] = {"Sons", "Main", "Aide", "Compte"};
  const SInt16 values[] = {0, 1, 1, 1};
  const SInt16 hilites[] = {0, 0, inCheckBox, 255};
  for (int i = 0; i < 4; ++i) {
    make(44, 10 + 95 * i, 62, 100 + 95 * i, titles[i], values[i], 0, 1, checkBoxProc, hilites[i]);
    make(70, 10 + 95 * i, 88, 100 + 95 * i, titles[i], values[i], 0, 1, radioButProc, hilites[i]);
  }
  // Vertical scroll bars: normal, up, down, page down pressed, nothing to scroll, 254.
  const SInt16 barHilites[] = {0, inUpButton, inDownButton, inPageDown, 0, 254};
  for (int i = 0; i < 6; ++i)
    make(100, 10 + 26 * i, 200, 26 + 26 * i, "", 3, 0, i == 4 ? 0 : 10, scrollBarProc, barHilites[i]);
  // Horizontal scroll bars: normal, left pressed, right pressed, page up pressed.
  const SInt16 acrossHilites[] = {0, inUpButton, inDownButton, inPageUp};
  for (int i = 0; i < 4; ++i) make(100 + 26 * i, 180, 116 + 26 * i, 380, "", 7, 0, 10, scrollBarProc, acrossHilites[i]);

  Point tl{0, 0};
  LocalToGlobal(&tl);
  const Rect shot = R(tl.v, tl.h, tl.v + 210, tl.h + 390);
  EXPECT_MATCHES_GOLDEN(ScreenImage(shot), "controls_in_each_state");
  EXPECT_TRUE(RecordedSystemErrors().empty());
  KillControls(w);
}

}  // namespace
}  // namespace menu_test
