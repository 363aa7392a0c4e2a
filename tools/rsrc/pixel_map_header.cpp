/*
 * Appends the pixel-map fields in stored order; only the row width and the bounds vary between
 * calls.
 */
#include "tools/rsrc/pixel_map_header.h"

#include "tools/rsrc/writer_context.h"

void AppendIndexedPixMapFields(ByteWriter& out, int rowBytes, int width, int height) {
  // The top bit tells a PixMap from a BitMap: 32 bytes a row become 0x8020.
  out.U16(0x8000u | unsigned(rowBytes));
  AppendRect(out, TemplateRect{0, 0, std::int16_t(height), std::int16_t(width)});
  out.U16(0);          // pmVersion
  out.U16(0);          // packType
  out.U32(0);          // packSize
  // Resolutions are 16.16 fixed point: 72 is 0x00480000.
  out.U32(72u << 16);  // hRes
  out.U32(72u << 16);  // vRes
  out.U16(0);          // pixelType
  out.U16(8);          // pixelSize
  out.U16(1);          // cmpCount
  out.U16(8);          // cmpSize
  out.U32(0);          // planeBytes
  out.U32(0);          // pmTable
  out.U32(0);          // pmReserved
}
