// tolka-rsrc render FILE TYPE ID -o OUT.png [--scale N] [--erase] [--fonts FONTS.RSR]: draws a picture or icon of a
// resource file with the layer's own drawing code and writes the pixels as a PNG with the layer's palette.
#pragma once

int RenderCommand(int argc, char** argv);
