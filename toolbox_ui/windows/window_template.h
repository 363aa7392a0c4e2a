// The 'WIND' template as GetNewWindow reads it (big-endian): boundsRect, procID, visible, filler,
// goAwayFlag, filler, refCon, then the title as a length byte and characters. Nothing after the
// title is read (a positioning word, when present, is ignored).
#pragma once

#include "graphics/quickdraw_types.h"

struct WindowTemplate {
  Rect boundsRect;
  SInt16 procID;
  bool visible;
  bool goAwayFlag;
  SInt32 refCon;
  char title[256];  // zero-terminated
};

// False when the data is too short for the fields and the title's length byte. A title whose
// length runs past the data is cut at the data's end.
bool orva_lit_modele_fenetre(const void* data, Size size, WindowTemplate* out);

// The first big-endian word of a window's icon record ('wicn', 'wcic'), or fallback when the
// resource is missing or too short.
SInt16 orva_id_icone_fenetre(ResType type, SInt16 id, SInt16 fallback);
