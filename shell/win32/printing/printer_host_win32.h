// The Printing Manager's printer on Windows: the default printer and the two dialogs through the
// common print dialog (PrintDlgA), the record's device mode and names handed to it and taken back,
// and one document at a time on a printer device context drawn through the GDI page device.
#pragma once

#include "toolbox_ui/printing/printer_host.h"

// Installs the Windows printer as the Printing Manager's host.
void InstallWin32PrinterHost();
PrinterHost& TheWin32PrinterHost();
