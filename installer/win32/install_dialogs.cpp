// The installer's window and dialogs: the blue "Fenetre" window with its headline, the yes/no
// confirmation, the target path and the modeless status line.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "installer/core/installer_texts.h"
#include "installer/win32/install.h"

namespace {

const char* kWindowTitle = "Installation Tolka";
HWND statusDialog = nullptr;
// Set before the first attempt, so ShowStatus neither retries a status window that failed to open
// nor reopens one the user closed.
bool statusTried = false;
bool cancelRequested = false;  // noted from the status window; the installation does not stop for it

// The dialogs are opened with a parameter of 0, so their procedures take their input from these
// three pointers. They are set just before the dialog opens and point at buffers that need only
// last while it runs.
const char* yesNoText = nullptr;
char* pathInOut = nullptr;
const char* pathPrompt = nullptr;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
      FillRect(dc, &client, blue);
      DeleteObject(blue);
      HFONT font = CreateFontA(64, 0, 0, 0, 800, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
      HGDIOBJ previous = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      char title[128];
      GetWindowTextA(window, title, sizeof title);
      const int length = int(std::strlen(title));
      // The black copy goes first, 4 units right of and below the yellow one (36, 68 against 32,
      // 64), so it shows as a shadow behind the headline.
      SetTextColor(dc, RGB(0, 0, 0));
      TextOutA(dc, client.left + 36, client.top + 68, title, length);
      SetTextColor(dc, RGB(255, 255, 0));
      TextOutA(dc, client.left + 32, client.top + 64, title, length);
      // The font has to leave the device context before it is deleted, because GDI does not delete
      // an object that is still selected.
      SelectObject(dc, previous);
      DeleteObject(font);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Ends with 1 for OK and 0 for IDCANCEL, which Escape also sends, so dismissing the question
// counts as no.
INT_PTR CALLBACK YesNoProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetDlgItemTextA(dialog, INSTALL_ITEM_TEXT, yesNoText);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
    return TRUE;
  }
  return FALSE;
}

// Works directly on the caller's buffer: OK overwrites it, while cancelling leaves the proposed
// path as it was.
INT_PTR CALLBACK PathProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetDlgItemTextA(dialog, INSTALL_ITEM_PATH, pathInOut);
    SetDlgItemTextA(dialog, INSTALL_ITEM_PROMPT, pathPrompt);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    // The limit of 201 includes the terminating null, so at most 200 characters reach the 256-byte
    // buffer.
    GetDlgItemTextA(dialog, INSTALL_ITEM_PATH, pathInOut, 201);
    EndDialog(dialog, 1);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK StatusProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    cancelRequested = true;
    // This dialog is modeless, so it is closed with DestroyWindow and not EndDialog. Clearing the
    // handle afterwards makes later ShowStatus calls skip the text.
    DestroyWindow(dialog);
    statusDialog = nullptr;
    return TRUE;
  }
  return FALSE;
}

}  // namespace

bool CreateInstallWindow() {
  WNDCLASSA windowClass{};
  windowClass.style = 0;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = installInstance;
  windowClass.hIcon = LoadIconA(installInstance, "#100");
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // The + 1 is how Windows takes a system colour in place of a brush. WM_PAINT covers this
  // background with blue.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "Fenetre";
  if (!RegisterClassA(&windowClass)) return false;
  installWindow = CreateWindowA("Fenetre", kWindowTitle, WS_MAXIMIZE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, installInstance, nullptr);
  if (!installWindow) return false;
  ShowWindow(installWindow, SW_SHOWMAXIMIZED);
  UpdateWindow(installWindow);
  return true;
}

bool AskYesNo(const char* text) {
  // The text may live in LoadText's buffer; the dialog keeps its own copy.
  char copy[256];
  std::snprintf(copy, sizeof copy, "%s", text);
  yesNoText = copy;
  const INT_PTR answer =
      DialogBoxParamA(installInstance, french ? INSTALL_DIALOG_CONFIRM_FR : INSTALL_DIALOG_CONFIRM_GB, installWindow,
                      YesNoProcedure, 0);
  // Failing to open the dialog yields 0 or -1, which is therefore taken as no, like a cancel.
  return answer == 1;
}

bool AskTargetPath(const char* prompt, char* path) {
  char promptCopy[256];
  std::snprintf(promptCopy, sizeof promptCopy, "%s", prompt);
  pathPrompt = promptCopy;
  pathInOut = path;
  const INT_PTR answer = DialogBoxParamA(installInstance, french ? INSTALL_DIALOG_PATH_FR : INSTALL_DIALOG_PATH_GB,
                                         installWindow, PathProcedure, 0);
  if (answer != 1) return false;
  const std::size_t length = std::strlen(path);
  // Callers add their own backslash before a file name, so one at the end is dropped: "D:\JEUX\"
  // becomes "D:\JEUX" and "C:\" becomes "C:". An empty path is passed on with true, and MakePath
  // is what refuses it.
  if (length > 0 && path[length - 1] == '\\') path[length - 1] = 0;
  return true;
}

void ShowStatus(const char* format, ...) {
  if (!statusTried) {
    statusTried = true;
    statusDialog = CreateDialogParamA(installInstance, french ? INSTALL_DIALOG_STATUS_FR : INSTALL_DIALOG_STATUS_GB,
                                      installWindow, StatusProcedure, 0);
    if (statusDialog) {
      ShowWindow(statusDialog, SW_SHOW);
      UpdateWindow(statusDialog);
    }
  }
  // A longer message is cut to 255 characters.
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (statusDialog) SetDlgItemTextA(statusDialog, INSTALL_ITEM_TEXT, text);
  MSG message;
  // The copying runs without a message loop, so each call handles at most one waiting message,
  // which is how the status window gets to react between files. IsDialogMessageA goes first so
  // that keys such as Tab and Escape work there; whatever it does not take is dispatched normally.
  if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!statusDialog || !IsDialogMessageA(statusDialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}
