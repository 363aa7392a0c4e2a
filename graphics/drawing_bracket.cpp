/*
 * Collects the changed area of the screen buffer in dirtyRect while drawing brackets are open and
 * copies it to the window when the outermost one closes. AddDirtyRect grows the rectangle in
 * buffer coordinates, EndDrawing shifts it by the scroll position into window coordinates, and
 * FlushToWindow adds the scroll back for the buffer position.
 */
#include "graphics/drawing_bracket.h"

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/pixel_buffer_service.h"
#include "graphics/rect_math.h"
#include "graphics/window_surface.h"

Rect dirtyRect = {0, 0, 0, 0};
SInt16 drawDepth = 0;
UInt8 blitEnabled = 1;
UInt32 completedDrawings = 0;

namespace {
WindowSurface* surface = nullptr;
}

WindowSurface* SetWindowSurface(WindowSurface* s) {
  WindowSurface* previous = surface;
  surface = s;
  return previous;
}

WindowSurface* TheWindowSurface() { return surface; }

void BeginDrawing() { ++drawDepth; }

void EndDrawing() {
  --drawDepth;
  if (drawDepth > 0) return;
  drawDepth = 0;
  ++completedDrawings;
  // Off the screen buffer, dirtyRect is left as it is for a later bracket that ends on screen.
  if (!DrawsOnScreen(thePort)) return;
  Rect r = dirtyRect;
  // Cleared before the flush, because FlushToWindow puts the area back into dirtyRect while
  // blitting is disabled.
  dirtyRect = Rect{0, 0, 0, 0};
  if (surface) {
    Point scroll = surface->ScrollPosition();
    OffsetRect(&r, SInt16(-scroll.h), SInt16(-scroll.v));
  }
  FlushToWindow(&r);
}

void AddDirtyRect(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  if (!DrawsOnScreen(thePort)) return;
  Rect r{top, left, SInt16(bottom + 1), SInt16(right + 1)};
  UnionRect(&dirtyRect, &r, &dirtyRect);
}

void FlushToWindow(const Rect* rect) {
  if (surface && surface->TakeFullRepaintRequest()) surface->RedrawEverything();
  Rect r = *rect;
  if (EmptyRect(&r)) return;
  Point scroll = surface ? surface->ScrollPosition() : Point{0, 0};
  if (!blitEnabled) {
    // Kept for the first copy after blitting is enabled again, back in buffer coordinates so
    // that it neither grows nor drifts with the scroll position while it waits.
    Rect back = r;
    OffsetRect(&back, scroll.h, scroll.v);
    UnionRect(&dirtyRect, &back, &dirtyRect);
    return;
  }
  OffscreenSlot* screen = LookupOffscreenSlot(screenBufferId);
  if (!screen) return;
  PixelBufferService& service = ThePixelBufferService();
  if (scroll.v != 0) {
    // The menu bar band stays put when the virtual screen scrolls vertically.
    SInt16 m = surface->MenuBarBottom();
    // With m = 20, scroll.v = 50 and a change from buffer row 10, r.top is -40 and the band
    // becomes rows 10 to 20, copied without vertical scroll.
    Rect band{0, 0, 0, 0};
    if (r.top < m) band = Rect{r.top, r.left, m, r.right};
    if (r.top + scroll.v < m) band = Rect{SInt16(r.top + scroll.v), r.left, m, r.right};
    if (!EmptyRect(&band)) {
      service.CopyToWindow(screen->bitmap, band.left, band.top, band.right - band.left, band.bottom - band.top,
                           band.left + scroll.h, band.top);
      r.top = m;
    }
  }
  if (!EmptyRect(&r))
    service.CopyToWindow(screen->bitmap, r.left, r.top, r.right - r.left, r.bottom - r.top, r.left + scroll.h,
                         r.top + scroll.v);
}

// Enabling copies nothing by itself; the waiting area goes out with the next outermost EndDrawing
// on screen.
void SetBlitEnabled(UInt8 on) { blitEnabled = on; }
