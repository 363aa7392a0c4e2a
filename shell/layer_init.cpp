#include "shell/layer_init.h"

#include <cstdlib>
#include <cstring>

#include "graphics/grafport.h"
#include "graphics/palette.h"
#include "graphics/rect_math.h"
#include "graphics/window_surface.h"
#include "memory_resources/file_services.h"
#include "memory_resources/random/random.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/search_path.h"
#include "memory_resources/system_error.h"
#include "shell/cursors.h"
#include "shell/events.h"
#include "shell/exit_routines.h"
#include "shell/host_callbacks.h"
#include "shell/layer_settings.h"
#include "shell/shell_state.h"
#include "shell/signature_screen.h"
#include "shell/ui_hooks.h"

namespace {

bool gInitialised = false;

// What the graphics layer's copy to the window asks of the shell.
class ShellWindowSurface : public WindowSurface {
 public:
  Point ScrollPosition() override {
    std::int16_t h = 0, v = 0;
    ShellScrollOffsets(&h, &v);
    return Point{v, h};
  }
  SInt16 MenuBarBottom() override {
    return TheShellUiHooks().menuBarBottom != nullptr ? TheShellUiHooks().menuBarBottom() : 0;
  }
  bool TakeFullRepaintRequest() override {
    bool requested = gShellDesktopRedrawn;
    gShellDesktopRedrawn = false;
    return requested;
  }
  void RedrawEverything() override {
    if (TheShellUiHooks().redrawDesktop != nullptr) TheShellUiHooks().redrawDesktop();
  }
};

ShellWindowSurface gSurface;

void RestoreStartingDirectory() { orva_choisit_repertoire(kStartingDirectory); }

void CloseMainWindow() { orva_ferme_fenetre(); }

void SetUpScreen(const Rect& screen) { InitGrafScreen(&screen); }

void OpenSystemFile(const char* name, const char* missing) {
  if (OpenResFile(name) >= 0) return;
  orva_erreur_systeme(missing);
  orva_arret_fatal();
}

// The screen set-up the shell calls through its hook, unless a higher subsystem installed its own,
// and the copy to the window's view of the shell.
void InstallGraphicsDefaults() {
  ShellUiHooks& hooks = TheShellUiHooks();
  if (hooks.screenSetUp == nullptr) hooks.screenSetUp = SetUpScreen;
  if (TheWindowSurface() == nullptr) SetWindowSurface(&gSurface);
}

// The special colour (palette entry 10) takes effect the moment the settings write it: the
// palette is rebuilt and handed to the buffers, whose next copy to the window shows it.
void ApplySpecialColour() {
  std::int16_t r = 0, g = 0, b = 0;
  orva_lit_couleur_speciale(&r, &g, &b);
  SetInvertColorSetting(r, g, b);
  OrvaCreePaletteWindows();
  UpdateDIBColorTable();
}

}  // namespace

LayerInitHooks& TheLayerInitHooks() {
  static LayerInitHooks hooks;
  return hooks;
}

void InitGraf(GrafPtr* port) {
  if (gInitialised) {
    if (port != nullptr) *port = thePort;
    return;
  }
  gInitialised = true;
  LayerInitHooks& init = TheLayerInitHooks();
  orva_enregistre_sortie(orva_ecrit_trace);
  if (init.resetGlyphCache != nullptr) init.resetGlyphCache();
  randSeed = 1;
  orva_enregistre_sortie(RestoreStartingDirectory);
  (void)orva_position_souris_globale();
  SetMousePositionSource(orva_position_souris_globale);

  orva_init_path_ressource();
  OpenSystemFile("WLANG.RSR", "Le fichier 'Wlang.rsr' est introuvable.");
  OpenSystemFile("WINIT.RSR", "Le fichier 'Winit.rsr' est introuvable.");

  if (CursHandle standard = GetCursor(0)) std::memcpy(&arrow, *standard, sizeof(Cursor));
  SetCursor(&arrow);
  orva_lit_volume();
  if (init.createGlobalRegions != nullptr) init.createGlobalRegions();

  // The screen driver: the palette first, then the main window, whose first resize creates
  // the screen buffer. Without a window the layer still draws into a screen of the minimum size.
  InstallGraphicsDefaults();
  std::int16_t r = 0, g = 0, b = 0;
  orva_lit_couleur_speciale(&r, &g, &b);
  SetInvertColorSetting(r, g, b);
  OrvaCreePaletteWindows();
  // A hook installed before (a test's) is kept.
  if (SpecialColourChanged previous = SetSpecialColourChangedHook(ApplySpecialColour))
    SetSpecialColourChangedHook(previous);
  orva_relit_reglages();
  Rect client;
  if (!orva_cree_fenetre(&client) || !ScreenPortOpen()) {
    std::int16_t w = 0, h = 0;
    ShellNeededScreenSize(&w, &h);
    ShellScreenResized(w, h);
  }
  orva_enregistre_sortie(CloseMainWindow);

  // The signature screen: without the Dialog Manager GetNewDialog fails and it is skipped.
  orva_ecran_signature();
  if (port != nullptr) *port = thePort;
}
