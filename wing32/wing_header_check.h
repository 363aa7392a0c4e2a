// Which bitmap headers WinGCreateBitmap accepts: WinG bitmaps are 8 bits per pixel, uncompressed,
// one plane, with a non-empty size (negative height for top-down).
#pragma once

#include <windows.h>

inline bool WinGHeaderAcceptable(const BITMAPINFO* header) {
  if (header == nullptr) return false;
  const BITMAPINFOHEADER& h = header->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return false;
  if (h.biPlanes != 1 || h.biBitCount != 8 || h.biCompression != BI_RGB) return false;
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == LONG(0x80000000)) return false;
  if (h.biClrUsed > 256) return false;
  return true;
}
