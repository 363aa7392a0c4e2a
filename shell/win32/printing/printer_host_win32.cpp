#include "shell/win32/printing/printer_host_win32.h"

#include <cstring>
#include <memory>
#include <string>

#include "graphics/drawing_bracket.h"
#include "shell/layer_settings.h"
#include "shell/win32/gdi_page_device.h"
#include "shell/win32/win32_shell_state.h"

#include <commdlg.h>

namespace {

constexpr DWORD kDevModeSize = 124;  // the device mode without the colour-management fields
constexpr DWORD kPrintDlgSize = 66;  // PRINTDLGA as the 32-bit structure has it
static_assert(sizeof(PRINTDLGA) == kPrintDlgSize);

// A device mode block of 124 bytes plus the record's driver-extra bytes, from the record.
HGLOBAL DevModeFromRecord(const TPrint& rec) {
  const DWORD extra = rec.driverExtraSize < 512 ? rec.driverExtraSize : 0;
  HGLOBAL h = GlobalAlloc(GHND, kDevModeSize + extra);
  if (!h) return nullptr;
  auto* dm = static_cast<DEVMODEA*>(GlobalLock(h));
  std::memcpy(dm->dmDeviceName, rec.deviceName, sizeof rec.deviceName);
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

std::string Field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

// Driver, device and port names after an 8-byte header of offsets, then the default word.
HGLOBAL DevNamesFromRecord(const TPrint& rec) {
  const std::string driver = Field(rec.driverName, sizeof rec.driverName);
  const std::string device = Field(rec.deviceName, sizeof rec.deviceName);
  const std::string port = Field(rec.portName, sizeof rec.portName);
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

// The dialog's choices into the record; false when the dialog gave no device mode or names.
bool StoreDialog(TPrint* rec, const PRINTDLGA& pd) {
  auto* dm = pd.hDevMode ? static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode)) : nullptr;
  auto* dn = pd.hDevNames ? static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames)) : nullptr;
  const bool ok = dm && dn;
  if (ok) {
    const SIZE_T dnSize = GlobalSize(pd.hDevNames);
    const char* base = reinterpret_cast<const char*>(dn);
    const auto name = [&](WORD offset) -> std::string {
      if (offset >= dnSize) return {};
      return std::string(base + offset, strnlen(base + offset, dnSize - offset));
    };
    const std::string driver = name(dn->wDriverOffset), port = name(dn->wOutputOffset);
    const std::string device(reinterpret_cast<const char*>(dm->dmDeviceName), strnlen(reinterpret_cast<const char*>(dm->dmDeviceName), 32));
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
    StoreDialogChoice(rec, c);
  }
  if (dm) GlobalUnlock(pd.hDevMode);
  if (dn) GlobalUnlock(pd.hDevNames);
  return ok;
}

void Release(PRINTDLGA& pd) {
  if (pd.hDC) DeleteDC(pd.hDC);
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  pd.hDC = nullptr;
  pd.hDevMode = pd.hDevNames = nullptr;
}

// The flags a new dialog takes from the last one: those that choose what it shows.
DWORD SavedFlags(const TPrint& rec) {
  return rec.dialogFlags & (PD_SELECTION | PD_PAGENUMS | PD_NOSELECTION | PD_NOPAGENUMS | PD_COLLATE | PD_PRINTTOFILE);
}

PrinterDialogOutcome RunDialog(TPrint* rec, DWORD flags, bool fromRecord, UInt32* error) {
  PRINTDLGA pd{};
  pd.lStructSize = kPrintDlgSize;
  pd.hwndOwner = TheWin32Shell().mainWindow;
  pd.Flags = flags;
  pd.nFromPage = WORD(rec->fromPage > 0 ? rec->fromPage : 1);
  pd.nToPage = WORD(rec->toPage > 0 ? rec->toPage : 1);
  pd.nMinPage = 0;
  pd.nMaxPage = 9999;
  pd.nCopies = WORD(rec->iCopies > 0 ? rec->iCopies : 1);
  if (pd.nToPage > 9999) pd.nToPage = 9999;
  if (fromRecord && rec->deviceName[0]) {
    pd.hDevMode = DevModeFromRecord(*rec);
    pd.hDevNames = DevNamesFromRecord(*rec);
  }
  const BOOL ok = PrintDlgA(&pd);
  PrinterDialogOutcome outcome = PrinterDialogOutcome::kCancel;
  if (ok) {
    outcome = StoreDialog(rec, pd) ? PrinterDialogOutcome::kOk : PrinterDialogOutcome::kError;
    if (outcome == PrinterDialogOutcome::kError) *error = 9999;
  } else if (const DWORD code = CommDlgExtendedError()) {
    *error = code;
    outcome = PrinterDialogOutcome::kError;
  }
  Release(pd);
  return outcome;
}

class Win32PrinterHost : public PrinterHost {
 public:
  UInt32 DefaultPrinter(TPrint* rec) override {
    UInt32 error = 0;
    TPrint fresh = *rec;
    fresh.fromPage = 1;
    fresh.toPage = 1;
    fresh.iCopies = 1;
    const PrinterDialogOutcome o = RunDialog(&fresh, PD_RETURNDEFAULT | PD_RETURNIC, false, &error);
    if (o == PrinterDialogOutcome::kOk) {
      *rec = fresh;
      return 0;
    }
    return error ? error : 9999;
  }
  PrinterDialogOutcome StyleDialog(TPrint* rec, UInt32* error) override {
    return RunDialog(rec, PD_PRINTSETUP | PD_RETURNIC | SavedFlags(*rec), true, error);
  }
  PrinterDialogOutcome JobDialog(TPrint* rec, UInt32* error) override {
    return RunDialog(rec, PD_RETURNIC | SavedFlags(*rec), true, error);
  }
  bool OpenDocument(const TPrint& rec, const char* documentName) override {
    if (dc_) return false;
    HGLOBAL mode = DevModeFromRecord(rec);
    if (!mode) return false;
    const std::string driver = Field(rec.driverName, sizeof rec.driverName);
    const std::string device = Field(rec.deviceName, sizeof rec.deviceName);
    const std::string port = Field(rec.portName, sizeof rec.portName);
    auto* dm = static_cast<DEVMODEA*>(GlobalLock(mode));
    dc_ = CreateDCA(driver.empty() ? nullptr : driver.c_str(), device.c_str(), port.empty() ? nullptr : port.c_str(), dm);
    GlobalUnlock(mode);
    GlobalFree(mode);
    if (!dc_) return false;
    DOCINFOA doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = documentName;
    if (StartDocA(dc_, &doc) <= 0) {
      DeleteDC(dc_);
      dc_ = nullptr;
      return false;
    }
    return true;
  }
  PicturePageSetup PageSetup() override {
    PicturePageSetup s;
    s.pageWidth = GetDeviceCaps(dc_, HORZRES);
    s.pageHeight = GetDeviceCaps(dc_, VERTRES);
    s.hRes = GetDeviceCaps(dc_, LOGPIXELSX);
    s.vRes = GetDeviceCaps(dc_, LOGPIXELSY);
    if (s.hRes <= 0 || s.vRes <= 0) s.hRes = s.vRes = 72;
    s.textResolution = PrinterTextResolution(orva_lit_mode_fonte_systeme(), s.hRes, s.vRes);
    return s;
  }
  bool StartPage() override {
    if (!dc_ || ::StartPage(dc_) <= 0) return false;
    // Nothing of a page reaches the window while it is converted.
    SetBlitEnabled(0);
    device_ = std::make_unique<GdiPageDevice>(dc_);
    return true;
  }
  PageDevice& Device() override { return *device_; }
  bool EndPage() override {
    if (device_) device_->Finish();
    device_.reset();
    SetBlitEnabled(1);
    return dc_ && ::EndPage(dc_) > 0;
  }
  bool CloseDocument() override {
    if (!dc_) return false;
    const bool ok = EndDoc(dc_) > 0;
    DeleteDC(dc_);
    dc_ = nullptr;
    return ok;
  }

 private:
  HDC dc_ = nullptr;
  std::unique_ptr<GdiPageDevice> device_;
};

Win32PrinterHost host;

}  // namespace

PrinterHost& TheWin32PrinterHost() { return host; }
void InstallWin32PrinterHost() { SetPrinterHost(&host); }
