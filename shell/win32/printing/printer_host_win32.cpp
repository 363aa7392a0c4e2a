/*
 * Implements the printer interface with PrintDlgA and a GDI printer context. The default-printer
 * query and both dialogs share RunDialog, which fills the dialog structure from the record and
 * stores an accepted answer back. A document runs in a fixed order: OpenDocument, then StartPage,
 * drawing through Device and EndPage for each page, then CloseDocument. PageSetup needs the open
 * document's context. A non-null dc_ marks an open document, and device_ exists only during a
 * page.
 */
#include "shell/win32/printing/printer_host_win32.h"

#include <cstring>
#include <memory>
#include <string>

#include "graphics/drawing_bracket.h"
#include "shell/layer_settings.h"
#include "shell/win32/gdi_page_device.h"
#include "shell/win32/printing/print_dialog_records.h"
#include "shell/win32/win32_shell_state.h"

namespace {

std::string Field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

// Takes the handles as they stand after the call, since the dialog may have replaced or created
// them.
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

// Writes *error only together with kError, so a cancel leaves the caller's value alone.
PrinterDialogOutcome RunDialog(TPrint* rec, DWORD flags, bool fromRecord, UInt32* error) {
  PRINTDLGA pd{};
  pd.lStructSize = kPrintDlgSize;
  pd.hwndOwner = TheWin32Shell().mainWindow;
  pd.Flags = flags;
  // Page and copy numbers of 0 or less become 1, so a zeroed record opens the dialog with pages 1
  // to 1 and one copy.
  pd.nFromPage = WORD(rec->fromPage > 0 ? rec->fromPage : 1);
  pd.nToPage = WORD(rec->toPage > 0 ? rec->toPage : 1);
  pd.nMinPage = 0;
  pd.nMaxPage = 9999;
  pd.nCopies = WORD(rec->iCopies > 0 ? rec->iCopies : 1);
  if (pd.nToPage > 9999) pd.nToPage = 9999;
  // Without a device name both handles stay null, and the dialog starts from the system's default
  // printer.
  if (fromRecord && rec->deviceName[0]) {
    pd.hDevMode = DevModeFromRecord(*rec);
    pd.hDevNames = DevNamesFromRecord(*rec);
  }
  const BOOL ok = PrintDlgA(&pd);
  // CommDlgExtendedError gives 0 when the user merely cancelled, so a false return without a code
  // keeps this value.
  PrinterDialogOutcome outcome = PrinterDialogOutcome::kCancel;
  if (ok) {
    outcome = StoreDialog(rec, pd) ? PrinterDialogOutcome::kOk : PrinterDialogOutcome::kError;
    // The dialog itself succeeded here and has no error code to offer, so 9999 is reported.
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
    // Works on a copy, so a failed query leaves the caller's record unchanged.
    TPrint fresh = *rec;
    fresh.fromPage = 1;
    fresh.toPage = 1;
    fresh.iCopies = 1;
    // PD_RETURNDEFAULT shows no dialog and demands null device handles, hence fromRecord is false.
    const PrinterDialogOutcome o = RunDialog(&fresh, PD_RETURNDEFAULT | PD_RETURNIC, false, &error);
    if (o == PrinterDialogOutcome::kOk) {
      *rec = fresh;
      return 0;
    }
    return error ? error : kPrinterFailedWithoutCode;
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
    dc_ =
        CreateDCA(driver.empty() ? nullptr : driver.c_str(), device.c_str(), port.empty() ? nullptr : port.c_str(), dm);
    GlobalUnlock(mode);
    GlobalFree(mode);
    if (!dc_) return false;
    DOCINFOA doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = documentName;
    // A job identifier is positive. On failure the context goes and dc_ is null again; otherwise
    // the next OpenDocument would be refused.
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
    // If either resolution is unusable both become 72, which makes one dot a point.
    if (s.hRes <= 0 || s.vRes <= 0) s.hRes = s.vRes = 72;
    s.textResolution = PrinterTextResolution(orva_lit_mode_fonte_systeme(), s.hRes, s.vRes);
    return s;
  }
  bool StartPage() override {
    // The :: picks the GDI function; without it the name would mean this method.
    if (!dc_ || ::StartPage(dc_) <= 0) return false;
    // Nothing of a page reaches the window while it is converted.
    SetBlitEnabled(0);
    device_ = std::make_unique<GdiPageDevice>(dc_);
    return true;
  }
  PageDevice& Device() override { return *device_; }
  bool EndPage() override {
    // The page device is finished and destroyed while the GDI page is still open; ::EndPage comes
    // last.
    if (device_) device_->Finish();
    device_.reset();
    // Runs even when no page was open, so the window can draw again after a failed page.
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
