// Shared by the Window Manager's files and the definition routines: scratch regions, drawing in
// the Window Manager port, list surgery.
#pragma once

#include "graphics/region.h"
#include "toolbox_ui/windows/window_manager.h"

// A region that lives for one scope (null when memory is short; every user checks).
struct ScratchRgn {
  RgnHandle h = NewRgn();
  ScratchRgn() = default;
  ~ScratchRgn() {
    if (h) DisposeRgn(h);
  }
  ScratchRgn(const ScratchRgn&) = delete;
  ScratchRgn& operator=(const ScratchRgn&) = delete;
  operator RgnHandle() const { return h; }
};

// Draws part of a window's frame (wDraw with param) in the Window Manager port, clipped to clip.
void orva_dessine_cadre(WindowPeek w, std::intptr_t param, RgnHandle clip);
// The same clipped to the window's visible structure.
inline void orva_dessine_cadre_visible(WindowPeek w, std::intptr_t param) { orva_dessine_cadre(w, param, w->visStrucRgn); }

// List surgery without repainting.
void orva_retire_de_la_liste(WindowPeek w);
void orva_insere_en_tete(WindowPeek w);
void orva_insere_derriere(WindowPeek w, WindowPeek behind);  // behind null: at the end

// Saves and restores the current port.
struct PortSaver {
  GrafPtr saved = nullptr;
  PortSaver();
  ~PortSaver();
  PortSaver(const PortSaver&) = delete;
  PortSaver& operator=(const PortSaver&) = delete;
};

// Which definition routine serves a procID; null for an unknown variant.
WindowDefProc orva_routine_de_definition(SInt16 procID);
