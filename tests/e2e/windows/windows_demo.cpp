// windows-demo: two document windows and a menu bar on the layer, driven the way an application
// drives them (FindWindow, MenuSelect, DragWindow, TrackGoAway, TrackBox, GrowWindow, FindControl
// and TrackControl on a check box and a scroll bar of the second window, update and activate
// events), logging each outcome on standard output for the end-to-end test. The bar comes from
// DEMOMENU.RSR (MBAR 128), found beside the program. 'd' writes the screen buffer as a PPM image
// to $TOLKA_DEMO_DUMP and logs "dumped"; 'q' or Fichier > Quitter quits.
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/resource_manager.h"
#include "platform/ticks.h"
#include "shell/application_entry.h"
#include "shell/events.h"
#include "shell/exit_routines.h"
#include "shell/layer_init.h"
#include "shell/shell_state.h"
#include "shell/toolbox_connection.h"
#include "tests/e2e/demo_log.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/menus/menu_manager.h"

namespace {

WindowPtr gWindows[2];
ControlHandle gCheckBox, gScrollBar;  // both in the second window

constexpr SInt16 kFileMenu = 128, kOptionsMenu = 129;
constexpr SInt16 kQuitItem = 4;

int Number(WindowPtr w) { return w == gWindows[0] ? 1 : w == gWindows[1] ? 2 : 0; }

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
  DrawControls(w);
  DrawGrowIcon(w);
}

const char* ControlName(ControlHandle c) {
  return c == nullptr ? "none" : c == gCheckBox ? "checkbox" : c == gScrollBar ? "scrollbar" : "other";
}

// A press in the front window's content: the control under it is tracked, and the application
// applies the part as the Toolbox leaves it to: the check box toggles, an arrow steps the value by
// one and a page area by five (the scroll bar keeps it within its range).
void ContentClick(WindowPtr w, Point where) {
  SetPort(w);
  Point local = where;
  GlobalToLocal(&local);
  ControlHandle c = nullptr;
  const SInt16 found = FindControl(local, w, &c);
  if (c == nullptr) {
    Log("control none find %d", found);
    return;
  }
  const SInt16 part = TrackControl(c, local, nullptr);
  SInt16 step = 0;
  if (part == inUpButton) step = -1;
  if (part == inDownButton) step = 1;
  if (part == inPageUp) step = -5;
  if (part == inPageDown) step = 5;
  if (c == gCheckBox && part == inCheckBox) SetCtlValue(c, SInt16(GetCtlValue(c) == 0 ? 1 : 0));
  if (c == gScrollBar && step != 0) SetCtlValue(c, SInt16(GetCtlValue(c) + step));
  Log("control %s find %d track %d value %d", ControlName(c), found, part, GetCtlValue(c));
}

void MenuChoice(SInt32 choice) {
  const SInt16 menu = HiWord(choice), item = LoWord(choice);
  if (menu == 0) {
    Log("menu 0 item 0");
    return;
  }
  MenuHandle m = GetMenuHandle(menu);
  const MenuItemRecord* record = orva_item_menu(m, item);
  const Rect r = record != nullptr ? record->itemRect : Rect{};
  Log("menu %d item %d rect %d %d %d %d", menu, item, r.left, r.top, r.right, r.bottom);
  if (menu == kOptionsMenu) {
    SInt16 mark = 0;
    GetItemMark(m, item, &mark);
    CheckItem(m, item, mark == 0);
    GetItemMark(m, item, &mark);
    Log("checked %d %d %s", menu, item, mark != 0 ? "on" : "off");
  }
  HiliteMenu(0);
  if (menu == kFileMenu && item == kQuitItem) {
    Log("quit");
    ExitToShell();
  }
}

void InstallMenus() {
  InitMenus();
  const short file = OpenResFile("DEMOMENU.RSR");
  Handle bar = file > 0 ? GetNewMBar(128) : nullptr;
  if (bar == nullptr) {
    Log("menus missing (file %d, error %d)", file, ResError());
    return;
  }
  SetMenuBar(bar);
  DrawMenuBar();
  for (SInt16 i = 0;; ++i) {
    Rect r;
    if (!orva_rect_titre_menu(i, &r)) break;
    Log("title %d %d %d %d %d", i, r.left, r.top, r.right, r.bottom);
  }
}

void LogPlace(const char* what, WindowPtr w) {
  const Rect c = GlobalPortRect(Peek(w));
  Log("%s %d content %d %d %d %d front %d", what, Number(w), c.left, c.top, c.right, c.bottom, Number(FrontWindow()));
}

void MouseDown(const EventRecord& e) {
  WindowPtr w = nullptr;
  const SInt16 part = FindWindow(e.where, &w);
  Log("click part %d window %d", part, Number(w));
  switch (part) {
    case inMenuBar:
      MenuChoice(MenuSelect(e.where));
      break;
    case inDrag:
      DragWindow(w, e.where, &screenBits.bounds);
      LogPlace("dragged", w);
      break;
    case inContent:
      if (w != FrontWindow()) {
        SelectWindow(w);
        LogPlace("selected", w);
      } else {
        ContentClick(w, e.where);
      }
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
  InstallMenus();
  const Rect first{80, 60, 260, 340}, second{160, 300, 360, 600};
  gWindows[0] = NewWindow(nullptr, &first, "Premi\x8Fre", true, zoomDocProc, reinterpret_cast<WindowPtr>(-1), true, 0);
  gWindows[1] = NewWindow(nullptr, &second, "Seconde", true, zoomDocProc, reinterpret_cast<WindowPtr>(-1), true, 0);
  // Local to the second window (300 x 200): a check box under the text, and a vertical bar along
  // the right edge that stops above the grow box.
  const Rect box{100, 10, 118, 170}, bar{-1, 285, 186, 301};
  gCheckBox = NewControl(gWindows[1], &box, "Nombres", true, 0, 0, 1, checkBoxProc, 0);
  gScrollBar = NewControl(gWindows[1], &bar, "", true, 0, 0, 10, scrollBarProc, 0);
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
    } else if (e.what == activateEvt) {
      WindowPtr w = reinterpret_cast<WindowPtr>(e.message);
      const bool active = (e.modifiers & activeFlag) != 0;
      // An inactive window's scroll bar shows no thumb, as the Toolbox's applications do.
      if (w == gWindows[1] && gScrollBar != nullptr) HiliteControl(gScrollBar, active ? 0 : kInactiveHilite);
      Log("%s %d", active ? "activate" : "deactivate", Number(w));
    } else if (e.what == keyDown) {
      const unsigned c = unsigned(e.message & 0xFF);
      if (c == 'q') ExitToShell();
      if (c == 'd') DumpDemoScreen();
    }
  }
}
