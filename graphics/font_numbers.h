// Font numbers of Windows font families and the table of families (fontFamilies), built from the
// platform's font list on first use.
#pragma once

#include <cstddef>

#include "graphics/quickdraw_types.h"

struct FontFamilyEntry {
  SInt16 kind;         // 1 TrueType family of the display, 2 device family of the printer
  SInt16 familyClass;  // pitch-and-family byte >> 4
  UInt8 pitchAndFamily;
  char faceName[32];
  UInt16 fontNumber;
};

extern Handle fontFamilies;  // FontFamilyEntry[], null until first use
extern SInt16 fontFamilyCount;

// Enumerates the families again (first use does it on its own).
void RebuildFontFamilies();
const FontFamilyEntry* FindFontFamily(UInt16 fontNumber);  // null when the table has none

// The family class a font number carries in its own bits.
SInt16 FamilyClassOfNumber(UInt16 fontNumber);
// The number computed from a name and the length of the "Fontes" value text (the algorithm alone).
UInt16 ComputedFontNumber(const char* name, std::size_t valueLength, SInt16 familyClass);

// Reads a key of ZUROR.INI. The shell installs its profile reader; until then the host's
// profile entry is used, and without one the default is copied. Returns the previous reader.
using FontProfileReader = std::size_t (*)(const char* section, const char* key, const char* defaultValue, char* out,
                                          std::size_t size);
FontProfileReader SetFontProfileReader(FontProfileReader reader);
