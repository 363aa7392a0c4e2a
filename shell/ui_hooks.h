// Calls from the shell into the Window, Menu, Dialog and scrap code and the application. The shell
// does not link the managers, so that it runs (and is tested) without them: a program that has
// them installs their routines here at start (shell/toolbox_connection.h), the application its
// answers; until then each hook takes the failure path named beside it.
#pragma once

#include <cstdint>

#include "graphics/geometry.h"
#include "graphics/quickdraw_types.h"
#include "shell/events.h"

struct ShellUiHooks {
  // Window Manager.
  void* (*frontWindow)() = nullptr;                       // null: no window
  std::intptr_t (*windowRefCon)(void* window) = nullptr;  // null: 0 (never an accessory)
  void* (*windowNeedingUpdate)() = nullptr;               // null: no update events
  // The window definition routine's wHit answer for a global point (low 16 bits used).
  SInt16 (*windowHit)(void* window, Point where) = nullptr;
  void (*selectWindow)(void* window) = nullptr;
  void (*dragWindow)(void* window, Point where) = nullptr;
  bool (*trackGoAway)(void* window, Point where) = nullptr;
  // Grow edge of the front window under a global point (1 left, 2 top, 4 right, 8 bottom), 0 when
  // the front window is hidden, not resizable, being dragged, or no edge lies there.
  int (*growEdgeAt)(Point where) = nullptr;
  // Lowest bottom and rightmost right of all windows' structure boxes.
  void (*windowsExtent)(SInt16* right, SInt16* bottom) = nullptr;
  // Redraws the desktop and all windows after a resize.
  void (*redrawDesktop)() = nullptr;
  // The desktop picture id changed (settings re-read).
  void (*desktopPictureChanged)(SInt16 id) = nullptr;

  // Dialog Manager: the layer's accessory dialogs and the signature screen.
  void (*dialogEvent)(const EventRecord* event, void* window) = nullptr;    // orva_gere_dialogue
  void (*dialogActivate)(const EventRecord* event, bool active) = nullptr;  // orva_activate_dialogue
  void (*dialogUpdate)(void* window) = nullptr;  // BeginUpdate, DrawDialog, EndUpdate in its port
  // The signature screen's dialog calls (orva_ecran_signature). getNewDialog null or failing:
  // the screen is skipped.
  void* (*getNewDialog)(SInt16 id) = nullptr;       // GetNewDialog(id, nil, (WindowPtr)-1)
  GrafPort* (*dialogPort)(void* dialog) = nullptr;  // the dialog as a port
  void (*sizeWindow)(void* dialog, SInt16 width, SInt16 height) = nullptr;
  void (*drawDialog)(void* dialog) = nullptr;
  void (*emptyUpdateRegion)(void* dialog) = nullptr;  // its update region's box to 0, 0, 0, 0
  void (*disposeDialog)(void* dialog) = nullptr;
  // The layer's settings menu (right click on the desktop); null: nothing.
  void (*settingsMenu)() = nullptr;

  // Menu Manager.
  SInt16 (*menuBarBottom)() = nullptr;  // null: 0 (no menu bar)
  void (*flashMenuBar)(SInt16 menuId) = nullptr;
  // Menu shortcut: the title rectangle of the first top-level menu whose title starts with
  // the character (already & 0xDF). False when none.
  bool (*menuTitleRect)(std::uint8_t character, Rect* out) = nullptr;

  // Screen set-up after a resize: InitGrafScreen for (0, 0, h, w) and the Window Manager's screen
  // regions.
  void (*screenSetUp)(const Rect& screen) = nullptr;

  // Private scrap (TEXT only).
  // Returns the scrap's TEXT in a NewPtr block the caller disposes of; null when none.
  char* (*scrapGetText)(std::int32_t* length) = nullptr;
  void (*scrapPutText)(const char* text, std::int32_t length) = nullptr;  // ZeroScrap + PutScrap

  // Application questions: close (ConfirmQuit; null: yes), clipboard take-over on activation and
  // hand-over on deactivation (null: yes).
  bool (*confirmQuit)() = nullptr;
  bool (*takeOverClipboard)() = nullptr;
  bool (*handOverClipboard)() = nullptr;
};

// The installed hooks (all null at start).
ShellUiHooks& TheShellUiHooks();
