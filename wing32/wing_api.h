// The six WinG entry points the layer resolves from WING32.DLL at run time, with the signatures of the
// published WinG interface. Shared by our own WING32.DLL and by the code that loads a WinG library.
#pragma once

#include <windows.h>

using WinGCreateBitmapProc = HBITMAP(WINAPI*)(HDC, const BITMAPINFO*, void**);
using WinGRecommendDIBFormatProc = BOOL(WINAPI*)(BITMAPINFO*);
using WinGCreateDCProc = HDC(WINAPI*)();
using WinGBitBltProc = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int);
using WinGGetDIBColorTableProc = UINT(WINAPI*)(HDC, UINT, UINT, RGBQUAD*);
using WinGSetDIBColorTableProc = UINT(WINAPI*)(HDC, UINT, UINT, const RGBQUAD*);

// Names exactly as exported (undecorated, stdcall).
inline constexpr const char* kWinGLibraryName = "WING32.DLL";
inline constexpr const char* kWinGCreateBitmapName = "WinGCreateBitmap";
inline constexpr const char* kWinGRecommendDIBFormatName = "WinGRecommendDIBFormat";
inline constexpr const char* kWinGCreateDCName = "WinGCreateDC";
inline constexpr const char* kWinGBitBltName = "WinGBitBlt";
inline constexpr const char* kWinGGetDIBColorTableName = "WinGGetDIBColorTable";
inline constexpr const char* kWinGSetDIBColorTableName = "WinGSetDIBColorTable";
