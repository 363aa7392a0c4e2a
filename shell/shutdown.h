// Start-up and shutdown pieces of the shell that other subsystems plug into.
#pragma once

// The graphics layer's release at exit (its device context, buffers and palette); run by the
// shell's exit routine, which is registered first and so runs last.
using ShellShutdownHook = void (*)();
ShellShutdownHook SetGraphicsShutdownHook(ShellShutdownHook hook);

// Allocates and frees the application's memory reserve (1 MiB); the message when it fails.
bool orva_teste_memoire();
// Everything orva_demarre_application does before RunGame (for test programs with their own
// main loop).
void orva_prepare_couche(int argc, char** argv);
