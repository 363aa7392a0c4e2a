// The built-in window definition routines and the pieces of the document frame that the go-away
// tracking draws directly.
#pragma once

#include "toolbox_ui/windows/frame_drawing.h"
#include "toolbox_ui/windows/window_record.h"

SInt32 orva_wdef_document(SInt16 varCode, WindowPtr window, SInt16 message, std::intptr_t param);
SInt32 orva_wdef_dialogue(SInt16 varCode, WindowPtr window, SInt16 message, std::intptr_t param);
SInt32 orva_wdef_arrondie(SInt16 varCode, WindowPtr window, SInt16 message, std::intptr_t param);

// One caption button of w drawn pressed or normal, clipped to the visible structure.
void orva_dessine_bouton_legende(WindowPeek w, CaptionButton button, bool pressed);
// The window is in its standard (zoomed) state.
bool orva_fenetre_zoomee(WindowPeek w);
// The icon of a minimized window with its label (Window Manager port, clipped by the caller).
void orva_dessine_icone(WindowPeek w);
