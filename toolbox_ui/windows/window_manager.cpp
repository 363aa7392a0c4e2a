/*
 * Keeps the window list and the globals that go with it, fits them to the screen, and creates,
 * retitles and closes windows. InitWindows comes first: it makes the port and regions that the
 * screen-change code fills and that closing falls back on. Opening and closing both change the
 * list, call the window's definition routine and end in orva_repeint_fenetres. An emptied
 * visStrucRgn or wmPaintedDesktop marks that part as not yet on screen, which is how a full redraw
 * is requested.
 */
#include "toolbox_ui/windows/window_manager.h"

#include <cstdio>
#include <cstring>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/windows/window_internal.h"

WindowPeek WindowList = nullptr;
WindowPeek wmActiveWindow = nullptr;
GrafPtr WMgrPort = nullptr;
RgnHandle GrayRgn = nullptr;
RgnHandle wmPaintedDesktop = nullptr;
SInt16 wmBorderWidth = 4;
Pattern DragPattern = {{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}};
Pattern DeskPattern = {{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}};
SInt16 wmDesktopPictureId = -9996;
DragHookProc DragHook = nullptr;

namespace {
GrafPort gWMgrPortRecord;
}

void InitWindows() {
  PortScope keep;
  // The null tests let a second call keep the port and regions; only the fitting to the screen
  // runs again.
  if (WMgrPort == nullptr) {
    OpenPort(&gWMgrPortRecord);
    WMgrPort = &gWMgrPortRecord;
  }
  if (GrayRgn == nullptr) GrayRgn = NewRgn();
  if (wmPaintedDesktop == nullptr) wmPaintedDesktop = NewRgn();
  orva_ecran_change();
}

// On a 640 by 480 screen with a 20-pixel menu bar and a border of 4, this gives top 45, left 4,
// bottom 476, right 636.
Rect StandardStateRect() {
  const Rect s = screenBits.bounds;
  const SInt16 b = wmBorderWidth;
  return Rect{SInt16(s.top + MBarHeight + 21 + b), SInt16(s.left + b), SInt16(s.bottom - b), SInt16(s.right - b)};
}

void orva_ecran_change() {
  if (WMgrPort == nullptr || GrayRgn == nullptr) return;
  PortScope keep;
  SetPort(WMgrPort);
  WMgrPort->portBits = screenBits;
  WMgrPort->portRect = screenBits.bounds;
  RectRgn(WMgrPort->visRgn, &screenBits.bounds);
  SetRectRgn(WMgrPort->clipRgn, -32767, -32767, 32767, 32767);
  UpdateEffectiveClip();
  Rect desk = screenBits.bounds;
  desk.top = SInt16(desk.top + MBarHeight);
  RectRgn(GrayRgn, &desk);
  if (wmPaintedDesktop) SetEmptyRgn(wmPaintedDesktop);
  for (WindowPeek w = WindowList; w; w = w->nextWindow) {
    // A new screen buffer (a resize makes one): every window's port draws into it at the same place.
    BitMap& bits = w->port.portBits;
    // The negated bounds origin is the port's global place. A bounds.top of -100 means local row 0
    // lies on screen row 100; on a screen 480 high the rebuilt bounds run from -100 to 380, so the
    // window stays where it was.
    const SInt16 top = SInt16(-bits.bounds.top), left = SInt16(-bits.bounds.left);
    bits.baseAddr = screenBits.baseAddr;
    bits.rowBytes = screenBits.rowBytes;
    bits.bounds = Rect{SInt16(-top), SInt16(-left), SInt16(screenBits.bounds.bottom - top),
                       SInt16(screenBits.bounds.right - left)};
    // Masking the zoom bit lets both forms of a document window match. Only stdState is replaced;
    // userState keeps its rectangle across the screen change.
    const SInt16 variant = SInt16(w->procID & ~kZoomVariantBit);
    if ((variant == documentProc || variant == noGrowDocProc) && (w->spareFlag & kZoomable) && w->dataHandle)
      reinterpret_cast<WStateData*>(*w->dataHandle)->stdState = StandardStateRect();
  }
  orva_oublie_structures_visibles();
}

void orva_oublie_structures_visibles() {
  for (WindowPeek w = WindowList; w; w = w->nextWindow)
    if (w->visStrucRgn) SetEmptyRgn(w->visStrucRgn);
  if (wmPaintedDesktop) SetEmptyRgn(wmPaintedDesktop);
}

void orva_redessine_tout() {
  orva_oublie_structures_visibles();
  orva_repeint_fenetres();
}

SInt32 CallWindowDef(WindowPeek w, SInt16 message, std::intptr_t param) {
  if (w == nullptr || w->windowDefProc == nullptr) return 0;
  return w->windowDefProc(w->procID, AsWindow(w), message, param);
}

// Local coordinates become global by subtracting the bounds origin: with bounds.left at -50, a
// portRect.left of 0 becomes 50.
Rect GlobalPortRect(WindowPeek w) {
  Rect r = w->port.portRect;
  OffsetRect(&r, SInt16(-w->port.portBits.bounds.left), SInt16(-w->port.portBits.bounds.top));
  return r;
}

void PlacePort(WindowPeek w, const Rect& g) {
  PortScope keep;
  SetPort(&w->port);
  // portRect keeps its origin; the port's bitmap bounds place that origin at g's top-left.
  const Rect pr = w->port.portRect;
  PortSize(SInt16(g.right - g.left), SInt16(g.bottom - g.top));
  // The local origin need not be 0. With g.left 100 and pr.left 10, local 0 goes to global 90, so
  // that local 10 falls on 100.
  MovePortTo(SInt16(g.left - pr.left), SInt16(g.top - pr.top));
  // The layer's MovePortTo offsets visRgn by the absolute place; the repaint sets it again.
  SetEmptyRgn(w->port.visRgn);
  // visRgn was changed directly, so the clip derived from it must be worked out again.
  UpdateEffectiveClip();
}

WindowDefProc orva_routine_de_definition(SInt16 procID);

WindowPtr NewWindow(void* storage, const Rect* boundsRect, const char* title, bool visible, SInt16 procID,
                    WindowPtr behind, bool goAwayFlag, SInt32 refCon) {
  // Looked up before anything is allocated, so an unknown type leaves nothing to undo.
  const WindowDefProc def = orva_routine_de_definition(procID);
  if (def == nullptr) {
    char text[80];
    std::snprintf(text, sizeof text, "NEW WINDOW: Type (%d) non impl\xE9ment\xE9", int(procID));
    orva_erreur_systeme(text);
    return nullptr;
  }
  const bool ownStorage = storage == nullptr;
  WindowPeek w = static_cast<WindowPeek>(ownStorage ? static_cast<void*>(NewPtr(sizeof(WindowRecord))) : storage);
  if (w == nullptr) return nullptr;
  // Zeroing gives null handles, cleared flags and an empty title, which the code below relies on
  // when title is null.
  std::memset(static_cast<void*>(w), 0, sizeof(WindowRecord));
  w->strucRgn = NewRgn();
  w->contRgn = NewRgn();
  w->updateRgn = NewRgn();
  w->visStrucRgn = NewRgn();
  // One test covers the four regions. Those that were made are released, and the record is freed
  // only if it was allocated here; a caller's storage stays the caller's.
  if (!w->strucRgn || !w->contRgn || !w->updateRgn || !w->visStrucRgn) {
    for (RgnHandle r : {w->strucRgn, w->contRgn, w->updateRgn, w->visStrucRgn})
      if (r) DisposeRgn(r);
    if (ownStorage) DisposPtr(reinterpret_cast<Ptr>(w));
    return nullptr;
  }
  PortScope keep;
  OpenPort(&w->port);
  SetEmptyRgn(w->port.visRgn);
  TextFont(1);
  if (title) {
    std::strncpy(w->title, title, sizeof w->title - 1);
    w->title[sizeof w->title - 1] = 0;
  }
  // An empty portRect at (0, 0) makes PlacePort put local (0, 0) at the top-left of boundsRect.
  w->port.portRect = Rect{0, 0, 0, 0};
  PlacePort(w, *boundsRect);
  w->windowKind = userKind;
  w->visible = visible ? 1 : 0;
  w->goAwayFlag = goAwayFlag ? 1 : 0;
  w->refCon = refCon;
  w->procID = procID;
  w->windowDefProc = def;
  w->contentColor = SInt16(whiteColor);
  w->fieldColor = SInt16(whiteColor);
  // A window made without a template still gets the layer's own icons rather than resource 0.
  w->smallIconID = -9999;
  w->largeIconID = -9997;
  // A behind of -1 means in front of all others; an empty list has no window to go behind, so it
  // takes the same path.
  if (behind == reinterpret_cast<WindowPtr>(-1) || WindowList == nullptr)
    orva_insere_en_tete(w);
  else
    orva_insere_derriere(w, Peek(behind));
  // By now the port is placed and the window is in the list. wCalcRgns must precede the repaint,
  // which needs the regions for the new place.
  CallWindowDef(w, wNew, 0);
  CallWindowDef(w, wCalcRgns, 0);
  SelectWindow(AsWindow(w));
  if (!w->visible) SetEmptyRgn(w->port.visRgn);
  orva_repeint_fenetres();
  return AsWindow(w);
}

void CloseWindow(WindowPtr window) {
  WindowPeek w = Peek(window);
  if (w == nullptr) return;
  DrawingScope bracket;
  toolbox_events::ForgetPending(w);
  KillControls(window);
  // Unlinking comes before FrontWindow is asked for a successor, so the closing window cannot be
  // chosen again.
  orva_retire_de_la_liste(w);
  CallWindowDef(w, wDispose, 0);
  if (wmActiveWindow == w) {
    // Cleared first, so that SelectWindow does not find the closing window as the active one.
    wmActiveWindow = nullptr;
    SelectWindow(FrontWindow());
  }
  orva_repeint_fenetres();
  // The current port must not stay on a port that is about to be closed.
  if (thePort == &w->port) SetPort(WMgrPort);
  ClosePort(&w->port);
  // The record itself outlives this call, so its handles are nulled rather than left pointing at
  // disposed regions.
  for (RgnHandle* r : {&w->strucRgn, &w->contRgn, &w->updateRgn, &w->visStrucRgn}) {
    if (*r) DisposeRgn(*r);
    *r = nullptr;
  }
}

// Also frees the record, so it suits windows whose storage NewWindow allocated; a window in the
// caller's storage ends with CloseWindow.
void DisposeWindow(WindowPtr w) {
  if (w == nullptr) return;
  CloseWindow(w);
  DisposPtr(reinterpret_cast<Ptr>(w));
}

void SetWTitle(WindowPtr window, const char* title) {
  WindowPeek w = Peek(window);
  if (w == nullptr) return;
  // A null title counts as empty, and a long one is cut to leave room for the final zero.
  std::strncpy(w->title, title ? title : "", sizeof w->title - 1);
  w->title[sizeof w->title - 1] = 0;
  DrawingScope bracket;
  orva_dessine_cadre_visible(w, wDrawFrame);
}

void GetWTitle(WindowPtr window, char* title) {
  if (window && title) std::strcpy(title, Peek(window)->title);
}

void SetWRefCon(WindowPtr w, SInt32 refCon) {
  if (w) Peek(w)->refCon = refCon;
}
SInt32 GetWRefCon(WindowPtr w) { return w ? Peek(w)->refCon : 0; }
