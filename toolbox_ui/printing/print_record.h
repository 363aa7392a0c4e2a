// The print record: the Toolbox's TPrint with the host printer's choice (device mode, device and
// driver names, the last print dialog's values) kept inside it, 1180 bytes in Toolbox field order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/quickdraw_types.h"

#pragma pack(push, 2)
struct TPrint {
  SInt16 iPrVersion;  // printer driver version
  SInt16 iDev;        // 0
  SInt16 iVRes;       // vertical dots per inch
  SInt16 iHRes;       // horizontal dots per inch
  Rect rPage;         // printable area in points, top-left 0, 0
  Rect rPaper;        // paper in points, placed so that rPage is centred in it
  UInt8 toolboxFields1[38];
  SInt16 iFstPage;
  SInt16 iLstPage;
  SInt16 iCopies;
  UInt8 toolboxFields2[14];
  char deviceName[32];
  // The device mode's fields.
  UInt16 driverExtraSize;  // < 512
  UInt32 fields;
  SInt16 orientation, paperSize, paperLength, paperWidth, scale, defaultSource, printQuality, color, duplex,
      yResolution, ttOption;
  UInt8 driverExtra[512];
  char driverName[255];
  char portName[255];
  SInt16 defaultFlag;  // the device names' default word
  UInt32 dialogFlags;  // of the last print dialog
  SInt16 fromPage, toPage, minPage, maxPage, copies;
};
#pragma pack(pop)
static_assert(sizeof(TPrint) == 1180);
static_assert(offsetof(TPrint, iFstPage) == 62);
static_assert(offsetof(TPrint, deviceName) == 82);
static_assert(offsetof(TPrint, driverExtra) == 142);
static_assert(offsetof(TPrint, defaultFlag) == 1164);

using TPPrint = TPrint*;
using THPrint = TPrint**;

// What a host's printer reports about itself (GDI device capabilities or the portable printer's
// fixed ones), from which the record's resolution and rectangles are computed.
struct PrinterMetrics {
  SInt16 driverVersion = 0;
  SInt32 logPixelsX = 0, logPixelsY = 0;  // dots per inch
  SInt32 horzRes = 0, vertRes = 0;        // printable area in dots
  SInt32 horzSizeMM = 0, vertSizeMM = 0;  // paper in millimetres
};

// iPrVersion, iVRes, iHRes, rPage and rPaper from the printer's metrics (a resolution of 0 is
// taken as 72).
void FillRecordMetrics(TPrint* rec, const PrinterMetrics& m);

// The choices a print or print-setup dialog returns, as a host reads them from its dialog.
struct PrinterDialogChoice {
  UInt32 flags = 0;
  bool pageRange = false;  // a page range was selected; otherwise 1..9999
  SInt16 fromPage = 1, toPage = 1, minPage = 0, maxPage = 9999, copies = 1;
  const char* deviceName = "";
  UInt16 driverExtraSize = 0;
  UInt32 fields = 0;
  SInt16 orientation = 0, paperSize = 0, paperLength = 0, paperWidth = 0, scale = 0, defaultSource = 0,
         printQuality = 0, color = 0, duplex = 0, yResolution = 0, ttOption = 0;
  const UInt8* driverExtra = nullptr;
  const char* driverName = "";
  const char* portName = "";
  SInt16 defaultFlag = 0;
  PrinterMetrics metrics;
};

// The dialog's choices into the record: flags, pages (1..9999 without a range), the device name
// (refused, leaving the old one, when 255 characters or longer), device-mode fields (a driver-extra
// size of 512 or more stored as 0), driver-extra bytes, names, the default flag, the metrics, and
// iFstPage, iLstPage and iCopies from the dialog's pages and copies.
void StoreDialogChoice(TPrint* rec, const PrinterDialogChoice& choice);
