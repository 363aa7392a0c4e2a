/*
 * Carries out the Toolbox printing calls on whichever PrinterHost is installed, with one print
 * error shared by them all. The dialogs work on a copy of the caller's record and write it back
 * when the host succeeds. A document runs PrOpenDoc, then PrOpenPage and PrClosePage for each
 * page, then PrCloseDoc. Drawing between the two page calls goes into a picture, and PrClosePage
 * is where the host's page is started, filled and ended.
 */
#include "toolbox_ui/printing/printing_manager.h"

#include <cstdio>
#include <cstring>

#include "graphics/grafport.h"
#include "graphics/region.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/printing/printer_host.h"

namespace {

// Stays set until PrOpen or PrSetError changes it; a call that succeeds does not clear it.
SInt16 printError = 0;
// Not owned: nothing here deletes it, and SetPrinterHost hands the old one back so that the caller
// can restore it.
PrinterHost* printerHost = nullptr;

void ShowCode(const char* format, UInt32 code) {
  char text[160];
  std::snprintf(text, sizeof text, format, static_cast<unsigned long>(code));
  orva_erreur_systeme(text);
}

// A host's error code as the print error (codes wider than 16 bits keep their low bits, never 0).
void SetHostError(UInt32 code) {
  // 0x100A stays as it is; 0x10000 has no low bits and becomes kPrLayerError, so a failure cannot
  // read as success.
  SInt16 e = SInt16(code & 0xFFFF);
  if (e == 0) e = kPrLayerError;
  printError = e;
}

// Checked before a record is read through its handle: a block smaller than TPrint would be read
// past its end.
bool Usable(THPrint h) { return h && *h && GetHandleSize(reinterpret_cast<Handle>(h)) >= Size(sizeof(TPrint)); }

}  // namespace

PrinterHost* SetPrinterHost(PrinterHost* host) {
  PrinterHost* old = printerHost;
  printerHost = host;
  return old;
}
PrinterHost* ThePrinterHost() { return printerHost; }

void PrOpen() { printError = 0; }
void PrClose() {}
SInt16 PrError() { return printError; }
void PrSetError(SInt16 error) { printError = error; }

void PrintDefault(THPrint hPrint) {
  if (!Usable(hPrint)) return;
  if (!printerHost) {
    printError = kPrLayerError;
    return;
  }
  // The host fills a copy, so a failure halfway leaves the caller's record whole.
  TPrint rec = **hPrint;
  const UInt32 code = printerHost->DefaultPrinter(&rec);
  if (code == 0)
    **hPrint = rec;
  else if (code != kPrinterFailedWithoutCode)
    SetHostError(code);  // a failure without a code leaves the error
}

Boolean PrStlDialog(THPrint hPrint) {
  if (!Usable(hPrint) || !printerHost) {
    printError = kPrLayerError;
    return false;
  }
  TPrint rec = **hPrint;
  UInt32 code = 0;
  PrinterDialogOutcome outcome = printerHost->StyleDialog(&rec, &code);
  if (outcome == PrinterDialogOutcome::kError) {
    // The stored printer may be gone: start again from the default one.
    rec = **hPrint;
    // The default printer is stored at once, so it stays in the record even if the second dialog
    // is cancelled or fails.
    if (printerHost->DefaultPrinter(&rec) == 0) **hPrint = rec;
    rec = **hPrint;
    // Cleared so that the second attempt cannot report the first one's code.
    code = 0;
    outcome = printerHost->StyleDialog(&rec, &code);
    if (outcome == PrinterDialogOutcome::kError) {
      SetHostError(code);
      ShowCode(kPrStyleErrorFormat, code);
      return false;
    }
  }
  if (outcome == PrinterDialogOutcome::kOk) **hPrint = rec;
  return true;  // cancelling keeps the record as it was
}

Boolean PrJobDialog(THPrint hPrint) {
  if (!Usable(hPrint) || !printerHost) {
    printError = kPrLayerError;
    return false;
  }
  TPrint rec = **hPrint;
  UInt32 code = 0;
  const PrinterDialogOutcome outcome = printerHost->JobDialog(&rec, &code);
  if (outcome == PrinterDialogOutcome::kOk) {
    **hPrint = rec;
    return true;
  }
  // No second try with the default printer here, unlike PrStlDialog; the message asks the user to
  // redo the page setup.
  if (outcome == PrinterDialogOutcome::kError) {
    SetHostError(code);
    ShowCode(kPrJobErrorFormat, code);
  }
  return false;
}

void PrJobMerge(THPrint hPrintSrc, THPrint hPrintDst) {
  if (!Usable(hPrintSrc) || !Usable(hPrintDst)) return;
  (*hPrintDst)->iFstPage = (*hPrintSrc)->iFstPage;
  (*hPrintDst)->iLstPage = (*hPrintSrc)->iLstPage;
  (*hPrintDst)->iCopies = (*hPrintSrc)->iCopies;
}

// False tells the caller that the record was not changed.
Boolean PrValidate(THPrint) { return false; }

TPPrPort PrOpenDoc(THPrint hPrint, TPPrPort pPrPort, Ptr) {
  if (!Usable(hPrint) || !printerHost) {
    printError = kPrLayerError;
    return nullptr;
  }
  TPPrPort port = pPrPort;
  bool allocated = false;
  if (!port) {
    port = reinterpret_cast<TPPrPort>(NewPtr(Size(sizeof(TPrPort))));
    if (!port) {
      printError = kPrLayerError;
      return nullptr;
    }
    allocated = true;
  }
  // Clears a caller's own port too, so allocated has to be set after it.
  std::memset(static_cast<void*>(port), 0, sizeof(TPrPort));
  port->allocated = allocated;
  // The document keeps its own record: later changes to the caller's do not move its page range or
  // page area.
  Handle copy = NewHandle(Size(sizeof(TPrint)));
  if (!copy) {
    if (allocated) DisposPtr(reinterpret_cast<Ptr>(port));
    printError = kPrLayerError;
    return nullptr;
  }
  std::memcpy(*copy, *hPrint, sizeof(TPrint));
  // Opened before OpenPort, so a refusal has only the two memory blocks to give back.
  if (!printerHost->OpenDocument(**hPrint, kPrDocumentName)) {
    DisposHandle(copy);
    if (allocated) DisposPtr(reinterpret_cast<Ptr>(port));
    printError = kPrLayerError;
    return nullptr;
  }
  port->printerContext = printerHost;
  port->record = reinterpret_cast<THPrint>(copy);
  OpenPort(&port->gPort);
  port->pageNumber = 0;
  SetPort(&port->gPort);
  return port;
}

void PrOpenPage(TPPrPort pPrPort, const Rect* pPageFrame) {
  // record is null again after PrCloseDoc, which makes a late call on a caller-owned port do
  // nothing.
  if (!pPrPort || !pPrPort->record) return;
  GrafPtr port = &pPrPort->gPort;
  if (pPrPort->page) {
    // A page opened again before it was closed starts over: what was recorded is dropped.
    SetPort(port);
    ClosePicture();
    KillPicture(pPrPort->page);
    pPrPort->page = nullptr;
  }
  // InitPort resets the port's fields, so the device, bounds and clip must be set after it, on
  // every page.
  InitPort(port);
  port->device = 1;  // a printing port
  const Rect page = (*pPrPort->record)->rPage;
  port->portBits.bounds = page;
  port->portRect = page;
  // The page goes to paper only: nothing of it shows on the screen.
  if (port->visRgn) SetEmptyRgn(port->visRgn);
  UpdateEffectiveClip();
  pPrPort->page = OpenPicture(pPageFrame ? pPageFrame : &page);
}

void PrClosePage(TPPrPort pPrPort) {
  if (!pPrPort || !pPrPort->record) return;
  // ClosePicture ends the picture of the current port, so the printing port is made current for it
  // and the caller's port put back.
  GrafPtr caller = thePort;
  if (caller != &pPrPort->gPort) SetPort(&pPrPort->gPort);
  if (pPrPort->page) ClosePicture();
  if (caller && caller != &pPrPort->gPort) SetPort(caller);
  // Counted before the range test and for skipped pages too, so numbers start at 1 and match the
  // pages drawn: with a range of 2 to 3, page 1 is counted and dropped.
  pPrPort->pageNumber += 1;
  const TPrint& rec = **pPrPort->record;
  auto* host = static_cast<PrinterHost*>(pPrPort->printerContext);
  if (pPrPort->page && host && pPrPort->pageNumber >= rec.iFstPage && pPrPort->pageNumber <= rec.iLstPage) {
    // A page that did not start is not ended, but the document stays open and later pages are
    // still tried.
    if (!host->StartPage()) {
      printError = kPrLayerError;
    } else {
      PrintPicturePage(pPrPort->page, host->PageSetup(), host->Device());
      if (!host->EndPage()) printError = kPrLayerError;
    }
  }
  if (pPrPort->page) KillPicture(pPrPort->page);
  pPrPort->page = nullptr;
}

void PrCloseDoc(TPPrPort pPrPort) {
  if (!pPrPort) return;
  if (pPrPort->page) {
    // A page left open is ended without being printed.
    GrafPtr caller = thePort;
    SetPort(&pPrPort->gPort);
    ClosePicture();
    KillPicture(pPrPort->page);
    pPrPort->page = nullptr;
    if (caller && caller != &pPrPort->gPort) SetPort(caller);
  }
  ClosePort(&pPrPort->gPort);
  auto* host = static_cast<PrinterHost*>(pPrPort->printerContext);
  // Replaces an error left by an earlier page.
  if (host && !host->CloseDocument()) printError = kPrCloseDocError;
  // Cleared for a port the caller owns, which outlives this call.
  pPrPort->printerContext = nullptr;
  if (pPrPort->record) DisposHandle(reinterpret_cast<Handle>(pPrPort->record));
  pPrPort->record = nullptr;
  // Last, because the fields above are read from this block; the caller's pointer is dead after
  // it.
  if (pPrPort->allocated) DisposPtr(reinterpret_cast<Ptr>(pPrPort));
}

// Nothing is left to send: the pages already went to the host in PrClosePage.
void PrPicFile(THPrint, TPPrPort, Ptr, Ptr, void*) {}
