// The game's help on a system without WinHelp: the help file's HTML or text version from the
// data directory, opened with the desktop's viewer (xdg-open).
#pragma once

#include <cstddef>
#include <string>

// HELP_QUIT (2) has nothing to close and succeeds. Any other command looks for <stem>.html, then
// <stem>.txt, beside the data files and opens it; false with error 2 (file not found) when there
// is none, and with kHostHelpNoViewer when it is there but no viewer could show it.
bool SdlOpenHelp(const char* file, unsigned command, const char* keyword, long* error);
// The document SdlOpenHelp opens, its path in code page 1252.
bool SdlHelpDocument(const char* file, char* path, std::size_t size);
// The same with the data directory and the viewer program given (tests use their own).
bool OpenHelpDocument(const std::string& directory, const char* file, const char* viewer, long* error);
// The help document for a WinHelp file name in a directory, or empty.
std::string HelpDocumentFor(const std::string& directory, const char* helpFile);
