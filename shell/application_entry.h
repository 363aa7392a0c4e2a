// How a host's main routine hands control to the layer, and what the application supplies.
#pragma once

#include "platform/host.h"

// The application's main routine (the game's, or a test program's): called once the layer is
// prepared, with the arguments 1 and 0; it never returns in the game.
void RunGame(short a, short b);

// Start-up after the host has installed itself (InstallHost), registered its instance and made
// sure it is the only copy: provisions the settings file, tests the memory reserve, registers
// the shell's exit routine, prepares the cursors and calls RunGame(1, 0). Returns 0 if RunGame
// ever returns. argc/argv: the program's command line (argv[0] is the program path when the host
// provides no programPath entry).
int orva_demarre_application(int argc, char** argv);
