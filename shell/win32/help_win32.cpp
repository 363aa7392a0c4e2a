#include "shell/win32/help_win32.h"

#include "shell/win32/win32.h"

#include <shellapi.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "shell/win32/files_win32.h"
#include "shell/win32/win32_shell_state.h"

namespace {

constexpr unsigned kHelpContents = 3;
constexpr unsigned kHelpQuit = 2;
constexpr unsigned kHelpKey = 0x101;

using WinHelpProc = BOOL(WINAPI*)(HWND, LPCSTR, UINT, ULONG_PTR);

// WinHelp is looked up at run time: current Windows no longer ships it everywhere.
WinHelpProc FindWinHelp() {
  HMODULE user = GetModuleHandleA("USER32.DLL");
  if (user == nullptr) return nullptr;
  return reinterpret_cast<WinHelpProc>(reinterpret_cast<void*>(GetProcAddress(user, "WinHelpA")));
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The viewer's description from its version resource, "" when it has none.
std::string FileDescription(const std::string& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data())) return {};
  struct Translation {
    WORD language, codePage;
  };
  Translation* translations = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) ||
      length < sizeof(Translation))
    return {};
  char key[64];
  wsprintfA(key, "\\StringFileInfo\\%04x%04x\\FileDescription", translations[0].language, translations[0].codePage);
  char* text = nullptr;
  if (!VerQueryValueA(data.data(), key, reinterpret_cast<void**>(&text), &length) || text == nullptr) return {};
  return std::string(text, strnlen(text, length));
}

bool OpenWithWinHelp(const std::string& path, unsigned command, const char* keyword, long* error) {
  const WinHelpProc winHelp = FindWinHelp();
  if (winHelp == nullptr) {
    *error = long(ERROR_PROC_NOT_FOUND);
    return false;
  }
  SetLastError(0);
  if (winHelp(TheWin32Shell().mainWindow, path.c_str(), command, reinterpret_cast<ULONG_PTR>(keyword))) return true;
  *error = long(GetLastError());
  return false;
}

// The page in the user's browser: "tolka_gb.hlp" is shown as tolka_gb.html.
bool OpenHtmlPage(const char* file, long* error) {
  std::string stem = file;
  const std::size_t slash = stem.find_last_of("\\/:");
  if (slash != std::string::npos) stem.erase(0, slash + 1);
  const std::size_t dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  for (char& c : stem) c = char(std::tolower(static_cast<unsigned char>(c)));
  const std::string page = Win32BesideProgram(stem + ".html");
  if (page.empty() || !FileExists(page)) {
    *error = long(ERROR_FILE_NOT_FOUND);
    return false;
  }
  const HINSTANCE result =
      ShellExecuteA(TheWin32Shell().mainWindow, "open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecute's result is an error code up to 32, a success above.
  const INT_PTR code = reinterpret_cast<INT_PTR>(result);
  if (code > 32) return true;
  *error = long(code == 0 ? ERROR_OUTOFMEMORY : code);
  return false;
}

}  // namespace

std::string Win32BesideProgram(const std::string& name) {
  char path[MAX_PATH];
  if (Win32ProgramPath(path, sizeof path) == 0) return {};
  std::string directory = path;
  const std::size_t slash = directory.find_last_of("\\/");
  directory.resize(slash == std::string::npos ? 0 : slash + 1);
  return directory + name;
}

bool Win32WinHelpViewerWorks() {
  char windows[MAX_PATH];
  const UINT n = GetWindowsDirectoryA(windows, sizeof windows);
  if (n == 0 || n >= sizeof windows) return false;
  std::string viewer = windows;
  if (viewer.back() != '\\') viewer += '\\';
  viewer += "winhlp32.exe";
  if (!FileExists(viewer)) return false;
  // Windows 10 and later keep a "Windows Winhlp32 Stub" under the viewer's name.
  std::string description = FileDescription(viewer);
  for (char& c : description) c = char(std::tolower(static_cast<unsigned char>(c)));
  return description.find("stub") == std::string::npos;
}

bool Win32OpenHelp(const char* file, unsigned command, const char* keyword, long* error) {
  long ignored = 0;
  if (error == nullptr) error = &ignored;
  *error = 0;
  if (file == nullptr) {
    *error = long(ERROR_INVALID_PARAMETER);
    return false;
  }
  // The help file beside the program, wherever the current folder is.
  std::string path = Win32BesideProgram(file);
  if (path.empty() || !FileExists(path)) path = file;

  if (command == kHelpQuit) {
    // Only WinHelp's window can be closed; a browser's page stays for the user.
    if (FindWinHelp() != nullptr && Win32WinHelpViewerWorks()) OpenWithWinHelp(path, command, keyword, error);
    *error = 0;
    return true;
  }
  // A keyword is looked up once the file shows its contents topic: viewers that do not look up
  // keywords (Wine's) stay there, the others go on to the keyword's topic.
  if (FileExists(path) && Win32WinHelpViewerWorks() &&
      (command != kHelpKey || OpenWithWinHelp(path, kHelpContents, nullptr, error)) &&
      OpenWithWinHelp(path, command, keyword, error))
    return true;
  const long winHelpError = FileExists(path) ? *error : long(ERROR_FILE_NOT_FOUND);
  if (OpenHtmlPage(file, error)) return true;
  // Neither: the WinHelp file's error tells the most when the page is missing as well.
  if (*error == long(ERROR_FILE_NOT_FOUND) && winHelpError != 0) *error = winHelpError;
  return false;
}
