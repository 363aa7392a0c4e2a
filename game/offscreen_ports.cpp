#include "game/offscreen_ports.h"

#include "graphics/bit_transfer.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "memory_resources/memory_manager.h"

GrafPtr NewOffscreen(SInt16 width, SInt16 height) {
  PortScope scope;
  GrafPtr port = reinterpret_cast<GrafPtr>(NewPtr(Size(sizeof(GrafPort))));
  if (!port) return nullptr;
  *port = GrafPort{};
  const bool opened = NewOffscreenPort(port, width, height);
  if (!opened) {
    // OpenPort gave the record its regions even when the buffer could not be had.
    if (port->visRgn || port->clipRgn) ClosePort(port);
    DisposPtr(reinterpret_cast<Ptr>(port));
    port = nullptr;
  }
  return port;
}

void DisposeOffscreen(GrafPtr port) {
  if (!port) return;
  // Not a port scope: a disposed port that was current must not be made current again.
  GrafPtr saved;
  GetPort(&saved);
  DisposeOffscreenPort(port);
  DisposPtr(reinterpret_cast<Ptr>(port));
  SetPort(saved == port ? nullptr : saved);
}

void CopyPortRect(GrafPtr source, GrafPtr destination, const Rect* r) {
  if (!source || !destination || !r || EmptyRect(r)) return;
  PortScope scope(destination);
  CopyBits(&source->portBits, &destination->portBits, r, r, 0, nullptr);
}
