// Tolka: the game's main routine, called by the host's start-up once the layer is prepared.
#include "game/run_game.h"
#include "shell/application_entry.h"
#include "shell/toolbox_connection.h"
#include "toolbox_ui/settings/settings_menu.h"

void RunGame(short, short) {
  InstallGameShellHooks();
  InstallSettingsMenuHook();
  // After the settings menu: Ctrl+click and Ctrl+Shift+click on the desktop run the diagnostics.
  InstallDiagnosticHooks();
  RunTolka();
}
