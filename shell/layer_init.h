// InitGraf: where the layer comes up (the game's first toolbox call).
#pragma once

#include "graphics/quickdraw_types.h"

void InitGraf(GrafPtr* port);

// Pieces of the bring-up that belong to subsystems not linked below the shell; each installs its
// routine here before the game calls InitGraf. Null: the step is skipped.
struct LayerInitHooks {
  void (*resetGlyphCache)() = nullptr;      // the bitmap-font glyph image cache (text code)
  void (*createGlobalRegions)() = nullptr;  // the layer's global regions (graphics)
};
LayerInitHooks& TheLayerInitHooks();
