/*
 * Converts a printer's dots and millimetres into the record's 72-per-inch points and copies a
 * dialog's choices into its fixed-size fields. StoreDialogChoice ends by calling
 * FillRecordMetrics, so a stored choice and its rectangles stay in step. Names are cut and
 * zero-filled to their fields, which keeps them terminated.
 */
#include "toolbox_ui/printing/print_record.h"

#include <algorithm>
#include <cstring>

namespace {

// The product is taken in 64 bits and the quotient truncated: 2330 dots at 300 per inch give
// 559.2, stored as 559.
SInt16 Points(SInt32 dots, SInt32 perInch) { return SInt16(std::int64_t(dots) * 72 / perInch); }
// A point is 0.3527 mm, so 210 mm give 595 and 297 mm give 842.
SInt16 MillimetresToPoints(SInt32 mm) { return SInt16(std::int64_t(mm) * 10000 / 3527); }

// The name cut to the field, the rest of the field zeros.
void CopyName(char* dst, std::size_t size, const char* src) {
  std::memset(dst, 0, size);
  std::size_t n = src ? std::strlen(src) : 0;
  if (n >= size) n = size - 1;
  std::copy_n(src, n, dst);
}

}  // namespace

void FillRecordMetrics(TPrint* rec, const PrinterMetrics& m) {
  SInt32 x = m.logPixelsX, y = m.logPixelsY;
  // One missing resolution discards both, and it also keeps Points from dividing by zero.
  if (x <= 0 || y <= 0) x = y = 72;
  rec->iPrVersion = m.driverVersion;
  rec->iDev = 0;
  rec->iVRes = SInt16(y);
  rec->iHRes = SInt16(x);
  rec->rPage = Rect{0, 0, Points(m.vertRes, y), Points(m.horzRes, x)};
  const SInt16 paperW = MillimetresToPoints(m.horzSizeMM), paperH = MillimetresToPoints(m.vertSizeMM);
  // Half the margin, negated, since rPage starts at 0, 0: paper 595 wide around a 576-point page
  // gives -(19) / 2 = -9.
  const SInt16 left = SInt16(-(paperW - rec->rPage.right) / 2), top = SInt16(-(paperH - rec->rPage.bottom) / 2);
  rec->rPaper = Rect{top, left, SInt16(top + paperH), SInt16(left + paperW)};
}

void StoreDialogChoice(TPrint* rec, const PrinterDialogChoice& c) {
  rec->dialogFlags = c.flags;
  rec->fromPage = c.pageRange ? c.fromPage : 1;
  rec->toPage = c.pageRange ? c.toPage : 9999;
  rec->minPage = c.minPage;
  rec->maxPage = c.maxPage;
  rec->copies = c.copies;
  // A null name also keeps the old one; names of 32 to 254 characters are cut to 31.
  if (c.deviceName && std::strlen(c.deviceName) < 255) CopyName(rec->deviceName, sizeof rec->deviceName, c.deviceName);
  // Settled before the copy below, whose length it is: at most 511 bytes reach the 512-byte
  // driverExtra.
  rec->driverExtraSize = c.driverExtraSize < 512 ? c.driverExtraSize : 0;
  rec->fields = c.fields;
  rec->orientation = c.orientation;
  rec->paperSize = c.paperSize;
  rec->paperLength = c.paperLength;
  rec->paperWidth = c.paperWidth;
  rec->scale = c.scale;
  rec->defaultSource = c.defaultSource;
  rec->printQuality = c.printQuality;
  rec->color = c.color;
  rec->duplex = c.duplex;
  rec->yResolution = c.yResolution;
  rec->ttOption = c.ttOption;
  std::memset(rec->driverExtra, 0, sizeof rec->driverExtra);
  if (c.driverExtra && rec->driverExtraSize > 0) std::memcpy(rec->driverExtra, c.driverExtra, rec->driverExtraSize);
  CopyName(rec->driverName, sizeof rec->driverName, c.driverName);
  CopyName(rec->portName, sizeof rec->portName, c.portName);
  rec->defaultFlag = c.defaultFlag;
  FillRecordMetrics(rec, c.metrics);
  rec->iFstPage = rec->fromPage;
  rec->iLstPage = rec->toPage;
  rec->iCopies = c.copies;
}
