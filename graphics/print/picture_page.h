// Printing a recorded page: the page picture's opcodes replayed onto a PageDevice at the
// printer's resolution. Each filled shape becomes one solid fill in its pattern's colour, lines
// are drawn with a solid pen, regions are left off the paper, and text goes either through the
// bitmap fonts (each run drawn at the printer text resolution and stretched on as an ink mask)
// or through the host's fonts.
#pragma once

#include <cstdint>

#include "graphics/picture.h"
#include "graphics/print/page_device.h"

// What the printing code knows about the page.
struct PicturePageSetup {
  std::int32_t pageWidth = 0, pageHeight = 0;  // the page area, in device pixels
  std::int32_t hRes = 72, vRes = 72;           // device pixels per inch; 0 in either means 72 for both
  std::int32_t textResolution = 0;             // bitmap-font text resolution; 0: host fonts only
};

// The bitmap-font text resolution from the "ModeFonteSysteme" setting: 0 the larger of the
// device's resolutions, 1 72 dots per inch, anything else none (host fonts only).
std::int32_t PrinterTextResolution(int mode, std::int32_t hRes, std::int32_t vRes);

enum class PageResult {
  kPrinted,      // the whole page went out
  kEmptyFrame,   // picFrame has no width or height: nothing printed
  kUnknownKind,  // messages shown, the rest of the page not printed
  kBadVersion,
  kUnknownOpcode,
  kBadData,
};

// Replays page onto device. The current port, pen, colours and text state are as before on
// return; messages go to the layer's error box (and the failed bitmap write to standard output).
PageResult PrintPicturePage(PicHandle page, const PicturePageSetup& setup, PageDevice& device);

// A page coordinate mapped onto the device: scaled by page / frame, clamped to +-32700.
std::int32_t MapPageCoordinate(std::int32_t x, std::int32_t page, std::int32_t frame);

// The solid colour that prints for a pattern over two palette indexes: each component is
// (n x F + (64 - n) x B) / 64 with n the pattern's set bits.
DeviceColor PatternColor(const Pattern& pat, SInt32 fgIndex, SInt32 bkIndex);

constexpr const char* kCvtBadVersionMessage = "CvtPictureEnGDI : Bad version";
constexpr const char* kCvtUnknownKindMessage = "CvtPictureEnGDI : type de PICT inconnu !";
constexpr const char* kCvtUnknownOpcodeFormat = "CvtPictureEnGDI : Opcode $%04x inconnu";
// Operands that run past the picture's end, or a pixel image that does not hold together.
constexpr const char* kCvtBadDataFormat =
    "CvtPictureEnGDI : donn\xE9"
    "es incoh\xE9rentes (opcode $%04x)";
constexpr const char* kCvtBitmapFailedMessage = "Impossible d'ecrire le bitmap";
