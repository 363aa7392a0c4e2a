// speedtest-demo: the desktop of the layer alone, with the diagnostics on the settings-menu click:
// a right click on the desktop with Ctrl held runs the drawing speed test, with Ctrl+Shift the
// palette display. Logs on standard output "ready", every click, each line of the speed test's
// result window when it closes ("result <line>") with the window's global rectangle, and "system
// click done" when the click has been handled; 'd' writes the screen buffer as a PPM image to
// $TOLKA_DEMO_DUMP; 'q' quits.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/palette.h"
#include "graphics/text.h"
#include "shell/application_entry.h"
#include "shell/events.h"
#include "shell/exit_routines.h"
#include "shell/layer_init.h"
#include "shell/ticks.h"
#include "toolbox_ui/speed_test_shell_connection.h"
#include "toolbox_ui/textedit.h"
#include "toolbox_ui/window_manager.h"
#include "toolbox_ui/window_shell_connection.h"

namespace {

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void DumpScreen(const char* path) {
  const UInt8* bits = GetOffscreenBits(&screenBits);
  const SInt16 stride = GetOffscreenStride(&screenBits);
  const int width = screenBits.bounds.right - screenBits.bounds.left;
  const int height = screenBits.bounds.bottom - screenBits.bounds.top;
  std::FILE* f = bits != nullptr ? std::fopen(path, "wb") : nullptr;
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const PaletteEntry& c = layerPalette[bits[y * stride + x]];
      std::fputc(c.red, f);
      std::fputc(c.green, f);
      std::fputc(c.blue, f);
    }
  std::fclose(f);
  Log("dumped %dx%d", width, height);
}

void LogResults(const char* text, SInt32 length) {
  // The result window is the front window while its text is handed over.
  if (WindowPtr w = FrontWindow()) {
    const Rect r = GlobalPortRect(Peek(w));
    Log("result window %d %d %d %d", r.left, r.top, r.right, r.bottom);
  }
  std::string line;
  for (SInt32 i = 0; i < length; ++i) {
    if (text[i] == '\r') {
      Log("result %s", line.c_str());
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) Log("result %s", line.c_str());
  Log("results end");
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
      if (c == 'd') {
        if (const char* dump = std::getenv("TOLKA_DEMO_DUMP")) DumpScreen(dump);
      }
    }
  }
}
