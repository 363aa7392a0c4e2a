// The 'WIND' template reader on any bytes, then the window made from what it read.
#include <cstddef>
#include <cstdint>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/portable_pixel_buffers.h"
#include "toolbox_ui/windows/window_manager.h"
#include "toolbox_ui/windows/window_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = false;
  if (!ready) {
    ThePortablePixelBuffers().SetWindowSize(320, 240);
    const Rect screen{0, 0, 240, 320};
    InitGrafScreen(&screen);
    InitWindows();
    ready = true;
  }
  WindowTemplate t;
  if (!orva_lit_modele_fenetre(data, Size(size > 4096 ? 4096 : size), &t)) return 0;
  // Keep the window small enough that a fuzz run does not spend its time filling pixels.
  Rect r = t.boundsRect;
  if (r.right - r.left > 400 || r.bottom - r.top > 400 || r.right < r.left || r.bottom < r.top) return 0;
  WindowPtr w =
      NewWindow(nullptr, &r, t.title, t.visible, t.procID, reinterpret_cast<WindowPtr>(-1), t.goAwayFlag, t.refCon);
  if (w != nullptr) {
    WindowPtr hit = nullptr;
    FindWindow(Point{SInt16(r.top + 1), SInt16(r.left + 1)}, &hit);
    DisposeWindow(w);
  }
  ThePortablePixelBuffers().ClearCopies();  // the copy log is for tests; runs would only grow it
  return 0;
}
