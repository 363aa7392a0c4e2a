// Joins the toolbox to the shell, the one place that knows both. The toolbox sits below the shell
// and reaches its event queue and mouse only through toolbox_ui/event_hooks.h; the shell does not
// link the managers (it runs, and is tested, without them) and calls them through
// shell/ui_hooks.h. A program that has both (the game, the demo and end-to-end programs) calls
// the installers below once at start, the toolbox's event routines and the Window Manager's before
// InitWindows. Header-only on purpose: the calls resolve in the program, which links both
// libraries.
#pragma once

#include "graphics/grafport.h"
#include "graphics/picture.h"
#include "graphics/region.h"
#include "platform/ticks.h"
#include "shell/cursors.h"
#include "shell/events.h"
#include "shell/host_callbacks.h"
#include "shell/layer_settings.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/ui_hooks.h"
#include "toolbox_ui/dialogs/dialog_accessory.h"
#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/scrap/scrap.h"
#include "toolbox_ui/speed_test/palette_display.h"
#include "toolbox_ui/speed_test/speed_test.h"
#include "toolbox_ui/windows/desktop.h"
#include "toolbox_ui/windows/window_manager.h"

// Posts a click at a global point as the window procedure would, the mouse saved around it.
inline void orva_clic_poste_a(Point global) {
  std::int16_t scrollH = 0, scrollV = 0;
  ShellScrollOffsets(&scrollH, &scrollV);
  const SInt16 clientH = SInt16(global.h - scrollH);
  const SInt16 clientV = SInt16(global.v - scrollV);
  if (clientV < MBarHeight) return;
  ShellInputState& input = TheShellInputState();
  const ShellInputState saved = input;
  input.mouseH = clientH;
  input.mouseV = clientV;
  PostEvent(mouseDown, 0);
  PostEvent(mouseUp, 0);
  input.mouseH = saved.mouseH;
  input.mouseV = saved.mouseV;
}

// The toolbox's view of the event manager.
inline void InstallToolboxEventHooks() {
  ToolboxEventHooks& h = TheToolboxEventHooks();
  h.button = Button;
  h.stillDown = StillDown;
  h.mouseGlobal = orva_position_souris_globale;
  h.waitDoubleClick = orva_attend_double_clic;
  h.postEvent = PostEvent;
  h.eventAvail = EventAvail;
  h.getNextEvent = GetNextEvent;
  h.flushEvents = FlushEvents;
  h.modifiers = orva_modificateurs;
  h.tickCount = [] { return std::int32_t(TickCount()); };
  h.setPendingActivate = SetPendingActivate;
  h.setPendingDeactivate = SetPendingDeactivate;
  h.forgetPendingWindow = ForgetPendingWindow;
  h.postClickAt = orva_clic_poste_a;
}

// The shell's view of the Window Manager.
inline void InstallWindowManagerHooks() {
  ShellUiHooks& h = TheShellUiHooks();
  h.frontWindow = [] { return static_cast<void*>(FrontWindow()); };
  h.windowRefCon = [](void* w) { return std::intptr_t(GetWRefCon(static_cast<WindowPtr>(w))); };
  h.windowNeedingUpdate = [] { return static_cast<void*>(orva_fenetre_a_mettre_a_jour()); };
  h.windowHit = [](void* w, Point where) {
    return SInt16(CallWindowDef(Peek(static_cast<WindowPtr>(w)), wHit, PackPoint(where)) & 0xFFFF);
  };
  h.selectWindow = [](void* w) { SelectWindow(static_cast<WindowPtr>(w)); };
  h.dragWindow = [](void* w, Point where) { DragWindow(static_cast<WindowPtr>(w), where, &screenBits.bounds); };
  h.trackGoAway = [](void* w, Point where) { return TrackGoAway(static_cast<WindowPtr>(w), where); };
  h.growEdgeAt = [](Point where) { return int(orva_bord_agrandissement(where)); };
  h.windowsExtent = orva_etendue_fenetres;
  h.redrawDesktop = [] {
    orva_redessine_tout();
    // The whole screen was repainted, so the bar must be drawn even when its state is unchanged.
    if (MenuList) orva_redessine_barre_menus();
  };
  h.desktopPictureChanged = orva_change_image_bureau;
  // The signature screen's window calls (its dialog calls belong to the Dialog Manager).
  h.sizeWindow = [](void* w, SInt16 width, SInt16 height) {
    SizeWindow(static_cast<WindowPtr>(w), width, height, true);
  };
  h.emptyUpdateRegion = [](void* w) {
    if (w != nullptr) SetEmptyRgn(Peek(static_cast<WindowPtr>(w))->updateRgn);
  };
  // The first set-up (inside InitGraf) already brings the Window Manager up, so that the signature
  // screen's dialog is drawn before the application's own InitWindows (which keeps the list).
  h.screenSetUp = [](const Rect& screen) {
    InitGrafScreen(&screen);
    wmBorderWidth = gBorderWidth;
    if (WMgrPort == nullptr)
      InitWindows();
    else
      orva_ecran_change();
    orva_barre_suit_ecran();
  };
  wmBorderWidth = gBorderWidth;
  wmDesktopPictureId = gDesktopPictureId;
}

// The shell's view of the Menu Manager: the bar's height, the beep's flash, the Alt+letter
// shortcut, and the paint mark that makes an open menu draw itself again after a repaint.
inline void InstallMenuManagerHooks() {
  ShellUiHooks& h = TheShellUiHooks();
  h.menuBarBottom = orva_bas_barre_menus;
  h.flashMenuBar = FlashMenuBar;
  h.menuTitleRect = [](std::uint8_t character, Rect* out) { return orva_rect_titre_par_lettre(character, out); };
  orva_marque_peinture = [] {
    const bool painted = gShellPainted;
    gShellPainted = false;
    return painted;
  };
}

// The Dialog Manager: the accessory-dialog router's three calls, the signature screen's dialog
// calls and SysBeep for the click-outside sound.
inline void InstallDialogManagerHooks() {
  DialogSysBeep = SysBeep;
  ShellUiHooks& h = TheShellUiHooks();
  h.dialogEvent = [](const EventRecord* event, void* window) {
    orva_gere_dialogue(event, static_cast<DialogPtr>(window));
  };
  h.dialogActivate = [](const EventRecord* event, bool active) { orva_activate_dialogue(event, active); };
  h.dialogUpdate = [](void* window) {
    DialogPtr d = static_cast<DialogPtr>(window);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(d);
    BeginUpdate(d);
    orva_mise_a_jour_dialogue(d);
    EndUpdate(d);
    SetPort(saved);
  };
  h.getNewDialog = [](SInt16 id) {
    return static_cast<void*>(GetNewDialog(id, nullptr, reinterpret_cast<WindowPtr>(-1)));
  };
  h.dialogPort = [](void* dialog) { return static_cast<GrafPort*>(dialog); };
  h.sizeWindow = [](void* dialog, SInt16 width, SInt16 height) {
    SizeWindow(static_cast<WindowPtr>(dialog), width, height, true);
  };
  h.drawDialog = [](void* dialog) { DrawDialog(static_cast<DialogPtr>(dialog)); };
  h.emptyUpdateRegion = [](void* dialog) { SetEmptyRgn(Peek(static_cast<WindowPtr>(dialog))->updateRgn); };
  h.disposeDialog = [](void* dialog) { DisposDialog(static_cast<DialogPtr>(dialog)); };
}

// The scrap's side of the shell's clipboard exchange.
inline void InstallScrapHooks() {
  ShellUiHooks& h = TheShellUiHooks();
  h.scrapGetText = orva_scrap_lit_texte;
  h.scrapPutText = orva_scrap_ecrit_texte;
}

// The speed test and the palette display: the click that opens the layer's settings menu runs
// the palette display with Ctrl and Shift held, the speed test with Ctrl alone, and then waits
// until the button is released; without Ctrl it goes on to the settings menu installed before.
//
// The settings-menu hook found when the diagnostics were installed.
inline void (*gSettingsMenuBeforeDiagnostics)() = nullptr;

inline void orva_clic_reglages_diagnostics() {
  EventRecord next;
  toolbox_events::Avail(everyEvent, &next);
  if ((next.modifiers & cmdKey) != 0) {
    if ((next.modifiers & shiftKey) != 0)
      PaletteDisplay();
    else
      SpeedTest();
    while (toolbox_events::Button() != 0) {
    }
    return;
  }
  if (gSettingsMenuBeforeDiagnostics != nullptr) gSettingsMenuBeforeDiagnostics();
}

// Call after the settings menu's own hook is installed (InstallSettingsMenuHook) and with the
// toolbox's event hooks in place (InstallToolboxEventHooks); calling again keeps the menu found
// the first time.
inline void InstallDiagnosticHooks() {
  DiagnosticCursorHooks& cursor = TheDiagnosticCursorHooks();
  cursor.hideCursor = HideCursor;
  cursor.showCursor = ShowCursor;
  ShellUiHooks& h = TheShellUiHooks();
  if (h.settingsMenu != orva_clic_reglages_diagnostics) {
    gSettingsMenuBeforeDiagnostics = h.settingsMenu;
    h.settingsMenu = orva_clic_reglages_diagnostics;
  }
}
