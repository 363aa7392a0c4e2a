// Scroll-bar geometry: the two arrows, the thumb and the two page areas of a bar from its
// rectangle and values, and the value a thumb offset gives. Pure: nothing here draws.
#pragma once

#include "graphics/geometry.h"
#include "memory_resources/toolbox_types.h"

constexpr SInt16 kScrollArrowLength = 16;
constexpr SInt16 kScrollThumbLength = 16;

struct ScrollBarGeometry {
  bool horizontal;   // wider than high
  SInt16 length;     // extent along the axis
  Rect firstArrow;   // up or left
  Rect secondArrow;  // down or right
  Rect thumb;
  Rect pageUp;    // between the first arrow and the thumb (may be empty)
  Rect pageDown;  // between the thumb and the second arrow (may be empty)
};

// The thumb's position along the travel: (value - min) * travel / (max - min), limited to
// 0 .. travel - 1; 0 when max equals min.
SInt16 orva_position_curseur(SInt16 value, SInt16 min, SInt16 max, SInt32 travel);
ScrollBarGeometry orva_geometrie_barre(const Rect& bounds, SInt16 value, SInt16 min, SInt16 max);
// The value after moving the thumb by d pixels along the axis (posCntl).
SInt16 orva_valeur_deplacement(const Rect& bounds, SInt16 value, SInt16 min, SInt16 max, SInt16 d);
