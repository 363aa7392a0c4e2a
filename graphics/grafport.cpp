/*
 * Opens, selects and moves drawing ports, and keeps effectiveClip matched to the current one.
 * InitGrafScreen comes first, because InitPort copies defaultPort into each other port. Selecting,
 * moving or clipping the current port ends in UpdateEffectiveClip, which intersects its visible
 * and clip regions and restarts clipBands on the result. Code that changes those regions directly
 * must call it too.
 */
#include "graphics/grafport.h"

#include <cstring>

#include "graphics/offscreen.h"
#include "graphics/picture_recorder.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "memory_resources/memory_manager.h"

GrafPtr thePort = nullptr;
GrafPort defaultPort = {};
BitMap screenBits = {};
PixMap screenPixMap = {};
bool penChanged = false;
RgnHandle effectiveClip = nullptr;

void InitGrafScreen(const Rect* screen) {
  SInt16 width = SInt16(screen->right - screen->left);
  SInt16 height = SInt16(screen->bottom - screen->top);
  GrafPort& p = defaultPort;
  p.bkPat = white;
  p.fillPat = black;
  p.pnPat = black;
  p.pnLoc = Point{0, 0};
  p.pnSize = Point{1, 1};
  p.pnMode = patCopy;
  p.pnVis = 0;
  p.txFont = 0;
  p.txFace = 0;
  p.txMode = srcOr;
  p.txSize = 0;
  p.spExtra = 0;
  p.fgColor = blackColor;
  p.bkColor = whiteColor;
  // On a repeated call the old screen buffer is released, but only while the default port still
  // points at it.
  if (screenBufferId != 0 && BufferIdOf(p.portBits.baseAddr) == screenBufferId) DisposeOffscreenBuffer(&p.portBits);
  // OpenPort gives the default port fresh regions; the previous ones would be lost.
  if (p.visRgn || p.clipRgn) ClosePort(&p);
  NewOffscreenPort(&p, width, height);
  screenBufferId = BufferIdOf(p.portBits.baseAddr);
  screenBits = p.portBits;
  screenPixMap = PixMap{};
  screenPixMap.baseAddr = screenBits.baseAddr;
  screenPixMap.rowBytes = screenBits.rowBytes;
  // The screen starts at 0, 0 wherever the given rectangle lies: top 10, left 20, bottom 58, right
  // 84 gives 48 rows of 64 pixels.
  screenPixMap.bounds = Rect{0, 0, height, width};
  screenPixMap.hRes = 72;
  screenPixMap.vRes = 72;
  screenPixMap.pixelSize = 8;
  screenPixMap.cmpCount = 1;
  screenPixMap.cmpSize = 8;
  screenPixMap.pmTable = screenColorTable;
}

// Overwrites both region handles without disposing of them, so an open port needs ClosePort first.
void OpenPort(GrafPtr port) {
  port->visRgn = NewRgn();
  port->clipRgn = NewRgn();
  InitPort(port);
}

void InitPort(GrafPtr port) {
  // The copy below would replace these handles with the default port's own, and closing both ports
  // would then dispose of the same regions twice.
  RgnHandle vis = port->visRgn, clip = port->clipRgn;
  if (port != &defaultPort) std::memcpy(static_cast<void*>(port), &defaultPort, sizeof(GrafPort));
  port->visRgn = vis;
  port->clipRgn = clip;
  if (vis) RectRgn(vis, &defaultPort.portRect);
  if (clip) SetRectRgn(clip, -32767, -32767, 32767, 32767);
  bool wasCurrent = port == thePort;
  SetPort(port);
  // SetPort skips a port that is already current, but its regions have just changed.
  if (wasCurrent) UpdateEffectiveClip();
  ForeColor(port->fgColor);
  BackColor(port->bkColor);
}

void ClosePort(GrafPtr port) {
  if (port->visRgn) DisposeRgn(port->visRgn);
  if (port->clipRgn) DisposeRgn(port->clipRgn);
  port->visRgn = nullptr;
  port->clipRgn = nullptr;
  // Otherwise a new port at the same address would look current already and SetPort would skip it.
  if (port == thePort) thePort = nullptr;
}

void SetPort(GrafPtr port) {
  if (port == thePort) return;
  thePort = port;
  SelectPortBits(port);
  if (port) {
    penChanged = true;
    UpdateEffectiveClip();
  }
}

void GetPort(GrafPtr* out) { *out = thePort; }

void PortSize(SInt16 width, SInt16 height) {
  if (!thePort) return;
  thePort->portRect.right = SInt16(thePort->portRect.left + width);
  thePort->portRect.bottom = SInt16(thePort->portRect.top + height);
  UpdateEffectiveClip();
}

void MovePortTo(SInt16 leftGlobal, SInt16 topGlobal) {
  if (!thePort) return;
  // In local coordinates the screen's corner lies at minus the port's position: moving to left
  // 100, top 40 gives bounds.left -100 and bounds.top -40, so local 0, 0 falls on column 100, row
  // 40.
  thePort->portBits.bounds = Rect{SInt16(-topGlobal), SInt16(-leftGlobal), SInt16(screenBits.bounds.bottom - topGlobal),
                                  SInt16(screenBits.bounds.right - leftGlobal)};
  if (thePort->visRgn) OffsetRgn(thePort->visRgn, SInt16(-leftGlobal), SInt16(-topGlobal));
  UpdateEffectiveClip();
}

// portRect, the bitmap bounds and visRgn shift together, so they cover the same pixels as before.
// clipRgn keeps its local coordinates and so moves over the pixels: after an origin change from 0
// to 10, a clip edge at h 10 falls on column 0 instead of 10.
void SetOrigin(SInt16 h, SInt16 v) {
  if (!thePort) return;
  SInt16 dh = SInt16(h - thePort->portRect.left), dv = SInt16(v - thePort->portRect.top);
  Rect r = thePort->portRect;
  OffsetRect(&r, dh, dv);
  thePort->portRect = r;
  r = thePort->portBits.bounds;
  OffsetRect(&r, dh, dv);
  thePort->portBits.bounds = r;
  if (thePort->visRgn) OffsetRgn(thePort->visRgn, dh, dv);
  UpdateEffectiveClip();
  SInt16 data[2] = {h, v};
  RecordOpcode(kOpOrigin, data, 4);
}

void ClipRect(const Rect* r) {
  if (!thePort || !thePort->clipRgn) return;
  RgnHandle clip = thePort->clipRgn;
  // An unchanged rectangle is neither recorded nor recomputed.
  if ((*clip)->rgnSize == kRgnRectSize && std::memcmp(&(*clip)->rgnBBox, r, sizeof(Rect)) == 0) return;
  SetHandleSize(reinterpret_cast<Handle>(clip), kRgnRectSize);
  (*clip)->rgnSize = kRgnRectSize;
  (*clip)->rgnBBox = *r;
  RecordOpcode(kOpClip, *clip, (*clip)->rgnSize);
  UpdateEffectiveClip();
}

void UpdateEffectiveClip() {
  if (!thePort || !thePort->visRgn || !thePort->clipRgn) return;
  if (!effectiveClip) {
    effectiveClip = NewRgn();
    if (!effectiveClip) return;
  }
  const Region* clip = *thePort->clipRgn;
  const Region* vis = *thePort->visRgn;
  // A rectangular clip that encloses the visible region's box cannot cut anything, so a copy
  // replaces the intersection. The wide-open clip from InitPort takes this path.
  if (clip->rgnSize == kRgnRectSize && clip->rgnBBox.top <= vis->rgnBBox.top &&
      clip->rgnBBox.left <= vis->rgnBBox.left && clip->rgnBBox.bottom >= vis->rgnBBox.bottom &&
      clip->rgnBBox.right >= vis->rgnBBox.right)
    CopyRgn(thePort->visRgn, effectiveClip);
  else
    SectRgn(thePort->visRgn, thePort->clipRgn, effectiveClip);
  // Turns local coordinates into buffer ones: with bounds.left at -100, local 0 becomes column
  // 100.
  OffsetRgn(effectiveClip, SInt16(-thePort->portBits.bounds.left), SInt16(-thePort->portBits.bounds.top));
  clipBands.Reset(effectiveClip);
}

SInt16 GuardedAdd(SInt16 x, SInt16 d) {
  SInt16 s = SInt16(UInt16(x) + UInt16(d));
  // Only operands of like sign can overflow, and then x comes back unchanged: 32000 + 1000 wraps
  // to -32536, so the result is 32000.
  if ((x < 0) == (d < 0) && (s < 0) != (x < 0)) return x;
  return s;
}

void GlobalToLocal(Point* pt) {
  if (!thePort) return;
  pt->h = GuardedAdd(pt->h, SInt16(thePort->portBits.bounds.left - thePort->portRect.left));
  pt->v = GuardedAdd(pt->v, SInt16(thePort->portBits.bounds.top - thePort->portRect.top));
}

void LocalToGlobal(Point* pt) {
  if (!thePort) return;
  // Adds the negated offset of GlobalToLocal, so a round trip restores the point unless GuardedAdd
  // refused a sum.
  pt->h = GuardedAdd(pt->h, SInt16(-(thePort->portBits.bounds.left - thePort->portRect.left)));
  pt->v = GuardedAdd(pt->v, SInt16(-(thePort->portBits.bounds.top - thePort->portRect.top)));
}
