// Character sets met by the text code: the Macintosh character set of the toolbox side, code page
// 1252 of Windows fonts, and Unicode for font files.
#pragma once

#include "graphics/quickdraw_types.h"

extern const UInt16 macRomanToUnicode[128];  // codes 0x80..0xFF
extern const UInt16 cp1252ToUnicode[128];    // codes 0x80..0xFF (undefined codes map to themselves)
extern const UInt8 macRomanToCp1252[256];    // '?' where code page 1252 has no such character

inline UInt16 MacRomanCharToUnicode(UInt8 c) { return c < 0x80 ? c : macRomanToUnicode[c - 0x80]; }
inline UInt16 Cp1252CharToUnicode(UInt8 c) { return c < 0x80 ? c : cp1252ToUnicode[c - 0x80]; }
