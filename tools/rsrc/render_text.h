// tolka-rsrc render-text FILE --font N --size S [--face bold,italic,...] "text" -o OUT.png [--scale N]:
// draws a text with the layer's own text code from the fonts of a resource file (Windows font
// numbers through the FreeType font service) and writes it as a PNG with the layer's palette.
#pragma once

int RenderTextCommand(int argc, char** argv);
