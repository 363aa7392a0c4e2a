// Process-wide state of the Windows host: the instance, the registered message, the one main window
// with its kept device context, its frame rectangle and scroll bars. User-interface thread only.
#pragma once

#include "shell/win32/win32.h"

#include <cstdint>

struct Win32ShellState {
  HINSTANCE instance = nullptr;
  UINT orvaMessage = 0;  // RegisterWindowMessageA("Orva_Message")
  HWND mainWindow = nullptr;
  HDC windowDC = nullptr;          // GetDC once after creation, kept for the window's life
  RECT frame{};                    // content area in screen coordinates (WM_MOVE, WM_SIZE)
  std::int16_t hScrollHeight = 0;  // SM_CYHSCROLL
  std::int16_t vScrollWidth = 0;   // SM_CXVSCROLL
  std::int16_t visibleWidth = 0;   // client size used for the picture, without scroll bars
  std::int16_t visibleHeight = 0;
  bool resizing = false;  // guards the resize routine against re-entry
  // The main window's title, which is also what the single-instance search looks for. Always
  // kMainWindowTitle in the program; tests running side by side on one desktop use their own.
  const char* windowTitle = "Tolka";
};

Win32ShellState& TheWin32Shell();

constexpr const char* kOrvaMessageName = "Orva_Message";
constexpr const char* kMainWindowClass = "FenMac";
constexpr const char* kMainWindowTitle = "Tolka";
constexpr const char* kMainWindowIcon = "WORVAICO";
constexpr int kMinimumScreenWidth = 640;
constexpr int kMinimumScreenHeight = 450;
