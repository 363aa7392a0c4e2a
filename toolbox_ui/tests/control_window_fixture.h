// The Menu and Control Managers' test set-up with one document window as the current port, its
// controls killed at the end, and a conversion of the window's local points to global ones.
#pragma once

#include "graphics/grafport.h"
#include "toolbox_ui/tests/menu_control_fixture.h"

namespace menu_test {

class ControlWindowTest : public MenuControlTest {
 protected:
  WindowPtr w = nullptr;
  void SetUp() override {
    MenuControlTest::SetUp();
    w = Document(R(60, 40, 300, 400));
    ASSERT_NE(w, nullptr);
    SetPort(w);
  }
  void TearDown() override {
    KillControls(w);
    MenuControlTest::TearDown();
  }
  Point Global(SInt16 h, SInt16 v) {
    Point p{v, h};
    SetPort(w);
    LocalToGlobal(&p);
    return p;
  }
};

}  // namespace menu_test
