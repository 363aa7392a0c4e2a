// Printing on the portable host: paper A4 or Letter (following the locale at first), portrait or
// landscape, at a fixed 300 dots per inch; pages written to a PDF file chosen with SFPutFile, or
// handed to the default CUPS printer with lp when one is configured. The print record keeps the
// choice: deviceName "PDF" with the file in portName, or the CUPS printer's name with portName "lp".
#pragma once

#include <string>

#include "toolbox_ui/printing/printer_host.h"

constexpr SInt16 kPageSetupDialogID = -9990;
constexpr SInt16 kPrintJobDialogID = -9989;
constexpr const char* kPdfDeviceName = "PDF";
constexpr const char* kLpPortName = "lp";
constexpr const char* kPdfSavePrompt = "Enregistrer l'impression sous :";
constexpr const char* kPdfDefaultFileName = "impress.pdf";  // eight characters at most before the dot
constexpr const char* kPdfWriteFailedFormat =
    "Impossible d'\xE9"
    "crire le fichier PDF %s";
constexpr const char* kLpFailedMessage =
    "L'impression par lp a \xE9"
    "chou\xE9"
    "e";

// Where the default CUPS printer is asked for and jobs are sent; tests replace them.
struct CupsCommands {
  // The default destination's name, empty when none (lpstat -d).
  std::string (*defaultPrinter)() = nullptr;
  // Sends the file to the printer, copies times; true when lp accepted it.
  bool (*print)(const std::string& printer, const std::string& file, int copies) = nullptr;
};

class PdfPrinterHost : public PrinterHost {
 public:
  // textMode: reads the "ModeFonteSysteme" setting (null: 0, bitmap fonts at 300 dots per inch).
  explicit PdfPrinterHost(int (*textMode)() = nullptr, CupsCommands cups = {});
  ~PdfPrinterHost() override;

  UInt32 DefaultPrinter(TPrint* rec) override;
  PrinterDialogOutcome StyleDialog(TPrint* rec, UInt32* error) override;
  PrinterDialogOutcome JobDialog(TPrint* rec, UInt32* error) override;
  bool OpenDocument(const TPrint& rec, const char* documentName) override;
  PicturePageSetup PageSetup() override;
  bool StartPage() override;
  PageDevice& Device() override;
  bool EndPage() override;
  bool CloseDocument() override;

 private:
  struct State;
  State* state_;
};

// The default CUPS commands: lpstat -d and lp -d PRINTER -n COPIES FILE.
CupsCommands SystemCupsCommands();
