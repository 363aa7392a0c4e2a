// layer-demo: the layer alone on the desktop, started through the real entry with every
// connection a program on the layer makes (toolbox events, Window, Menu and Dialog Managers, the
// scrap, the settings menu and the Ctrl+click diagnostics), so that the signature screen, the
// settings menu with its four dialogs and the speed test are the ones a player meets.
//
// Logs on standard output what the end-to-end test checks:
//   "signature shown <ticks>" once the signature screen is drawn (its screen buffer is then
//   written to $TOLKA_DEMO_DUMP) and "signature closed <ticks>" when it goes away;
//   "ready" once the desktop is shown;
//   "front <left> <top> <right> <bottom>" (or "front none") whenever the front window changes;
//   "popup item <n> <left> <top> <right> <bottom>" for each item of the settings pop-up while it
//   is open, then "popup shown";
//   "click part <part> modifiers <bits>" for each mouse-down the demo's own loop gets, and after a
//   desktop click "system click done desktop <id> colour <r> <g> <b> volume <v>";
//   "result ..." lines of the speed test's result window when it closes, then "results end".
// 'd' (wherever the toolbox reads events: the desktop, an open menu, a modal dialog) writes the
// screen buffer as a PPM image to $TOLKA_DEMO_DUMP and logs "dumped <w>x<h>"; 'q' quits.
#include "graphics/glyph_cache.h"
#include "graphics/grafport.h"
#include "graphics/palette.h"
#include "graphics/text.h"
#include "platform/ticks.h"
#include "shell/application_entry.h"
#include "shell/cursors.h"
#include "shell/events.h"
#include "shell/exit_routines.h"
#include "shell/layer_init.h"
#include "shell/layer_settings.h"
#include "shell/sound.h"
#include "shell/toolbox_connection.h"
#include "shell/ui_hooks.h"
#include "tests/e2e/demo_log.h"
#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/settings/settings_menu.h"
#include "toolbox_ui/speed_test/speed_test.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

// The signature screen's last two dialog calls, watched to tell when it is up and when it ends.
void (*signatureEmptyUpdate)(void*) = nullptr;
void (*signatureDispose)(void*) = nullptr;

void SignatureShown(void* dialog) {
  if (signatureEmptyUpdate != nullptr) signatureEmptyUpdate(dialog);
  DumpDemoScreen();
  Log("signature shown %ld", long(TickCount()));
}

void SignatureClosed(void* dialog) {
  if (signatureDispose != nullptr) signatureDispose(dialog);
  Log("signature closed %ld", long(TickCount()));
}

// Every event the toolbox reads passes here: the dump key is taken out wherever it is typed, and
// the front window's place is logged when it changes (a dialog opening or closing).
bool (*toolboxNextEvent)(SInt16, EventRecord*) = nullptr;
WindowPtr loggedFront = nullptr;

void LogFrontChange() {
  WindowPtr front = FrontWindow();
  if (front == loggedFront) return;
  loggedFront = front;
  if (front == nullptr) {
    Log("front none");
  } else {
    const Rect r = GlobalPortRect(Peek(front));
    Log("front %d %d %d %d", r.left, r.top, r.right, r.bottom);
  }
}

bool DemoNextEvent(SInt16 mask, EventRecord* event) {
  bool got = toolboxNextEvent != nullptr && toolboxNextEvent(mask, event);
  if (got && event->what == keyDown && (event->message & 0xFF) == 'd') {
    DumpDemoScreen();
    event->what = nullEvent;
    got = false;
  }
  LogFrontChange();
  return got;
}

// Called on every step of menu tracking: the settings pop-up's items are logged once per opening.
bool popUpLogged = false;

void LogPopUp() {
  if (popUpLogged) return;
  MenuHandle menu = GetMenuHandle(kSettingsMenuId);
  if (menu == nullptr) return;
  popUpLogged = true;
  for (SInt16 n = 1; n <= CountMItems(menu); ++n)
    if (const MenuItemRecord* item = orva_item_menu(menu, n)) {
      const Rect& r = item->itemRect;
      Log("popup item %d %d %d %d %d", n, r.left, r.top, r.right, r.bottom);
    }
  Log("popup shown");
}

void LogSettings() {
  LogFrontChange();
  SInt16 volume = 0;
  GetSoundVol(&volume);
  const PaletteEntry& special = layerPalette[10];
  Log("system click done desktop %d colour %d %d %d volume %d", gDesktopPictureId, special.red, special.green,
      special.blue, volume);
}

// The connections, in the order a program on the layer makes them: before InitGraf, which already
// shows the signature screen through the Dialog Manager's hooks.
void InstallConnections() {
  InstallToolboxEventHooks();
  InstallWindowManagerHooks();
  InstallMenuManagerHooks();
  InstallDialogManagerHooks();
  InstallScrapHooks();
  TheLayerInitHooks().resetGlyphCache = ResetGlyphCache;
  InstallSettingsMenuHook();
  InstallDiagnosticHooks();

  ToolboxEventHooks& events = TheToolboxEventHooks();
  toolboxNextEvent = events.getNextEvent;
  events.getNextEvent = DemoNextEvent;
  ShellUiHooks& ui = TheShellUiHooks();
  signatureEmptyUpdate = ui.emptyUpdateRegion;
  ui.emptyUpdateRegion = SignatureShown;
  signatureDispose = ui.disposeDialog;
  ui.disposeDialog = SignatureClosed;
  MenuHook = LogPopUp;
  gSpeedTestResultsDone = LogResultLines;
}

}  // namespace

void RunGame(short, short) {
  InstallConnections();
  GrafPtr port = nullptr;
  InitGraf(&port);
  InitFonts();
  InitWindows();
  InitMenus();
  TEInit();
  InitDialogs(nullptr);
  InitCursor();
  // A press that ended the signature screen while the button was down is left in the queue; it
  // was meant for the signature, not for the desktop.
  FlushEvents(mDownMask | mUpMask, 0);
  orva_redessine_tout();
  // The bar band is the application's: here an empty bar, drawn as the game draws its own.
  DrawMenuBar();
  Log("ready");
  for (;;) {
    EventRecord e;
    if (!DemoNextEvent(everyEvent, &e)) {
      orva_attente(1);
      continue;
    }
    if (e.what == mouseDown) {
      WindowPtr w = nullptr;
      const SInt16 part = FindWindow(e.where, &w);
      Log("click part %d modifiers %d", part, e.modifiers);
      if (part == inSysWindow) {
        popUpLogged = false;
        SystemClick(&e, w);
        LogSettings();
      }
    } else if (e.what == keyDown && (e.message & 0xFF) == 'q') {
      ExitToShell();
    }
  }
}
