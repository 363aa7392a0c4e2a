// Shared by the Window Manager's files and the definition routines: drawing in the Window
// Manager port, list surgery (the scratch-region and port scopes come from graphics).
#pragma once

#include "graphics/port_scope.h"
#include "graphics/region.h"
#include "toolbox_ui/windows/window_manager.h"

// Draws part of a window's frame (wDraw with param) in the Window Manager port, clipped to clip.
void orva_dessine_cadre(WindowPeek w, std::intptr_t param, RgnHandle clip);
// The same clipped to the window's visible structure.
inline void orva_dessine_cadre_visible(WindowPeek w, std::intptr_t param) {
  orva_dessine_cadre(w, param, w->visStrucRgn);
}

// List surgery without repainting.
void orva_retire_de_la_liste(WindowPeek w);
void orva_insere_en_tete(WindowPeek w);
void orva_insere_derriere(WindowPeek w, WindowPeek behind);  // behind null: at the end

// Which definition routine serves a procID; null for an unknown variant.
WindowDefProc orva_routine_de_definition(SInt16 procID);
