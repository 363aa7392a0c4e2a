// tolka-rsrc render-print FILE PICT ID -o OUT.pdf [--paper a4|letter] [--fonts FONTS.RSR]: prints
// one picture through the portable printing path as one PDF page, its frame mapped onto the
// page's printable area.
#pragma once

int RenderPrintCommand(int argc, char** argv);
