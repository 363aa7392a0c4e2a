#include "game/help.h"

#include <cstdint>

#include "game/game_flow.h"
#include "game/messages.h"
#include "platform/host.h"
#include "shell/character_tables.h"

namespace {
constexpr unsigned kHelpKey = 0x101;
constexpr unsigned kHelpQuit = 2;
}  // namespace

const char* HelpFileName() { return english ? "tolka_gb.hlp" : "tolka.hlp"; }

void OpenHelp() {
  long error = 0;
  if (TOLKA_HOST_HAS(openHelp) && theHost->openHelp(HelpFileName(), kHelpKey, "Tolka", &error)) return;
  if (error == kHostHelpNoViewer) {
    // The pages are there but nothing could show them: say so, and where they are, so that the
    // player can open them by hand. The path arrives in code page 1252.
    char path[256] = {};
    if (!TOLKA_HOST_HAS(helpDocument) || !theHost->helpDocument(HelpFileName(), path, sizeof path)) path[0] = '\0';
    for (char& c : path) c = char(WindowsToMac(std::uint8_t(c)));
    const char* text = english ? "No web browser was found to show the help."
                               : "Aucun navigateur web n'a \x8Et\x8E trouv\x8E pour afficher l'aide.";
    if (path[0] == '\0')
      AlertMessage("%s", text);
    else if (english)
      AlertMessage("%s The help page is %s", text, path);
    else
      AlertMessage("%s La page d'aide est %s", text, path);
    return;
  }
  if (english)
    AlertMessage("Can't found 'tolka_gb.hlp'(error %ld)", error);
  else
    AlertMessage("Impossible de trouver le fichier d'aide (erreur %ld)", error);
}

void CloseHelp() {
  long error = 0;
  if (TOLKA_HOST_HAS(openHelp)) theHost->openHelp(HelpFileName(), kHelpQuit, nullptr, &error);
}
