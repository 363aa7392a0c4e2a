// The portable start-up sequence after the host's own first steps (instance, single-instance).
#include <cstdlib>
#include <new>

#include "memory_resources/file_services.h"
#include "memory_resources/search_path.h"
#include "memory_resources/system_error.h"
#include "shell/application_entry.h"
#include "shell/cursors.h"
#include "shell/exit_routines.h"
#include "shell/layer_settings.h"
#include "shell/shell_state.h"
#include "shell/shutdown.h"
#include "shell/system_error_box.h"

namespace {

constexpr std::size_t kApplicationMemoryReserve = 1048576;

ShellShutdownHook gGraphicsShutdown = nullptr;

// The shell's exit routine, registered first and so run last: releases the graphics layer's
// buffers and palette, the cursor, and forgets the main window.
void ShellExitRoutine() {
  if (gGraphicsShutdown != nullptr) gGraphicsShutdown();
  orva_libere_curseurs();
}

}  // namespace

ShellShutdownHook SetGraphicsShutdownHook(ShellShutdownHook hook) {
  ShellShutdownHook previous = gGraphicsShutdown;
  gGraphicsShutdown = hook;
  return previous;
}

bool orva_teste_memoire() {
  void* block = std::malloc(kApplicationMemoryReserve);
  if (block == nullptr) {
    orva_erreur_systeme("Impossible d'allouer la memoire pour l'application");
    return false;
  }
  std::free(block);
  return true;
}

void orva_prepare_couche(int argc, char** argv) {
  orva_installe_boite_erreur();
  if (argc > 0 && argv != nullptr) orva_fixe_chemin_programme(argv[0]);
  orva_installe_ouverture_fichiers();
  orva_prepare_fichier_reglages();
  orva_teste_memoire();
  orva_enregistre_sortie(ShellExitRoutine);
  orva_prepare_curseurs();
}

int orva_demarre_application(int argc, char** argv) {
  orva_prepare_couche(argc, argv);
  RunGame(1, 0);
  return 0;
}
