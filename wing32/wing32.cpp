// Our WING32.DLL: the WinG calls the layer uses, over GDI DIB sections. WinG itself is gone from
// current Windows; shipping this beside the program makes LoadLibraryA("WING32.DLL") find it first.
// A WinG bitmap is an 8-bit DIB section (top-down when the header's height is negative), a WinG DC is a
// memory DC compatible with the display, and the colour-table calls act on the bitmap selected in it.
#include <windows.h>

#include "wing32/wing_header_check.h"

// Exported under their plain names through wing32.def.
#define WING_EXPORT extern "C"

WING_EXPORT HDC WINAPI WinGCreateDC() { return CreateCompatibleDC(nullptr); }

// WinG recommends the format that blits fastest on the display; for DIB sections that is always
// 8 bits per pixel, uncompressed, top-down (a height of -1 tells the orientation).
WING_EXPORT BOOL WINAPI WinGRecommendDIBFormat(BITMAPINFO* format) {
  if (format == nullptr) return FALSE;
  BITMAPINFOHEADER& h = format->bmiHeader;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = 1;
  h.biHeight = -1;
  h.biPlanes = 1;
  h.biBitCount = 8;
  h.biCompression = BI_RGB;
  h.biSizeImage = 0;
  h.biXPelsPerMeter = 0;
  h.biYPelsPerMeter = 0;
  h.biClrUsed = 0;
  h.biClrImportant = 0;
  return TRUE;
}

// The colour table comes from the header (biClrUsed entries, 256 when 0). WinG only makes 8-bit
// uncompressed bitmaps; any other header is refused rather than handed to GDI.
WING_EXPORT HBITMAP WINAPI WinGCreateBitmap(HDC dc, const BITMAPINFO* header, void** bits) {
  if (bits != nullptr) *bits = nullptr;
  if (!WinGHeaderAcceptable(header)) return nullptr;
  void* surface = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, header, DIB_RGB_COLORS, &surface, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  if (bits != nullptr) *bits = surface;
  return bitmap;
}

WING_EXPORT BOOL WINAPI WinGBitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                                   int sourceY) {
  return BitBlt(destination, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
}

WING_EXPORT UINT WINAPI WinGGetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours) {
  if (colours == nullptr || count == 0) return 0;
  return GetDIBColorTable(dc, start, count, colours);
}

WING_EXPORT UINT WINAPI WinGSetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours) {
  if (colours == nullptr || count == 0) return 0;
  return SetDIBColorTable(dc, start, count, colours);
}
