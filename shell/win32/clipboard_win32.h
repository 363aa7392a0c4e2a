// Text exchange with the Windows clipboard (CF_TEXT, code page 1252, lines ending in CR LF). The
// character tables and the line-end conversion are the portable clipboard glue's.
#pragma once

#include <cstddef>

// A copy of the clipboard's text (free with Win32ClipboardFree), or null when there is none or the
// clipboard cannot be opened. *length excludes the NUL.
char* Win32ClipboardGetText(std::size_t* length);
void Win32ClipboardFree(char* text);
bool Win32ClipboardSetText(const char* text, std::size_t length);
