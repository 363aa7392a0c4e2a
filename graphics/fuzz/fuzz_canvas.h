// The port the drawing fuzzers draw into: a 64 x 48 screen and an offscreen port of that size,
// made on the first call, with system errors silenced (bad input is expected to raise them).
#pragma once

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/portable_pixel_buffers.h"
#include "memory_resources/system_error.h"

namespace fuzz_canvas {

inline void Quiet(const char*) {}

// The current port once it is ready; false when the offscreen port could not be made.
inline bool UseCanvas() {
  static GrafPort port{};
  static bool ready = false;
  if (!ready) {
    SetSystemErrorHandler(Quiet);
    ThePortablePixelBuffers().SetWindowSize(64, 48);
    Rect screen{0, 0, 48, 64};
    InitGrafScreen(&screen);
    ready = NewOffscreenPort(&port, 64, 48);
  }
  if (ready) SetPort(&port);
  ThePortablePixelBuffers().ClearCopies();  // the copy log is for tests; runs would only grow it
  return ready;
}

}  // namespace fuzz_canvas
