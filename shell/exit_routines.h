// The exit routines: registered in start-up order, run in reverse order by the standard exit
// path (std::exit, ExitToShell, the end of main).
#pragma once

using ExitRoutine = void (*)();

// Registers a routine; false when the list is full (64 routines).
bool orva_enregistre_sortie(ExitRoutine routine);
// Runs the registered routines, last registered first, each once, and empties the list. The
// standard exit path calls this; tests call it directly.
void orva_execute_sorties();

// The exit status of a program that stops because it cannot go on (a missing or damaged system
// file, no memory): not 0, so that a script or a desktop starting the program sees the failure.
constexpr int kFatalExitStatus = 1;
// Ends the program after a fatal error (already reported): the exit routines run as at any exit.
[[noreturn]] void orva_arret_fatal();
