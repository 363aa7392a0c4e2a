// The portable half of the main window: the pump, creation and closing through the host, and
// the window procedure's paint, resize, activation and close messages.
#include <cstdlib>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "platform/host.h"
#include "shell/clipboard_glue.h"
#include "shell/host_callbacks.h"
#include "shell/host_rect.h"
#include "shell/layer_settings.h"
#include "shell/run_statistics.h"
#include "shell/shell_state.h"
#include "shell/ui_hooks.h"

// Both halves must hold: a buffer exists and its port has an area. Painting and desktop redraws
// are skipped otherwise, and InitGraf falls back to the minimum screen size.
bool ScreenPortOpen() {
  return screenBufferId != 0 && defaultPort.portRect.bottom > defaultPort.portRect.top &&
         defaultPort.portRect.right > defaultPort.portRect.left;
}

bool gShellQuitFlag = false;
bool gShellPainted = false;
bool gShellDesktopRedrawn = false;

namespace {
// True from a successful creation until the close, so a second close, or a run without a window,
// does nothing.
bool gWindowExists = false;
}

bool orva_traite_message() {
  bool taken = TOLKA_HOST_HAS(pumpOneMessage) && theHost->pumpOneMessage();
  // Tested after the pump, so a window destroyed while the host handles a message ends the program
  // within the same call.
  if (gShellQuitFlag) std::exit(0);
  return taken;
}

bool orva_cree_fenetre(Rect* client) {
  if (!TOLKA_HOST_HAS(createMainWindow)) return false;
  Rect area;
  bool saved = orva_debut_statistiques(&area);
  const HostRect savedArea = saved ? ToHostRect(area) : HostRect{};
  HostRect clientRect{0, 0, 0, 0};
  // With no saved area the host receives null instead. On failure client stays unwritten.
  if (!theHost->createMainWindow(saved ? &savedArea : nullptr, &clientRect)) return false;
  gWindowExists = true;
  if (client != nullptr) *client = FromHostRect(clientRect);
  return true;
}

void orva_ferme_fenetre() {
  if (!gWindowExists) return;
  HostRect hostFrame{};
  // The frame must be read and recorded while the window still exists, hence before
  // destroyMainWindow.
  bool haveFrame = TOLKA_HOST_HAS(mainWindowFrame) && theHost->mainWindowFrame(&hostFrame);
  const Rect frame = FromHostRect(hostFrame);
  orva_fin_statistiques(haveFrame ? &frame : nullptr);
  if (TOLKA_HOST_HAS(destroyMainWindow)) theHost->destroyMainWindow();
  gWindowExists = false;
}

void ExitToShell() { std::exit(0); }

void ShellPaint(const Rect& update) {
  // Set ahead of the empty check, so an empty update also counts as a paint for the menu tracking
  // loop.
  gShellPainted = true;
  if (update.bottom <= update.top || update.right <= update.left) return;
  if (ScreenPortOpen()) FlushToWindow(&update);
}

void ShellNeededScreenSize(std::int16_t* width, std::int16_t* height) {
  std::int16_t right = 0, bottom = 0;
  if (TheShellUiHooks().windowsExtent != nullptr) TheShellUiHooks().windowsExtent(&right, &bottom);
  // Each side is raised separately: an extent of 700 x 300 gives 700 x 450, and without the hook
  // the result is 640 x 450.
  if (right < 640) right = 640;
  if (bottom < 450) bottom = 450;
  if (width != nullptr) *width = right;
  if (height != nullptr) *height = bottom;
}

void ShellDefaultScreenSize(std::int16_t* width, std::int16_t* height) {
  // The border width comes from the settings; a value beyond any real frame is not followed.
  const std::int16_t border = gBorderWidth >= 0 && gBorderWidth <= 32 ? gBorderWidth : 4;
  // A border of 2 gives 644; a setting of 40 is replaced by 4 and gives 648.
  if (width != nullptr) *width = std::int16_t(640 + 2 * border);
  if (height != nullptr) *height = 450;
}

void ShellScreenResized(std::int16_t width, std::int16_t height) {
  ShellSetScrollOffsets(0, 0);
  ShellUiHooks& hooks = TheShellUiHooks();
  // Rect runs top, left, bottom, right, so height goes before width.
  Rect screen{0, 0, height, width};
  if (hooks.screenSetUp != nullptr) hooks.screenSetUp(screen);
  if (ScreenPortOpen()) {
    if (hooks.redrawDesktop != nullptr) hooks.redrawDesktop();
    gShellDesktopRedrawn = true;
  }
}

void ShellActivated(int state) {
  ShellUiHooks& hooks = TheShellUiHooks();
  if (state == 0) {
    // A missing hook counts as consent; one returning false skips the export.
    if (hooks.handOverClipboard == nullptr || hooks.handOverClipboard()) orva_exporte_presse_papiers();
  } else if (state == 1) {
    orva_relit_reglages();
    if (hooks.takeOverClipboard == nullptr || hooks.takeOverClipboard()) orva_importe_presse_papiers();
  }
}

bool ShellCloseRequested() {
  ShellUiHooks& hooks = TheShellUiHooks();
  return hooks.confirmQuit == nullptr || hooks.confirmQuit();
}

// Only a flag, because this can run inside the host's pump; orva_traite_message exits once the
// pump has returned.
void ShellWindowDestroyed() { gShellQuitFlag = true; }

void ShellQuitMessage() { ExitToShell(); }
