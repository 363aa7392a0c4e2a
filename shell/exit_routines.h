// The exit routines: registered in start-up order, run in reverse order by the standard exit
// path (std::exit, ExitToShell, the end of main).
#pragma once

using ExitRoutine = void (*)();

// Registers a routine; false when the list is full (64 routines).
bool orva_enregistre_sortie(ExitRoutine routine);
// Runs the registered routines, last registered first, each once, and empties the list. The
// standard exit path calls this; tests call it directly.
void orva_execute_sorties();
