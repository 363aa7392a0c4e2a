// The stored 'CNTL' control template (big-endian): boundsRect (top, left, bottom, right), value,
// visible (byte), filler (byte), max, min, procID (int16 each), refCon (int32), title (length
// byte + characters).
#pragma once

#include "graphics/geometry.h"
#include "memory_resources/toolbox_types.h"

constexpr Size kControlTemplateFixedSize = 23;  // up to and including the title's length byte

struct ControlTemplate {
  Rect boundsRect;
  SInt16 value;
  bool visible;
  SInt16 max;
  SInt16 min;
  SInt16 procID;
  SInt32 refCon;
  char title[256];  // zero-terminated
};

// False when the bytes are too short for the fixed fields or for the title they announce.
bool orva_lit_modele_controle(const void* bytes, Size size, ControlTemplate* out);
