// The 'DLOG' and 'ALRT' templates, read field by field from their big-endian resources, and the
// positioning word that places a dialog or an alert on the screen.
#pragma once

#include "graphics/quickdraw_types.h"
#include "memory_resources/toolbox_types.h"

struct DialogTemplate {
  Rect boundsRect;
  SInt16 procID;
  bool visible;
  bool goAwayFlag;
  SInt32 refCon;
  SInt16 itemsID;
  char title[256];
  bool hasPosition;
  UInt16 position;
};

struct AlertTemplate {
  Rect boundsRect;
  SInt16 itemsID;
  UInt16 stages;
  bool hasPosition;
  UInt16 position;
};

// False when the resource is too short for its fixed fields (a title running past the end is cut).
bool orva_lit_dlog(const UInt8* data, Size size, DialogTemplate* out);
bool orva_lit_alrt(const UInt8* data, Size size, AlertTemplate* out);
// Moves r (global) as the positioning word says: centred, at the alert position or at the top-left
// of the screen below the menu bar, or of the front window's content.
void orva_positionne_fenetre(Rect* r, UInt16 position);
// The default item an alert's stages word gives: 2 when its top bit is set, else 1.
inline SInt16 orva_item_par_defaut_alerte(UInt16 stages) { return (stages & 0x8000) ? 2 : 1; }
