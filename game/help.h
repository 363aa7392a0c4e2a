// The game's help: WinHelp's file on Windows (its HTML page where no WinHelp viewer works), the
// installed HTML pages elsewhere, all through the host's help entry.
#pragma once

// The help file of the chosen language ("tolka.hlp" or "tolka_gb.hlp").
const char* HelpFileName();
// Opens the help at its "Tolka" keyword; a failure shows the help error with the system's code.
void OpenHelp();
// Closes the help window the program opened.
void CloseHelp();
