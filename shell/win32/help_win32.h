// The help on Windows: the WinHelp file through the system's viewer where one works, otherwise the
// HTML page of the same name, both beside the program.
#pragma once

#include <string>

// The host's help entry (see platform/host.h): HELP_KEY opens the help, HELP_QUIT closes WinHelp's
// window. Fails, with the system's error code, only when neither the viewer nor the page opens.
bool Win32OpenHelp(const char* file, unsigned command, const char* keyword, long* error);

// Whether the Windows folder holds a WinHelp viewer that shows help files: current Windows keeps
// only a stub there that explains WinHelp is gone.
bool Win32WinHelpViewerWorks();

// A file beside the program ("" when the program's path is unknown).
std::string Win32BesideProgram(const std::string& name);
