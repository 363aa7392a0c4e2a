// A picture of the screen buffer for bug reports and end-to-end checks: when the environment
// variable TOLKA_SCREEN_DUMP names a file, the F12 key writes the buffer there as a binary PPM
// (the palette applied) instead of reaching the program.
#pragma once

// The file named by TOLKA_SCREEN_DUMP, or null when screen dumps are off.
const char* ScreenDumpPath();

// Writes the screen buffer to `path` through a temporary file and a rename, so that a reader
// never sees half a picture. False when there is no buffer or the file cannot be written.
bool DumpScreenBuffer(const char* path);
