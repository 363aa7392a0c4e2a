// What the end-to-end demo programs write on standard output for their scripts: one line per
// event, flushed at once (the script reads the lines as they come), the "dumped <w>x<h>" line after
// each screen-buffer picture, and the speed test's result text line by line.
//
// Header-only, so that a demo built by another folder's program rule (shell-demo) needs no extra
// library.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/grafport.h"
#include "shell/screen_dump.h"

inline void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Writes the screen buffer to $TOLKA_DEMO_DUMP, when it is set, and logs "dumped <w>x<h>" once the
// whole picture is in place: the scripts wait for that line before they read the file.
inline void DumpDemoScreen() {
  const char* path = std::getenv("TOLKA_DEMO_DUMP");
  if (path == nullptr || !DumpScreenBuffer(path)) return;
  Log("dumped %dx%d", screenBits.bounds.right - screenBits.bounds.left,
      screenBits.bounds.bottom - screenBits.bounds.top);
}

// The speed test's result text (lines ended by CR) as "result <line>" lines, then "results end".
inline void LogResultLines(const char* text, SInt32 length) {
  std::string line;
  for (SInt32 i = 0; i < length; ++i) {
    if (text[i] == '\r') {
      Log("result %s", line.c_str());
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) Log("result %s", line.c_str());
  Log("results end");
}
