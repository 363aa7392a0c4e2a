// A message in a plain window of our own, for when the desktop cannot show SDL's message box (no
// helper program, no X core fonts): the text drawn with the host's fonts above an OK button, shown
// until the button, Return, Escape or the window's close box dismisses it.
#pragma once

// text and title in code page 1252 (the layer's). False when no window could be made.
bool SdlShowMessageWindow(const char* text, const char* title);
