// What the Printing Manager needs from the host's printing: the default printer, the two dialogs
// and one document at a time on a page device. The Windows host implements it with the common
// print dialogs and GDI; the portable host with the layer's dialogs and PDF.
#pragma once

#include "graphics/print/page_device.h"
#include "graphics/print/picture_page.h"
#include "toolbox_ui/printing/print_record.h"

enum class PrinterDialogOutcome { kOk, kCancel, kError };

constexpr UInt32 kPrinterFailedWithoutCode = 0xFFFFFFFFu;

class PrinterHost {
 public:
  virtual ~PrinterHost() = default;
  // The default printer into rec; 0 on success, else the host's error code, or
  // kPrinterFailedWithoutCode when it failed without one.
  virtual UInt32 DefaultPrinter(TPrint* rec) = 0;
  // The page-setup and print dialogs, started from rec. On kOk rec holds the choices; on kError
  // *error is the host's code. rec is a copy: the manager keeps its record unless the outcome is kOk.
  virtual PrinterDialogOutcome StyleDialog(TPrint* rec, UInt32* error) = 0;
  virtual PrinterDialogOutcome JobDialog(TPrint* rec, UInt32* error) = 0;
  // A document on the printer that rec names; false when it cannot be had.
  virtual bool OpenDocument(const TPrint& rec, const char* documentName) = 0;
  // The page area and resolutions the converter is to use on this document.
  virtual PicturePageSetup PageSetup() = 0;
  virtual bool StartPage() = 0;
  virtual PageDevice& Device() = 0;
  virtual bool EndPage() = 0;
  // Ends the document (false when that fails) and lets the printer go.
  virtual bool CloseDocument() = 0;
};

// The host's printing, installed by the host at start-up (null: printing reports the layer error).
PrinterHost* SetPrinterHost(PrinterHost* host);
PrinterHost* ThePrinterHost();
