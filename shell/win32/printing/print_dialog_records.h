// The print record as the common print dialog takes it and gives it back: a device-mode block
// (124 bytes and the driver's extra bytes) and a device-names block (driver, device and port names
// behind their offsets, and the default word), and the dialog's answer into the record.
#pragma once

#include "shell/win32/win32.h"
#include "toolbox_ui/printing/print_record.h"

#include <commdlg.h>

constexpr DWORD kDevModeSize = 124;  // the device mode without the colour-management fields
constexpr DWORD kPrintDlgSize = 66;  // PRINTDLGA as the 32-bit structure has it

// Global memory blocks (GHND) the caller frees; null when memory is short.
HGLOBAL DevModeFromRecord(const TPrint& rec);
HGLOBAL DevNamesFromRecord(const TPrint& rec);
// The dialog's flags, pages, copies, device mode and names, and the capabilities of its
// information context, into the record; false when the dialog gave no device mode or names.
bool StoreDialog(TPrint* rec, const PRINTDLGA& pd);
