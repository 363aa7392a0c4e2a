/*
 * Translates between the print record and the two global memory blocks the common print dialog
 * works with. The two builders fill a device-mode and a device-names block from a record.
 * StoreDialog goes the other way: it locks both blocks, gathers their values and the device
 * context's capabilities into one PrinterDialogChoice, and hands that to StoreDialogChoice, which
 * fills the record.
 */
#include "shell/win32/printing/print_dialog_records.h"

#include <cstring>
#include <string>

// Stops the build where PRINTDLGA has another size, as in a 64-bit build, because the constant is
// passed to the dialog as lStructSize.
static_assert(sizeof(PRINTDLGA) == kPrintDlgSize);

namespace {

// Reads a fixed-size field that may fill its array without a NUL; strnlen stops at the array's
// end.
std::string Field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

HGLOBAL DevModeFromRecord(const TPrint& rec) {
  // Too many driver bytes are dropped whole, not cut short: 511 is kept, 512 becomes 0.
  const DWORD extra = rec.driverExtraSize < 512 ? rec.driverExtraSize : 0;
  // GHND zeroes the block, so the device-mode fields not set below stay 0.
  HGLOBAL h = GlobalAlloc(GHND, kDevModeSize + extra);
  if (!h) return nullptr;
  auto* dm = static_cast<DEVMODEA*>(GlobalLock(h));
  std::memcpy(dm->dmDeviceName, rec.deviceName, sizeof rec.deviceName);
  // Ends the name even when the copied field holds no NUL.
  dm->dmDeviceName[sizeof dm->dmDeviceName - 1] = 0;
  dm->dmSpecVersion = 0x0320;
  dm->dmSize = WORD(kDevModeSize);
  dm->dmDriverExtra = WORD(extra);
  dm->dmFields = rec.fields;
  dm->dmOrientation = rec.orientation;
  dm->dmPaperSize = rec.paperSize;
  dm->dmPaperLength = rec.paperLength;
  dm->dmPaperWidth = rec.paperWidth;
  dm->dmScale = rec.scale;
  dm->dmCopies = rec.iCopies;
  dm->dmDefaultSource = rec.defaultSource;
  dm->dmPrintQuality = rec.printQuality;
  dm->dmColor = rec.color;
  dm->dmDuplex = rec.duplex;
  dm->dmYResolution = rec.yResolution;
  dm->dmTTOption = rec.ttOption;
  if (extra) std::memcpy(reinterpret_cast<BYTE*>(dm) + kDevModeSize, rec.driverExtra, extra);
  GlobalUnlock(h);
  return h;
}

HGLOBAL DevNamesFromRecord(const TPrint& rec) {
  const std::string driver = Field(rec.driverName, sizeof rec.driverName);
  const std::string device = Field(rec.deviceName, sizeof rec.deviceName);
  const std::string port = Field(rec.portName, sizeof rec.portName);
  // The 8 bytes are the four WORDs at the head, and each + 1 is a NUL. Three one-letter names
  // would need 8 + 2 + 2 + 2 = 14 bytes.
  const std::size_t size = 8 + driver.size() + 1 + device.size() + 1 + port.size() + 1;
  HGLOBAL h = GlobalAlloc(GHND, size);
  if (!h) return nullptr;
  auto* dn = static_cast<DEVNAMES*>(GlobalLock(h));
  char* base = reinterpret_cast<char*>(dn);
  dn->wDriverOffset = 8;
  dn->wDeviceOffset = WORD(8 + driver.size() + 1);
  dn->wOutputOffset = WORD(dn->wDeviceOffset + device.size() + 1);
  dn->wDefault = WORD(rec.defaultFlag);
  std::memcpy(base + dn->wDriverOffset, driver.c_str(), driver.size() + 1);
  std::memcpy(base + dn->wDeviceOffset, device.c_str(), device.size() + 1);
  std::memcpy(base + dn->wOutputOffset, port.c_str(), port.size() + 1);
  GlobalUnlock(h);
  return h;
}

// Needs both blocks; if either is missing or cannot be locked, the record stays untouched and the
// one that was locked is still unlocked.
bool StoreDialog(TPrint* rec, const PRINTDLGA& pd) {
  auto* dm = pd.hDevMode ? static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode)) : nullptr;
  auto* dn = pd.hDevNames ? static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames)) : nullptr;
  const bool ok = dm && dn;
  if (ok) {
    const SIZE_T dnSize = GlobalSize(pd.hDevNames);
    const char* base = reinterpret_cast<const char*>(dn);
    const auto name = [&](WORD offset) -> std::string {
      // An offset at or past the block's end gives an empty name, and the search for the NUL stops
      // at that end.
      if (offset >= dnSize) return {};
      return std::string(base + offset, strnlen(base + offset, dnSize - offset));
    };
    const std::string driver = name(dn->wDriverOffset), port = name(dn->wOutputOffset);
    const std::string device(reinterpret_cast<const char*>(dm->dmDeviceName),
                             strnlen(reinterpret_cast<const char*>(dm->dmDeviceName), 32));
    PrinterDialogChoice c;
    c.flags = pd.Flags;
    c.pageRange = (pd.Flags & PD_PAGENUMS) != 0;
    c.fromPage = SInt16(pd.nFromPage);
    c.toPage = SInt16(pd.nToPage);
    c.minPage = SInt16(pd.nMinPage);
    c.maxPage = SInt16(pd.nMaxPage);
    c.copies = SInt16(pd.nCopies);
    c.deviceName = device.c_str();
    // Only what the block holds of the driver's bytes is read.
    const SIZE_T dmSize = GlobalSize(pd.hDevMode);
    UInt16 extra = dm->dmDriverExtra;
    // With dmSize 124 and 4 extra bytes, a block of 126 bytes fails the test (128 > 126), and the
    // driver bytes count as none.
    if (SIZE_T(dm->dmSize) + extra > dmSize) extra = 0;
    c.driverExtraSize = extra;
    c.fields = dm->dmFields;
    c.orientation = dm->dmOrientation;
    c.paperSize = dm->dmPaperSize;
    c.paperLength = dm->dmPaperLength;
    c.paperWidth = dm->dmPaperWidth;
    c.scale = dm->dmScale;
    c.defaultSource = dm->dmDefaultSource;
    c.printQuality = dm->dmPrintQuality;
    c.color = dm->dmColor;
    c.duplex = dm->dmDuplex;
    c.yResolution = dm->dmYResolution;
    c.ttOption = dm->dmTTOption;
    // Starts after the block's own dmSize, which a driver may make larger than the 124 bytes
    // DevModeFromRecord writes.
    c.driverExtra = reinterpret_cast<const UInt8*>(dm) + dm->dmSize;
    c.driverName = driver.c_str();
    c.portName = port.c_str();
    c.defaultFlag = SInt16(dn->wDefault);
    if (pd.hDC) {
      c.metrics.driverVersion = SInt16(GetDeviceCaps(pd.hDC, DRIVERVERSION));
      c.metrics.logPixelsX = GetDeviceCaps(pd.hDC, LOGPIXELSX);
      c.metrics.logPixelsY = GetDeviceCaps(pd.hDC, LOGPIXELSY);
      c.metrics.horzRes = GetDeviceCaps(pd.hDC, HORZRES);
      c.metrics.vertRes = GetDeviceCaps(pd.hDC, VERTRES);
      c.metrics.horzSizeMM = GetDeviceCaps(pd.hDC, HORZSIZE);
      c.metrics.vertSizeMM = GetDeviceCaps(pd.hDC, VERTSIZE);
    }
    // Has to come before the unlocks and inside this scope: driverExtra points into the locked
    // device mode, and the three names point into local strings.
    StoreDialogChoice(rec, c);
  }
  if (dm) GlobalUnlock(pd.hDevMode);
  if (dn) GlobalUnlock(pd.hDevNames);
  return ok;
}
