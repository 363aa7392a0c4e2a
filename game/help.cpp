#include "game/help.h"

#include "game/game_flow.h"
#include "game/messages.h"
#include "shell/host.h"

namespace {
constexpr unsigned kHelpKey = 0x101;
constexpr unsigned kHelpQuit = 2;
}  // namespace

const char* HelpFileName() { return english ? "tolka_gb.hlp" : "tolka.hlp"; }

void OpenHelp() {
  long error = 0;
  if (TOLKA_HOST_HAS(openHelp) && theHost->openHelp(HelpFileName(), kHelpKey, "Tolka", &error)) return;
  if (english)
    AlertMessage("Can't found 'tolka_gb.hlp'(error %ld)", error);
  else
    AlertMessage("Impossible de trouver le fichier d'aide (erreur %ld)", error);
}

void CloseHelp() {
  long error = 0;
  if (TOLKA_HOST_HAS(openHelp)) theHost->openHelp(HelpFileName(), kHelpQuit, nullptr, &error);
}
