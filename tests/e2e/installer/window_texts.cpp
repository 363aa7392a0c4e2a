// window-texts.exe: what a user sees of the installer's windows, for the end-to-end script. Prints
// every visible top-level window of the desktop and its visible child controls, one line each:
//   window <title> | <class> | <left> <top> <right> <bottom>
//   item <id> | <class> | <left> <top> <right> <bottom> | <text>
// in screen coordinates (the X root's under Wine without a window manager), texts in the ANSI code
// page. Nothing is sent to the windows but WM_GETTEXT.
//   window-texts.exe --profile SECTION KEY prints a WIN.INI value instead, and
//   window-texts.exe --set-profile SECTION KEY [VALUE] sets (or removes) one.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

void Print(const char* kind, HWND window, int id, bool withText) {
  char text[1024] = "", windowClass[128] = "";
  // WM_GETTEXT, not GetWindowText: another process's edit field keeps its text to itself otherwise.
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                           &copied))
    text[0] = 0;
  GetClassNameA(window, windowClass, sizeof windowClass);
  RECT r;
  GetWindowRect(window, &r);
  for (char* p = text; *p; ++p)
    if (*p == '\r' || *p == '\n') *p = ' ';
  if (withText)
    std::printf("%s %d | %s | %ld %ld %ld %ld | %s\n", kind, id, windowClass, r.left, r.top, r.right, r.bottom, text);
  else
    std::printf("%s %s | %s | %ld %ld %ld %ld\n", kind, text, windowClass, r.left, r.top, r.right, r.bottom);
}

BOOL CALLBACK EachChild(HWND child, LPARAM) {
  if (IsWindowVisible(child)) Print("item", child, GetDlgCtrlID(child), true);
  return TRUE;
}

BOOL CALLBACK EachWindow(HWND window, LPARAM) {
  if (!IsWindowVisible(window)) return TRUE;
  Print("window", window, 0, false);
  EnumChildWindows(window, EachChild, 0);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  // --profile SECTION KEY: the value Windows gives for a WIN.INI key ("(none)" when it is missing),
  // so that the script knows the setting it wrote is the one a program reads.
  // --set-profile SECTION KEY [VALUE]: writes the key (removes it without VALUE) the way a program
  // writes WIN.INI, through Windows' mapping of its sections to the registry.
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--set-profile") == 0)
    return WriteProfileStringA(argv[2], argv[3], argc == 5 ? argv[4] : nullptr) ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "--profile") == 0) {
    char value[256];
    GetProfileStringA(argv[2], argv[3], "(none)", value, sizeof value);
    std::printf("%s\n", value);
    return 0;
  }
  EnumWindows(EachWindow, 0);
  std::fflush(stdout);
  return 0;
}
