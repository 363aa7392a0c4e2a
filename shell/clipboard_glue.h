// Text exchange between the private scrap (Macintosh characters, CR line ends) and the host's
// clipboard (code page 1252, CR LF line ends), on deactivation and activation of the main window.
#pragma once

#include <string>

// The conversions themselves.
std::string ScrapTextToWindows(const char* text, std::size_t length);  // CR -> CR LF, table
std::string WindowsTextToScrap(const char* text, std::size_t length);  // LF dropped, table

void orva_exporte_presse_papiers();  // scrap -> clipboard
void orva_importe_presse_papiers();  // clipboard -> scrap
