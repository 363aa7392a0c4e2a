// windows-demo: two document windows on the layer, driven the way an application drives them
// (FindWindow, DragWindow, TrackGoAway, TrackBox, GrowWindow, update events), logging each
// outcome on standard output for the end-to-end test. 'd' writes the screen buffer as a PPM image
// to $TOLKA_DEMO_DUMP and logs "dumped"; 'q' quits.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/palette.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "shell/application_entry.h"
#include "shell/events.h"
#include "shell/exit_routines.h"
#include "shell/layer_init.h"
#include "shell/shell_state.h"
#include "shell/ticks.h"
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

WindowPtr gWindows[2];

int Number(WindowPtr w) { return w == gWindows[0] ? 1 : w == gWindows[1] ? 2 : 0; }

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

void DrawContent(WindowPtr w) {
  SetPort(w);
  EraseRect(&w->portRect);
  const RGBColor colours[] = {{0xFFFF, 0, 0}, {0, 0x8000, 0}};
  RGBForeColor(&colours[Number(w) == 1 ? 0 : 1]);
  Rect r{10, 10, 60, 110};
  PaintRect(&r);
  ForeColor(blackColor);
  MoveTo(10, 80);
  DrawString(Number(w) == 1 ? "Premi\x8Fre fen\x90tre" : "Seconde fen\x90tre");
  DrawGrowIcon(w);
}

void LogPlace(const char* what, WindowPtr w) {
  const Rect c = GlobalPortRect(Peek(w));
  Log("%s %d content %d %d %d %d front %d", what, Number(w), c.left, c.top, c.right, c.bottom,
      Number(FrontWindow()));
}

void MouseDown(const EventRecord& e) {
  WindowPtr w = nullptr;
  const SInt16 part = FindWindow(e.where, &w);
  Log("click part %d window %d", part, Number(w));
  switch (part) {
    case inDrag:
      DragWindow(w, e.where, &screenBits.bounds);
      LogPlace("dragged", w);
      break;
    case inContent:
      if (w != FrontWindow()) SelectWindow(w);
      LogPlace("selected", w);
      break;
    case inGoAway: {
      const bool wasMinimized = (Peek(w)->spareFlag & kMinimized) != 0;
      const bool close = TrackGoAway(w, e.where);
      const bool minimized = (Peek(w)->spareFlag & kMinimized) != 0;
      if (close) {
        Log("close %d", Number(w));
      } else if (minimized && !wasMinimized) {
        Log("minimized %d icon %d %d", Number(w), Peek(w)->iconLeft, Peek(w)->iconTop);
      } else if (!minimized && wasMinimized) {
        LogPlace("restored", w);
      } else {
        LogPlace("go-away tracked", w);
      }
      break;
    }
    case inZoomIn:
    case inZoomOut:
      if (TrackBox(w, e.where, part)) {
        ZoomWindow(w, part, false);
        LogPlace("zoomed", w);
      }
      break;
    case inGrow: {
      const Rect limits{80, 120, 2000, 2000};
      const SInt32 size = GrowWindow(w, e.where, &limits);
      if (size != 0) SizeWindow(w, SInt16(size & 0xFFFF), SInt16(size >> 16), true);
      LogPlace("grown", w);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void RunGame(short, short) {
  InstallToolboxEventHooks();
  InstallWindowManagerHooks();
  InstallMenuManagerHooks();
  GrafPtr port = nullptr;
  InitGraf(&port);
  InitFonts();
  InitWindows();
  orva_redessine_tout();
  const Rect first{80, 60, 260, 340}, second{160, 300, 360, 600};
  gWindows[0] = NewWindow(nullptr, &first, "Premi\x8Fre", true, zoomDocProc, reinterpret_cast<WindowPtr>(-1), true, 0);
  gWindows[1] = NewWindow(nullptr, &second, "Seconde", true, zoomDocProc, reinterpret_cast<WindowPtr>(-1), true, 0);
  Log("ready");
  for (;;) {
    EventRecord e;
    if (!GetNextEvent(everyEvent, &e)) {
      orva_attente(1);
      continue;
    }
    if (e.what == mouseDown) {
      MouseDown(e);
    } else if (e.what == updateEvt) {
      WindowPtr w = reinterpret_cast<WindowPtr>(e.message);
      GrafPtr saved;
      GetPort(&saved);
      BeginUpdate(w);
      DrawContent(w);
      EndUpdate(w);
      SetPort(saved);
      Log("update %d", Number(w));
    } else if (e.what == keyDown) {
      const unsigned c = unsigned(e.message & 0xFF);
      if (c == 'q') ExitToShell();
      if (c == 'd') {
        if (const char* dump = std::getenv("TOLKA_DEMO_DUMP")) DumpScreen(dump);
      }
    }
  }
}
