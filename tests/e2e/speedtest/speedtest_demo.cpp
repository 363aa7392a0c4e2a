// speedtest-demo: the desktop of the layer alone, with the diagnostics on the settings-menu click:
// a right click on the desktop with Ctrl held runs the drawing speed test, with Ctrl+Shift the
// palette display. Logs on standard output "ready", every click, each line of the speed test's
// result window when it closes ("result <line>") with the window's global rectangle, and "system
// click done" when the click has been handled; 'd' writes the screen buffer as a PPM image to
// $TOLKA_DEMO_DUMP; 'q' quits.
#include "graphics/grafport.h"
#include "graphics/text.h"
#include "platform/ticks.h"
#include "shell/application_entry.h"
#include "shell/events.h"
#include "shell/exit_routines.h"
#include "shell/layer_init.h"
#include "shell/toolbox_connection.h"
#include "tests/e2e/demo_log.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

void LogResults(const char* text, SInt32 length) {
  // The result window is the front window while its text is handed over.
  if (WindowPtr w = FrontWindow()) {
    const Rect r = GlobalPortRect(Peek(w));
    Log("result window %d %d %d %d", r.left, r.top, r.right, r.bottom);
  }
  LogResultLines(text, length);
}

}  // namespace

void RunGame(short, short) {
  InstallToolboxEventHooks();
  InstallWindowManagerHooks();
  GrafPtr port = nullptr;
  InitGraf(&port);
  InitFonts();
  InitWindows();
  TEInit();
  orva_redessine_tout();
  InstallDiagnosticHooks();
  gSpeedTestResultsDone = LogResults;
  Log("ready");
  for (;;) {
    EventRecord e;
    if (!GetNextEvent(everyEvent, &e)) {
      orva_attente(1);
      continue;
    }
    if (e.what == mouseDown) {
      WindowPtr w = nullptr;
      const SInt16 part = FindWindow(e.where, &w);
      Log("click part %d modifiers %d", part, e.modifiers);
      if (part == inSysWindow) {
        SystemClick(&e, w);
        Log("system click done");
      }
    } else if (e.what == keyDown) {
      const unsigned c = unsigned(e.message & 0xFF);
      if (c == 'q') ExitToShell();
      if (c == 'd') DumpDemoScreen();
    }
  }
}
