/*
 * Keeps the layer's 8-bit buffers as WinG bitmaps and passes them through a single WinG memory DC,
 * for drawing as well as for copies to the window. The context must exist before a buffer can be
 * selected or copied. The bitmap the DC started with is remembered, because a buffer has to leave
 * the DC before it can be deleted. The palette is separate state, realised into a window DC on
 * request. Entry points are tested for null before use, so without the library the calls do
 * nothing or report failure.
 */
#include "shell/win32/wing_pixel_buffers.h"

#include <cstring>
#include <vector>

#include "graphics/portable_pixel_buffers.h"
#include "shell/win32/win32_shell_state.h"
#include "shell/win32/wing_library.h"

namespace {

// BITMAPINFO declares room for one colour only; this has the same layout with all 256 behind the
// header, and is passed by casting its address.
struct Info256 {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

// LOGPALETTE likewise declares a single entry; this one carries 256 in the same layout.
struct LogPalette256 {
  WORD version;
  WORD count;
  PALETTEENTRY entries[256];
};

void ToInfo(const PixelBufferFormat& f, Info256* info) {
  BITMAPINFOHEADER& h = info->header;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = f.biWidth;
  h.biHeight = f.biHeight;
  h.biPlanes = f.biPlanes;
  h.biBitCount = f.biBitCount;
  h.biCompression = f.biCompression;
  h.biSizeImage = f.biSizeImage;
  h.biXPelsPerMeter = f.biXPelsPerMeter;
  h.biYPelsPerMeter = f.biYPelsPerMeter;
  h.biClrUsed = f.biClrUsed;
  h.biClrImportant = f.biClrImportant;
  for (int i = 0; i < 256; ++i) {
    // RGBQUAD stores blue first, so the channels are taken by name and not copied as a block.
    info->colors[i] = RGBQUAD{f.colors[i].blue, f.colors[i].green, f.colors[i].red, 0};
  }
}

}  // namespace

WinGPixelBuffers& TheWinGPixelBuffers() {
  static WinGPixelBuffers service;
  return service;
}

bool WinGPixelBuffers::RecommendFormat(PixelBufferFormat* format) {
  if (format == nullptr || TheWinG().recommendDIBFormat == nullptr) return false;
  // The library fills a scratch header, so the caller's record stays untouched when the call
  // fails. The colours in the scratch record are not passed on.
  Info256 info{};
  if (!TheWinG().recommendDIBFormat(reinterpret_cast<BITMAPINFO*>(&info))) return false;
  const BITMAPINFOHEADER& h = info.header;
  format->biSize = sizeof(BITMAPINFOHEADER);
  format->biWidth = h.biWidth;
  format->biHeight = h.biHeight;
  format->biPlanes = h.biPlanes;
  format->biBitCount = h.biBitCount;
  format->biCompression = h.biCompression;
  format->biSizeImage = h.biSizeImage;
  format->biXPelsPerMeter = h.biXPelsPerMeter;
  format->biYPelsPerMeter = h.biYPelsPerMeter;
  format->biClrUsed = h.biClrUsed;
  format->biClrImportant = h.biClrImportant;
  return true;
}

bool WinGPixelBuffers::CreateContext() {
  // A second call keeps the existing DC and whatever is selected in it.
  if (dc_ != nullptr) return true;
  if (TheWinG().createDC == nullptr) return false;
  dc_ = TheWinG().createDC();
  return dc_ != nullptr;
}

PixelBufferHandle WinGPixelBuffers::CreateBuffer(const PixelBufferFormat& format, void** bits) {
  // Cleared before any check, so no refusal leaves an old address with the caller.
  if (bits != nullptr) *bits = nullptr;
  if (TheWinG().createBitmap == nullptr) return nullptr;
  // The layer's buffers are always 8 bits, uncompressed and top-down; a header describing anything
  // else would make the layer address memory that is not laid out as it expects.
  if (format.biBitCount != 8 || format.biCompression != BI_RGB || format.biHeight >= 0 || format.biWidth <= 0 ||
      format.biWidth % 4 != 0) {
    return nullptr;
  }
  // From here the width is also the stride: rows of an 8-bit bitmap are padded to 4 bytes, and a
  // width of 641 would have had rows of 644.
  Info256 info{};
  ToInfo(format, &info);
  void* surface = nullptr;
  HBITMAP bitmap = TheWinG().createBitmap(dc_, reinterpret_cast<const BITMAPINFO*>(&info), &surface);
  if (bitmap == nullptr) return nullptr;
  // The memory belongs to the bitmap and is gone once the buffer is deleted.
  if (bits != nullptr) *bits = surface;
  return bitmap;
}

void WinGPixelBuffers::DeleteBuffer(PixelBufferHandle buffer) {
  if (buffer == nullptr) return;
  // A bitmap still selected in the DC cannot be deleted; the DC's first bitmap goes back first.
  if (buffer == selected_ && dc_ != nullptr && original_ != nullptr) {
    SelectObject(dc_, original_);
    // Forgotten here, or the next copy would try to select the deleted bitmap again.
    selected_ = nullptr;
  }
  DeleteObject(static_cast<HBITMAP>(buffer));
}

// Returns what the DC held before, or null on failure, in which case the recorded selection is
// unchanged.
PixelBufferHandle WinGPixelBuffers::SelectBuffer(PixelBufferHandle buffer) {
  if (dc_ == nullptr || buffer == nullptr) return nullptr;
  HGDIOBJ previous = SelectObject(dc_, static_cast<HBITMAP>(buffer));
  if (previous == nullptr || previous == HGDI_ERROR) return nullptr;
  // Only the first selection finds the DC's own bitmap; later ones find one of the layer's
  // buffers, so the recorded handle is not overwritten.
  if (original_ == nullptr) original_ = previous;
  selected_ = static_cast<HBITMAP>(buffer);
  return previous;
}

void WinGPixelBuffers::SetColorTable(int first, int count, const DibColor* colors) {
  // The range check also bounds the local table: first 250 with count 6 ends exactly at 256 and
  // passes, count 7 is refused.
  if (dc_ == nullptr || colors == nullptr || first < 0 || count <= 0 || first + count > 256) return;
  RGBQUAD table[256];
  for (int i = 0; i < count; ++i) table[i] = RGBQUAD{colors[i].blue, colors[i].green, colors[i].red, 0};
  // WinG changes the table of the bitmap selected in the DC, so the buffer meant has to be
  // selected beforehand.
  if (TheWinG().setDIBColorTable != nullptr) TheWinG().setDIBColorTable(dc_, UINT(first), UINT(count), table);
}

void WinGPixelBuffers::ReadSystemPalette(PaletteEntry entries[256]) {
  // Start from the standard static colours: a display without a palette has no system palette to
  // read, and its static colours are these.
  for (int i = 0; i < 256; ++i) entries[i] = PaletteEntry{0, 0, 0, 0};
  // The first ten static colours go to indexes 0 to 9 and the other ten to 246 to 255.
  for (int i = 0; i < 10; ++i) {
    entries[i] = PortablePixelBuffers::kStaticColors[i];
    entries[246 + i] = PortablePixelBuffers::kStaticColors[10 + i];
  }
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return;
  if ((GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0) {
    // Clear the system palette with an all-black palette, so that only the static colours remain.
    LogPalette256 black{};
    black.version = 0x300;
    black.count = 256;
    // PC_NOCOLLAPSE stops GDI from matching these entries to the black already present; without it
    // they would all share that one slot and clear nothing.
    for (PALETTEENTRY& e : black.entries) e = PALETTEENTRY{0, 0, 0, PC_NOCOLLAPSE};
    if (HPALETTE temporary = CreatePalette(reinterpret_cast<LOGPALETTE*>(&black))) {
      HPALETTE previous = SelectPalette(screen, temporary, FALSE);
      RealizePalette(screen);
      // Taken out of the DC so that it can be deleted.
      SelectPalette(screen, previous, FALSE);
      DeleteObject(temporary);
    }
    PALETTEENTRY system[256];
    // Anything short of a full read keeps the static colours set above.
    if (GetSystemPaletteEntries(screen, 0, 256, system) == 256) {
      for (int i = 0; i < 256; ++i) {
        entries[i] = PaletteEntry{system[i].peRed, system[i].peGreen, system[i].peBlue, 0};
      }
    }
  }
  ReleaseDC(nullptr, screen);
}

void WinGPixelBuffers::InstallPalette(const PaletteEntry entries[256]) {
  LogPalette256 logical{};
  logical.version = 0x300;
  logical.count = 256;
  for (int i = 0; i < 256; ++i) {
    logical.entries[i] = PALETTEENTRY{entries[i].red, entries[i].green, entries[i].blue, entries[i].flags};
  }
  // Created before the old one is dropped, so a failure leaves the current palette in place.
  HPALETTE created = CreatePalette(reinterpret_cast<LOGPALETTE*>(&logical));
  if (created == nullptr) return;
  if (palette_ != nullptr) {
    // The old palette may still be selected in the window's DC; it cannot be deleted there.
    DropPalette();
  }
  palette_ = created;
}

UINT WinGPixelBuffers::RealizeIn(HDC hdc) {
  if (palette_ == nullptr || hdc == nullptr) return 0;
  SelectPalette(hdc, palette_, FALSE);
  // The count is also 0 when the colours were already in place, so 0 does not by itself mean
  // failure.
  const UINT changed = RealizePalette(hdc);
  return changed == GDI_ERROR ? 0 : changed;
}

void WinGPixelBuffers::CopyToWindow(PixelBufferHandle source, int dstX, int dstY, int width, int height, int srcX,
                                    int srcY) {
  // A DC set by SetWindowDC goes before the main window's.
  HDC target = windowDC_ != nullptr ? windowDC_ : TheWin32Shell().windowDC;
  if (dc_ == nullptr || target == nullptr || source == nullptr || TheWinG().bitBlt == nullptr) return;
  if (width <= 0 || height <= 0) return;
  // selected_ is not updated for the copy: the source is only a guest in the DC, and this handle
  // says what to put back.
  HBITMAP held = selected_;
  if (held != source) {
    HGDIOBJ previous = SelectObject(dc_, static_cast<HBITMAP>(source));
    // A copy can come before any SelectBuffer; the DC's first bitmap is then recorded here,
    // because the restoring step needs it.
    if (original_ == nullptr && previous != nullptr && previous != HGDI_ERROR) original_ = previous;
  }
  TheWinG().bitBlt(target, dstX, dstY, width, height, dc_, srcX, srcY);
  // Whatever was selected before is selected again (the DC's first bitmap when there was none).
  if (held != source) SelectObject(dc_, held != nullptr ? static_cast<HGDIOBJ>(held) : original_);
}

void WinGPixelBuffers::DeleteContext(PixelBufferHandle original) {
  if (dc_ == nullptr) return;
  // The caller's handle goes before the recorded one. With neither, no buffer was ever selected
  // and there is nothing to take out.
  HGDIOBJ first = original != nullptr ? static_cast<HGDIOBJ>(original) : original_;
  HGDIOBJ last = first != nullptr ? SelectObject(dc_, first) : nullptr;
  // The bitmap that was selected last is deleted with the context (the others were deleted by
  // their owners).
  if (last != nullptr && last != HGDI_ERROR && last != first) DeleteObject(last);
  DeleteDC(dc_);
  // All three handles belonged to the deleted DC; cleared, they let CreateContext start afresh.
  dc_ = nullptr;
  selected_ = nullptr;
  original_ = nullptr;
  DeleteLayerPalette();
}

// False covers a missing palette, a failed realisation and one that changed nothing.
bool RealizeLayerPalette(HDC hdc) { return TheWinGPixelBuffers().RealizeIn(hdc) != 0; }

void DeleteLayerPalette() { TheWinGPixelBuffers().DropPalette(); }

void WinGPixelBuffers::DropPalette() {
  if (palette_ == nullptr) return;
  HDC window = windowDC_ != nullptr ? windowDC_ : TheWin32Shell().windowDC;
  // The stock palette takes its place in the window's DC, which frees the layer's palette for
  // deletion.
  if (window != nullptr) SelectPalette(window, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(palette_);
  palette_ = nullptr;
}
