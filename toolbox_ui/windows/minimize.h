// Minimizing a window to an icon on the desktop and restoring it.
#pragma once

#include "toolbox_ui/windows/window_record.h"

// Nothing when already minimized or when no icon slot is free above the screen's bottom.
void orva_minimise_fenetre(WindowPtr w);
// Nothing when not minimized; the icon's current place is remembered for the next time.
void orva_restaure_fenetre(WindowPtr w);
// The first free icon slot (top-left) for w; false when none lies above the screen's bottom.
bool orva_cherche_place_icone(WindowPeek w, Point* place);
// Size of the title label under the icon: the title wrapped at 128 pixels in font 3, size 9.
void orva_mesure_etiquette(const char* title, SInt16* width, SInt16* height);
