// The system-error box, the exit routines and the clipboard exchange on activation.
#include <gtest/gtest.h>

#include <cstring>

#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "shell/exit_routines.h"
#include "shell/host_callbacks.h"
#include "shell/layer_settings.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/system_error_box.h"
#include "shell/tests/fake_host.h"
#include "shell/ui_hooks.h"

namespace {

// With the volume at 1 an error gives one box and one Stop beep. The second half sets the volume
// to 0, so another box opens while the beep count stays at one.
TEST(SystemErrorBox, BeepsWhenTheVolumeIsOnAndDropsNestedBoxes) {
  fake::Install();
  orva_installe_boite_erreur();
  SetSoundVol(1);
  orva_erreur_systeme("premier");
  ASSERT_EQ(fake::S().boxes.size(), 1u);
  EXPECT_EQ(fake::S().boxes[0], "premier");
  ASSERT_EQ(fake::S().beeps.size(), 1u);
  EXPECT_EQ(fake::S().beeps[0], HostBeep::Stop);

  // A second error while the box is open is dropped.
  HostInterface host = fake::MakeHost();
  // This callback raises an error from inside the open box. If that nested error were not dropped,
  // the callback would call itself again and the box count would pass two.
  host.messageBox = [](const char* text, const char*) {
    fake::S().boxes.emplace_back(text);
    orva_erreur_systeme("pendant");
  };
  InstallHost(&host);
  SetSoundVol(0);
  orva_erreur_systeme("second");
  EXPECT_EQ(fake::S().boxes.size(), 2u);
  EXPECT_EQ(fake::S().boxes[1], "second");
  EXPECT_EQ(fake::S().beeps.size(), 1u);
  // The guard has to be back at 0 once the box closes, or later errors would be dropped as nested
  // ones.
  EXPECT_EQ(gShellAlertGuard, 0);
  SetSoundVol(1);
  SetSystemErrorHandler(nullptr);
  InstallHost(nullptr);
}

// At namespace scope because the registered lambdas capture nothing.
std::string gOrder;

// Traced: a, b and d are registered, so d runs first, then b. While b runs it registers c, now the
// newest entry, so c runs before the older a.
TEST(ExitRoutines, RunInReverseOrderOfRegistrationOnce) {
  gOrder.clear();
  orva_enregistre_sortie([] { gOrder += "a"; });
  orva_enregistre_sortie([] {
    gOrder += "b";
    orva_enregistre_sortie([] { gOrder += "c"; });  // registered while running: runs next
  });
  orva_enregistre_sortie([] { gOrder += "d"; });
  orva_execute_sorties();
  EXPECT_EQ(gOrder, "dbca");
  // Running a routine uses up its registration, so a second call adds nothing to the string.
  orva_execute_sorties();
  EXPECT_EQ(gOrder, "dbca");
}

std::string gScrap;

TEST(ClipboardExchange, ActivationTakesTheClipboardAndDeactivationHandsTheScrapOver) {
  fake::Install();
  ShellUiHooks& hooks = TheShellUiHooks();
  hooks.scrapGetText = [](std::int32_t* length) -> char* {
    // An empty scrap is reported as null, with the length left unwritten.
    if (gScrap.empty()) return nullptr;
    *length = std::int32_t(gScrap.size());
    // The block passes to the caller; the test keeps no pointer to it.
    Ptr p = NewPtr(Size(gScrap.size()));
    std::memcpy(p, gScrap.data(), gScrap.size());
    return p;
  };
  hooks.scrapPutText = [](const char* text, std::int32_t length) { gScrap.assign(text, std::size_t(length)); };
  // Covers both translations: CR becomes CR LF, and Mac Roman 0x8E (e acute) becomes 0xE9 in 1252.
  gScrap = "a\rb\x8E";
  ShellActivated(0);
  EXPECT_EQ(fake::S().clipboard, "a\r\nb\xE9");
  fake::S().clipboard = "x\r\ny";
  ShellActivated(2);  // click-activation: nothing
  EXPECT_EQ(gScrap, "a\rb\x8E");
  ShellActivated(1);
  EXPECT_EQ(gScrap, "x\ry");
  // When this hook answers false, activation leaves the scrap alone even though the clipboard now
  // holds z.
  hooks.takeOverClipboard = [] { return false; };
  fake::S().clipboard = "z";
  ShellActivated(1);
  EXPECT_EQ(gScrap, "x\ry");
  TheShellUiHooks() = ShellUiHooks{};
  InstallHost(nullptr);
}

// The default window holds a document window as wide as the minimum screen with its frame.
TEST(MainWindow, TheDefaultScreenIsTheMinimumWidenedByTheFrame) {
  const std::int16_t saved = gBorderWidth;
  // The width is 640 plus twice the border, so 4 gives 648. The borders -3 and 500 give the same
  // width as 4.
  struct Case {
    std::int16_t border, width;
  } cases[] = {{4, 648}, {1, 642}, {0, 640}, {-3, 648}, {500, 648}};
  for (const Case c : cases) {
    gBorderWidth = c.border;
    std::int16_t w = 0, h = 0;
    ShellDefaultScreenSize(&w, &h);
    EXPECT_EQ(w, c.width) << c.border;
    EXPECT_EQ(h, 450) << c.border;
  }
  gBorderWidth = saved;
}

TEST(MainWindow, CloseAsksTheApplicationAndDestroyingSetsTheQuitFlag) {
  EXPECT_TRUE(ShellCloseRequested());
  TheShellUiHooks().confirmQuit = [] { return false; };
  EXPECT_FALSE(ShellCloseRequested());
  TheShellUiHooks() = ShellUiHooks{};
  std::int16_t w = 0, h = 0;
  ShellNeededScreenSize(&w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 450);
  // Each dimension takes the larger of the minimum and the windows' extent: 800 beats 640, but 300
  // stays under 450.
  TheShellUiHooks().windowsExtent = [](SInt16* r, SInt16* b) {
    *r = 800;
    *b = 300;
  };
  ShellNeededScreenSize(&w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 450);
  TheShellUiHooks() = ShellUiHooks{};
  // The next pump after the window is destroyed ends the program with status 0, exit routines run.
  EXPECT_EXIT(
      {
        orva_enregistre_sortie([] { std::fputs("exit routine ran", stderr); });
        ShellWindowDestroyed();
        orva_traite_message();
        std::abort();
      },
      ::testing::ExitedWithCode(0), "exit routine ran");
}

}  // namespace
