// The layer's drawing benchmark: random shapes of ten kinds over the whole screen, each kind
// timed in ticks and listed in a small result window, then a bouncing picture until a click.
// Reached by Ctrl+click where the layer's settings menu opens (shell/toolbox_connection.h).
#pragma once

#include "memory_resources/toolbox_types.h"

void SpeedTest();

// The cursor belongs to the shell, above this library; a program that has both installs these
// (shell/toolbox_connection.h). Null: the cursor is left as it is.
struct DiagnosticCursorHooks {
  void (*hideCursor)() = nullptr;
  void (*showCursor)() = nullptr;
};
DiagnosticCursorHooks& TheDiagnosticCursorHooks();

// Where the speed test writes its results: the text of its result window while it runs (null
// otherwise). Tests read the lines from here.
struct TERec;
extern TERec** gSpeedTestResults;
// Called, when set, with the finished result window's text just before the window goes away.
extern void (*gSpeedTestResultsDone)(const char* text, SInt32 length);
