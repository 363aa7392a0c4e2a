// Joins the scrap to the shell's clipboard exchange. The shell does not link the toolbox, so a
// program that has both calls this once at start-up. Header-only: it resolves in the program.
#pragma once

#include "shell/ui_hooks.h"
#include "toolbox_ui/scrap/scrap.h"

inline void InstallScrapHooks() {
  ShellUiHooks& h = TheShellUiHooks();
  h.scrapGetText = orva_scrap_lit_texte;
  h.scrapPutText = orva_scrap_ecrit_texte;
}
