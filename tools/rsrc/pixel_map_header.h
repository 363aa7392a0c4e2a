// The fields of an 8-bit PixMap from rowBytes to pmReserved, as a 'cicn' stores its iconPMap (after
// baseAddr) and a PICT its pixel-map opcodes (before the colour table).
#pragma once

#include "tools/rsrc/byte_writer.h"

// rowBytes with the pixel-map flag, bounds (0, 0, height, width), version 0, unpacked, 72 dpi,
// chunky indexed pixels of 8 bits, one component, no planes, table or reserved data.
void AppendIndexedPixMapFields(ByteWriter& out, int rowBytes, int width, int height);
