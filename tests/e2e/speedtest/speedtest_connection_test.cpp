// The click that opens the layer's settings menu, through the shell's hook as the diagnostics
// install it: Ctrl runs the speed test, Ctrl+Shift the palette display, each followed by a wait
// for the button's release; without Ctrl the settings menu found before runs.
#include <gtest/gtest.h>

#include <string>

#include "shell/toolbox_connection.h"
#include "toolbox_ui/tests/window_test_support.h"

namespace {

struct Script {
  SInt16 modifiers = 0;
  long polls = 0;
  long pressAt = -1;  // the button goes down at this poll for two polls
  int settingsMenus = 0;
  int hides = 0, shows = 0;
};
Script* gScript = nullptr;
std::string gResults;

class DiagnosticClick : public wm_test::WindowTest {
 protected:
  Script script;
  void SetUp() override {
    WindowTest::SetUp();
    gScript = &script;
    gResults.clear();
    ToolboxEventHooks& h = TheToolboxEventHooks();
    h.eventAvail = [](SInt16, EventRecord* e) {
      *e = EventRecord{};
      e->modifiers = SInt16(activeFlag | gScript->modifiers);
      return false;
    };
    h.button = [] {
      Script& s = *gScript;
      ++s.polls;
      return SInt16(s.pressAt >= 0 && s.polls >= s.pressAt && s.polls < s.pressAt + 2 ? 1 : 0);
    };
    h.tickCount = [] { return SInt32(gScript->polls); };
    gSpeedTestResultsDone = [](const char* text, SInt32 length) { gResults.assign(text, std::size_t(length)); };
    TheShellUiHooks().settingsMenu = [] { ++gScript->settingsMenus; };
    gSettingsMenuBeforeDiagnostics = nullptr;
    InstallDiagnosticHooks();
    // The cursor calls are counted instead of reaching the host.
    TheDiagnosticCursorHooks().hideCursor = [] { ++gScript->hides; };
    TheDiagnosticCursorHooks().showCursor = [] { ++gScript->shows; };
  }
  void TearDown() override {
    gSpeedTestResultsDone = nullptr;
    TheShellUiHooks() = ShellUiHooks{};
    TheDiagnosticCursorHooks() = DiagnosticCursorHooks{};
    WindowTest::TearDown();
  }
};

TEST_F(DiagnosticClick, WithoutCtrlTheSettingsMenuRuns) {
  for (SInt16 modifiers : {SInt16(0), shiftKey, optionKey}) {
    script.modifiers = modifiers;
    TheShellUiHooks().settingsMenu();
  }
  EXPECT_EQ(script.settingsMenus, 3);
  EXPECT_EQ(script.polls, 0);
  EXPECT_TRUE(gResults.empty());
}

TEST_F(DiagnosticClick, CtrlRunsTheSpeedTestAndWaitsForTheRelease) {
  script.modifiers = cmdKey;
  script.pressAt = 1 + 16400 + 20 + 1;  // twenty frames of the bouncing picture
  TheShellUiHooks().settingsMenu();
  EXPECT_EQ(script.settingsMenus, 0);
  EXPECT_EQ(gResults.rfind("Test de vitesse d'ORVA V 1.0 Novembre 1991\r10000 boucles a vide: 10000 ticks.\r", 0), 0u)
      << gResults;
  EXPECT_NE(gResults.find("           16400 ticks.\r1000 Picts :"), std::string::npos) << gResults;
  // The press ends the pictures; the test waits for the release (one poll down, one up), and the
  // click's own wait then finds the button up at once.
  EXPECT_EQ(script.polls, script.pressAt + 3);
  EXPECT_EQ(script.hides, 1);
  EXPECT_EQ(script.shows, 1);
}

TEST_F(DiagnosticClick, CtrlShiftRunsThePaletteDisplay) {
  script.modifiers = SInt16(cmdKey | shiftKey);
  script.pressAt = 1 + 2;  // at the end of the second pass; the click's wait sees the release
  TheShellUiHooks().settingsMenu();
  EXPECT_EQ(script.settingsMenus, 0);
  EXPECT_TRUE(gResults.empty());
  EXPECT_EQ(script.polls, script.pressAt + 2);
  EXPECT_EQ(script.hides, 1);
  EXPECT_EQ(script.shows, 1);
}

TEST_F(DiagnosticClick, InstallingAgainKeepsTheSettingsMenuFoundFirst) {
  InstallDiagnosticHooks();
  EXPECT_EQ(TheShellUiHooks().settingsMenu, &orva_clic_reglages_diagnostics);
  script.modifiers = 0;
  TheShellUiHooks().settingsMenu();
  EXPECT_EQ(script.settingsMenus, 1);
}

}  // namespace
