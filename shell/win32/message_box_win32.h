// The system-error box: a modal box with one OK button and the stop icon. Text and title are code
// page 1252 (the layer's accented French messages), shown right whatever the system's code page.
#pragma once

void Win32MessageBox(const char* text, const char* title);
