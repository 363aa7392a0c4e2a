// The Window Manager: the window list drawn by the layer into the screen buffer, creation and
// disposal, order and visibility, the mouse operations, and update regions. Regions of windows
// are global; visRgn is local as in QuickDraw.
#pragma once

#include "graphics/quickdraw_types.h"
#include "toolbox_ui/windows/window_record.h"

// ---- Globals ----
extern WindowPeek WindowList;       // front-most first, linked through nextWindow
extern WindowPeek wmActiveWindow;   // the window last passed to SelectWindow
extern GrafPtr WMgrPort;            // covers the screen; frames and the desktop are drawn in it
extern RgnHandle GrayRgn;           // the desktop: screen minus the menu bar
extern RgnHandle wmPaintedDesktop;  // the part of the desktop currently painted
extern SInt16 wmBorderWidth;        // the frame width of document windows (4 when not set)
extern Pattern DragPattern;         // 55 AA ...: the outline of dragged regions
extern Pattern DeskPattern;         // the desktop when there is no desktop picture
extern SInt16 wmDesktopPictureId;   // 'PICT' tiled on the desktop; missing: DeskPattern
// Called on every polling step of DragGrayRgn and GrowWindow when set.
using DragHookProc = void (*)();
extern DragHookProc DragHook;

// Creates the Window Manager port and the screen regions for the current screen (screenBits).
// Safe to call again: the window list is kept.
void InitWindows();
// The screen changed size: the port, GrayRgn and the standard states of zoomable documents
// follow it, and everything is drawn again at the next repaint.
void orva_ecran_change();
// Draws the desktop and every window from scratch (after a resize or a full-screen change).
void orva_redessine_tout();
// Forgets what is on screen for every window, so that the next repaint draws all again.
void orva_oublie_structures_visibles();

// ---- Creation and disposal ----
WindowPtr NewWindow(void* storage, const Rect* boundsRect, const char* title, bool visible, SInt16 procID,
                    WindowPtr behind, bool goAwayFlag, SInt32 refCon);
WindowPtr GetNewWindow(SInt16 windowID, void* storage, WindowPtr behind);
void CloseWindow(WindowPtr w);
void DisposeWindow(WindowPtr w);

// ---- Titles and reference values ----
void SetWTitle(WindowPtr w, const char* title);
void GetWTitle(WindowPtr w, char* title);  // at least 256 bytes
void SetWRefCon(WindowPtr w, SInt32 refCon);
SInt32 GetWRefCon(WindowPtr w);

// ---- Order and visibility ----
WindowPtr FrontWindow();
void SelectWindow(WindowPtr w);
void HiliteWindow(WindowPtr w, bool flag);
void ShowWindow(WindowPtr w);
void HideWindow(WindowPtr w);
void ShowHide(WindowPtr w, bool flag);
void BringToFront(WindowPtr w);
void SendBehind(WindowPtr w, WindowPtr behind);
void DrawGrowIcon(WindowPtr w);
// Repaints the window list: only newly exposed frames, content (erased, added to updateRgn) and desktop.
void orva_repeint_fenetres();
// The Window Manager port's clip = GrayRgn minus the structures of the visible windows in front of w.
void ClipAbove(WindowPeek w);

// ---- Mouse ----
SInt16 FindWindow(Point where, WindowPtr* window);
bool TrackGoAway(WindowPtr w, Point where);
bool TrackBox(WindowPtr w, Point where, SInt16 part);
void ZoomWindow(WindowPtr w, SInt16 part, bool front);
void DragWindow(WindowPtr w, Point startPt, const Rect* boundsRect);
SInt32 DragGrayRgn(RgnHandle rgn, Point startPt, const Rect* limitRect, const Rect* slopRect, SInt16 axis,
                   void (*actionProc)());
void MoveWindow(WindowPtr w, SInt16 hGlobal, SInt16 vGlobal, bool front);
SInt32 GrowWindow(WindowPtr w, Point startPt, const Rect* sizeRect);
void SizeWindow(WindowPtr w, SInt16 width, SInt16 height, bool fUpdate);

// ---- Updates ----
void BeginUpdate(WindowPtr w);
void EndUpdate(WindowPtr w);
void InvalRect(const Rect* r);
void InvalRgn(RgnHandle rgn);
void ValidRect(const Rect* r);
void ValidRgn(RgnHandle rgn);
// The window an update event is due for: from FrontWindow() backwards, the first visible window
// with a non-empty updateRgn; null when none.
WindowPtr orva_fenetre_a_mettre_a_jour();

// Grow edges (1 left, 2 top, 4 right, 8 bottom) of the front window's frame border under a global
// point, 0 when the front window cannot grow or no edge lies there (the shell's cursor shapes).
SInt16 orva_bord_agrandissement(Point where);
// Rightmost right and lowest bottom of all windows' structures (the shell's virtual screen size).
void orva_etendue_fenetres(SInt16* right, SInt16* bottom);

// ---- Layer helpers ----
// The window's definition routine called with (varCode, message, param); 0 when it has none.
SInt32 CallWindowDef(WindowPeek w, SInt16 message, std::intptr_t param);
// The content rectangle in global coordinates (portRect moved by the port's place).
Rect GlobalPortRect(WindowPeek w);
// Moves the port so that its portRect's top-left lies at the global point, and sets its size.
void PlacePort(WindowPeek w, const Rect& globalContent);
// The standard (zoomed) content rectangle for the current screen.
Rect StandardStateRect();
