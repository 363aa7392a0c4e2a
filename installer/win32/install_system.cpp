// The installer's dealings with Windows: its version, Win32s, the SYSTEM.INI display driver line, the
// Program Manager group through DDE and the restart.
#include <windows.h>
// After windows.h, which it needs.
#include <ddeml.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "installer/core/ini_line.h"
#include "installer/core/installer_choices.h"
#include "installer/win32/install.h"

namespace {

// 0 means DDE is not initialised yet; DdeInitializeA requires that value on a first call.
DWORD ddeInstance = 0;
HSZ serviceName = nullptr, topicName = nullptr;
HCONV conversation = nullptr;
// Set once the connection is made. It stays true when Program Manager hangs up, in which case only
// conversation becomes null.
bool connected = false;
bool configChanged = false;

HDDEDATA CALLBACK DdeCallback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR data1, ULONG_PTR data2) {
  // The handle is no longer valid after a disconnect. Clearing it keeps EndConversation from
  // closing it twice and makes ProgManExecute skip its transaction.
  if (type == XTYP_DISCONNECT) conversation = nullptr;
  // An error notification carries its code in the low word of the first data value; the second
  // number shown is the rest of that value.
  if (type == XTYP_ERROR) ErrorBox("Erreur Critique DDE : %d (%d)", int(LOWORD(data1)), int(HIWORD(data1)));
  (void)data2;
  return nullptr;
}

void EndConversation() {
  if (!connected) return;
  DdeFreeStringHandle(ddeInstance, serviceName);
  DdeFreeStringHandle(ddeInstance, topicName);
  if (conversation) DdeDisconnect(conversation);
  conversation = nullptr;
  connected = false;
}

// Connects on the first call and reuses the conversation afterwards. False means DDE could not be
// started or Program Manager not reached; true does not say that the command was accepted.
bool ProgManExecute(const char* format, ...) {
  if (!connected) {
    if (!ddeInstance) {
      const UINT result = DdeInitializeA(&ddeInstance, DdeCallback, APPCMD_CLIENTONLY, 0);
      if (result != DMLERR_NO_ERROR) {
        ddeInstance = 0;
        ErrorBox("Impossible d'initialiser la DDE : Erreur %d", int(result));
        return false;
      }
    }
    serviceName = DdeCreateStringHandleA(ddeInstance, "ProgMan", CP_WINANSI);
    topicName = DdeCreateStringHandleA(ddeInstance, "ProgMan", CP_WINANSI);
    conversation = DdeConnect(ddeInstance, serviceName, topicName, nullptr);
    if (!conversation) {
      DdeFreeStringHandle(ddeInstance, serviceName);
      DdeFreeStringHandle(ddeInstance, topicName);
      ErrorBox("Connexion avec Progman Impossible ");
      return false;
    }
    connected = true;
    // Reached only on a successful connection, and connected then stays true until exit, so the
    // handler is registered once.
    std::atexit(EndConversation);
  }
  char command[512];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(command, sizeof command, format, arguments);
  va_end(arguments);
  if (length < 0) return true;
  // The size counts the terminating null. vsnprintf returns the full length even when it cuts the
  // text, so a command of 600 characters is sent as 511 plus the null, 512 bytes.
  const DWORD size = DWORD(length < int(sizeof command) ? length : int(sizeof command) - 1) + 1;
  HDDEDATA data = DdeCreateDataHandle(ddeInstance, reinterpret_cast<LPBYTE>(command), size, 0, nullptr, CF_TEXT, 0);
  // A length of 0xFFFFFFFF tells DdeClientTransaction that the first argument is a data handle and
  // not a plain buffer. The wait is limited to 1000 milliseconds.
  if (data && conversation)
    DdeClientTransaction(reinterpret_cast<LPBYTE>(data), 0xFFFFFFFF, conversation, nullptr, 0, XTYP_EXECUTE, 1000,
                         nullptr);
  return true;
}

}  // namespace

DWORD WindowsVersion() { return VersionValue(GetVersion()); }

// Loading W32SYS.DLL is only a probe, so it is released at once. Versions that need no Windows 3
// setup are answered without it.
bool Win32Available() {
  if (!NeedsWindows3Setup(WindowsVersion())) return true;
  HMODULE w32sys = LoadLibraryA("W32SYS.DLL");
  if (!w32sys) return false;
  FreeLibrary(w32sys);
  return true;
}

bool ConfigureSystem(const char* targetDir) {
  if (NeedsWindows3Setup(WindowsVersion())) {
    char windowsDir[256];
    const UINT length = GetWindowsDirectoryA(windowsDir, 254);
    // When the buffer is too small the function returns the size it needs, so a length below 254
    // shows the path is complete.
    if (length > 0 && length < 254) {
      char systemIni[300];
      std::snprintf(systemIni, sizeof systemIni, "%s\\SYSTEM.INI", windowsDir);
      configChanged = EnsureIniLine(systemIni, "386Enh", "device", "dva.386");
      // Windows keeps a cached copy of the file; this makes it read the new one.
      if (configChanged) WritePrivateProfileStringA(nullptr, nullptr, nullptr, systemIni);
    }
  }

  if (AskYesNo(LoadText(201))) {
    // The group comes first because items are added to the active group. ReplaceItem removes an
    // existing "Tolka" and keeps its place for the next AddItem, so installing again leaves no
    // duplicate.
    if (!ProgManExecute("[CreateGroup(\"%s\")]", "Tolka Shareware")) return false;
    if (!ProgManExecute("[ReplaceItem(\"%s\")]", "Tolka")) return false;
    if (!ProgManExecute("[AddItem(\"%s\\Tolka\",\"%s\")]", targetDir, "Tolka")) return false;
    if (!ProgManExecute("[ShowGroup(\"%s\",%d)]", "Tolka Shareware", 1)) return false;
  }

  // The restart is offered only when SYSTEM.INI was changed above; otherwise configChanged is
  // still false and no question appears.
  if (configChanged && AskYesNo(LoadText(202))) ExitWindowsEx(EWX_REBOOT, 0);
  return true;
}
