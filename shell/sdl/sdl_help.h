// The game's help on a system without WinHelp: the help file's HTML or text version from the
// data directory, opened with the desktop's viewer (xdg-open).
#pragma once

#include <string>

// HELP_QUIT (2) has nothing to close and succeeds. Any other command looks for <stem>.html, then
// <stem>.txt, beside the data files and opens it; false with error 2 (file not found) when there
// is none or no viewer could be started.
bool SdlOpenHelp(const char* file, unsigned command, const char* keyword, long* error);
// The help document for a WinHelp file name in a directory, or empty.
std::string HelpDocumentFor(const std::string& directory, const char* helpFile);
