// 'cicn' resources from outside: accepted icons must plot at their own size and at any other.
#include <cstddef>
#include <cstdint>

#include "graphics/color_icon.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/portable_pixel_buffers.h"
#include "memory_resources/system_error.h"

namespace {

void Quiet(const char*) {}

GrafPtr Canvas() {
  static GrafPort port{};
  static bool ready = false;
  if (!ready) {
    SetSystemErrorHandler(Quiet);
    ThePortablePixelBuffers().SetWindowSize(64, 48);
    Rect screen{0, 0, 48, 64};
    InitGrafScreen(&screen);
    ready = NewOffscreenPort(&port, 64, 48);
  }
  return ready ? &port : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 100000) return 0;
  GrafPtr port = Canvas();
  if (!port) return 0;
  SetPort(port);
  CIconHandle icon = ParseCIcon(data, Size(size));
  if (!icon) return 0;
  const Rect own = (*icon)->iconMask.bounds;
  PlotCIcon(&own, icon);
  const Rect other{-3, -7, 40, 50};
  PlotCIcon(&other, icon);
  DisposCIcon(icon);
  return 0;
}
