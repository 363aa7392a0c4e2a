// The real system-error box installed behind orva_erreur_systeme: no nested boxes, a stop beep
// when the volume is not 0, the host's message box titled "Erreur systeme W-ORVA".
#pragma once

constexpr const char* kSystemErrorTitle = "Erreur systeme W-ORVA";

void orva_boite_erreur_systeme(const char* text);
// Installs orva_boite_erreur_systeme as the system-error handler.
void orva_installe_boite_erreur();
