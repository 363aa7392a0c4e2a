#include "shell/exit_routines.h"

#include <cstdlib>

namespace {

constexpr int kMaxExitRoutines = 64;
ExitRoutine gRoutines[kMaxExitRoutines];
int gCount = 0;
bool gHooked = false;

void RunAtExit() { orva_execute_sorties(); }

}  // namespace

bool orva_enregistre_sortie(ExitRoutine routine) {
  if (routine == nullptr || gCount >= kMaxExitRoutines) return false;
  // One handler with the run time, registered at the first routine: ours keep their own order
  // even when an exit routine registers another one.
  if (!gHooked) {
    gHooked = std::atexit(RunAtExit) == 0;
  }
  gRoutines[gCount++] = routine;
  return true;
}

void orva_execute_sorties() {
  while (gCount > 0) {
    ExitRoutine r = gRoutines[--gCount];
    r();
  }
}

void orva_arret_fatal() { std::exit(kFatalExitStatus); }
