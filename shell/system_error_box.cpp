/*
 * Shows system errors in the host's message box; while one is open, the guard makes further calls
 * return at once.
 */
#include "shell/system_error_box.h"

#include "memory_resources/system_error.h"
#include "platform/host.h"
#include "shell/shell_state.h"
#include "shell/sound.h"

std::int16_t gShellAlertGuard = 0;

void orva_boite_erreur_systeme(const char* text) {
  if (gShellAlertGuard != 0) return;
  gShellAlertGuard = 1;
  if (gSoundVolume != 0 && TOLKA_HOST_HAS(beep)) theHost->beep(HostBeep::Stop);
  // Null text becomes an empty message.
  if (TOLKA_HOST_HAS(messageBox)) theHost->messageBox(text != nullptr ? text : "", kSystemErrorTitle);
  gShellAlertGuard = 0;
}

void orva_installe_boite_erreur() { SetSystemErrorHandler(orva_boite_erreur_systeme); }
