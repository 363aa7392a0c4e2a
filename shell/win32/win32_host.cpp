/*
 * Fills the host's function table with Win32 routines and installs it, together with the
 * pixel-buffer and font services, for the rest of the program. The keyboard helpers and one-line
 * lambdas live here; the longer routines come from the neighbouring modules. The installers
 * receive addresses of function-local statics, which stay valid until the process ends. Nothing
 * here calls WinG, whose entry points the buffer service looks up at each use, so installing may
 * come before the library is loaded, but drawing may not.
 */
#include "shell/win32/win32_host.h"

#include "shell/win32/win32.h"

#include <mmsystem.h>  // after windows.h, whose types it uses

#include "graphics/font_service.h"
#include "graphics/pixel_buffer_service.h"
#include "shell/win32/clipboard_win32.h"
#include "shell/win32/cursors_win32.h"
#include "shell/win32/file_dialogs_win32.h"
#include "shell/win32/files_win32.h"
#include "shell/win32/gdi_text.h"
#include "shell/win32/help_win32.h"
#include "shell/win32/main_window_win32.h"
#include "shell/win32/message_box_win32.h"
#include "shell/win32/multimedia_timer.h"
#include "shell/win32/profile_win32.h"
#include "shell/win32/sound_win32.h"
#include "shell/win32/user_folder_win32.h"
#include "shell/win32/wing_pixel_buffers.h"

namespace {

// The high bit of GetKeyState means the key is down; the low bit is only the toggle state and is
// masked off. Control with Alt gives 1 + 4 = 5. The state follows the messages this thread has
// taken from its queue, not the keys at this very instant.
unsigned ModifierKeys() {
  unsigned keys = 0;
  if (GetKeyState(VK_CONTROL) & 0x8000) keys |= 1;
  if (GetKeyState(VK_SHIFT) & 0x8000) keys |= 2;
  if (GetKeyState(VK_MENU) & 0x8000) keys |= 4;
  return keys;
}

void KeyboardState(std::uint8_t state[256]) {
  // Zeroed first, so that every key reads as up if the system call fails.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  for (int i = 0; i < 256; ++i) state[i] = keys[i];
}

HostInterface MakeHost() {
  // Value-initialised, so an entry that is not assigned below is null and not garbage.
  HostInterface h{};
  h.pumpOneMessage = Win32PumpOneMessage;
  h.createMainWindow = Win32CreateMainWindow;
  h.destroyMainWindow = Win32DestroyMainWindow;
  h.mainWindowFrame = Win32MainWindowFrame;
  h.desktopRect = Win32DesktopRect;
  h.modifierKeys = ModifierKeys;
  h.keyboardState = KeyboardState;
  // The count wraps to 0 after about 49.7 days. Intervals stay right when taken by unsigned
  // subtraction: from 0xFFFFFFF0 to 0x10 is 32 ms.
  h.tickMilliseconds = [] { return std::uint32_t(GetTickCount()); };
  h.doubleClickMilliseconds = [] { return std::uint32_t(GetDoubleClickTime()); };
  h.caretBlinkMilliseconds = [] { return std::uint32_t(GetCaretBlinkTime()); };
  h.startPeriodicTimer = Win32StartPeriodicTimer;
  h.stopPeriodicTimer = Win32StopPeriodicTimer;
  h.messageBox = Win32MessageBox;
  // Only Stop is told apart; the other kinds share one sound request.
  h.beep = [](HostBeep kind) { Win32Beep(kind == HostBeep::Stop); };
  h.playWaveSync = Win32PlayWaveSync;
  h.clipboardGetText = Win32ClipboardGetText;
  h.clipboardFree = Win32ClipboardFree;
  h.clipboardSetText = Win32ClipboardSetText;
  h.cursorSize = Win32CursorSize;
  h.standardCursor = Win32StandardCursor;
  h.createCursor = Win32CreateCursor;
  h.destroyCursor = Win32DestroyCursor;
  h.setCursor = Win32SetCursor;
  h.profileGetString = Win32ProfileGetString;
  h.profileGetInt = Win32ProfileGetInt;
  h.profileWriteString = Win32ProfileWriteString;
  h.systemProfileGetInt = Win32SystemProfileGetInt;
  h.configDirectory = Win32WindowsDirectory;
  h.programPath = Win32ProgramPath;
  h.dataDirectory = nullptr;
  h.userFolder = Win32UserFolder;
  h.crawlRoot = [] { return "c:\\"; };
  h.listDirectory = Win32ListDirectory;
  h.logicalDriveCount = Win32LogicalDriveCount;
  h.driveAnswers = Win32DriveAnswers;
  h.pathSeparator = '\\';
  h.openHelp = Win32OpenHelp;
  h.openFileDialog = Win32OpenFileDialog;
  h.saveFileDialog = Win32SaveFileDialog;
  h.driveLabel = Win32DriveLabel;
  h.waitForMessage = Win32WaitForMessage;
  h.wakeWait = Win32WakeWait;
  h.sleepMilliseconds = [](std::uint32_t ms) { Sleep(DWORD(ms)); };
  return h;
}

}  // namespace

const HostInterface& TheWin32Host() {
  // Built at the first call; later calls return the same object.
  static const HostInterface host = MakeHost();
  return host;
}

void InstallWin32Host() {
  // The waits sleep to the next tick instead of spinning; at the default 15.6 ms resolution a
  // one-tick wait would take two.
  timeBeginPeriod(1);
  InstallHost(&TheWin32Host());
  SetPixelBufferService(&TheWinGPixelBuffers());
  static const FontService fonts{Win32FontFamilies, Win32FontMetrics, Win32TextExtent, Win32DrawText};
  SetFontService(&fonts);
}
