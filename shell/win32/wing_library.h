// The WinG library, loaded at run time by name, and its six entry points.
#pragma once

#include "shell/win32/win32.h"
#include "wing32/wing_api.h"

struct WinGEntryPoints {
  HMODULE module = nullptr;
  WinGCreateBitmapProc createBitmap = nullptr;
  WinGRecommendDIBFormatProc recommendDIBFormat = nullptr;
  WinGCreateDCProc createDC = nullptr;
  WinGBitBltProc bitBlt = nullptr;
  WinGGetDIBColorTableProc getDIBColorTable = nullptr;
  WinGSetDIBColorTableProc setDIBColorTable = nullptr;
};

// The loaded library (all null before LoadWinG succeeded).
const WinGEntryPoints& TheWinG();

enum class WinGLoadResult { Loaded, LibraryMissing, EntryMissing };

// Loads the library and resolves the entry points in the layer's order; on failure shows the
// matching message in the system-error box and reports which step failed (the caller ends the
// program). library: the name to load (normally "WING32.DLL").
WinGLoadResult TryLoadWinG(const char* library);
// Start-up: TryLoadWinG("WING32.DLL"); any failure ends the program with status 0.
void LoadWinG();
