#include "shell/win32/file_dialogs_win32.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "memory_resources/system_error.h"
#include "shell/win32/win32.h"
#include "shell/win32/win32_shell_state.h"

#include <cderr.h>
#include <commdlg.h>

namespace {

constexpr std::size_t kFileBuffer = 512;
constexpr std::size_t kTitleBuffer = 256;

bool Run(const char* title, const char* filter, std::size_t filterLength, char* path, std::size_t size, bool save) {
  char file[kFileBuffer] = {0};
  char fileTitle[kTitleBuffer] = {0};
  // The proposed name (SFPutFile's), when it fits whole.
  if (path && size > 0) {
    const std::size_t proposed = strnlen(path, size);
    if (proposed < size && proposed < kFileBuffer) std::memcpy(file, path, proposed);
  }
  // The box opens in the working directory, as Standard File does; left to itself, Windows would
  // start in the folder the user last visited in any box of this program.
  char directory[MAX_PATH + 1] = {0};
  const DWORD directoryLength = GetCurrentDirectoryA(DWORD(sizeof directory), directory);
  const bool haveDirectory = directoryLength > 0 && directoryLength < sizeof directory;
  // The filter is copied with its own zeros; a filter that does not end in two zeros gets them.
  std::string filters(filter ? filter : "", filter ? filterLength : 0);
  if (filters.size() < 2 || filters[filters.size() - 1] != '\0' || filters[filters.size() - 2] != '\0')
    filters.append(2, '\0');
  OPENFILENAMEA ofn;
  std::memset(&ofn, 0, sizeof ofn);
  // 76: the structure as Windows 95 and NT 4 know it (without the Windows 2000 tail).
  ofn.lStructSize = 76;
  ofn.hwndOwner = TheWin32Shell().mainWindow;
  ofn.lpstrFilter = filters.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = DWORD(kFileBuffer);
  ofn.lpstrFileTitle = fileTitle;
  ofn.nMaxFileTitle = DWORD(kTitleBuffer);
  ofn.lpstrInitialDir = haveDirectory ? directory : nullptr;
  ofn.lpstrTitle = title && *title ? title : nullptr;
  ofn.Flags = CommonFileDialogFlags(save);
  BOOL ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  DWORD error = ok ? 0 : CommDlgExtendedError();
  if (!ok && error == FNERR_INVALIDFILENAME && file[0] != '\0') {
    // A proposed name the system refuses must not keep the box from opening: it opens empty.
    std::memset(file, 0, sizeof file);
    ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    error = ok ? 0 : CommDlgExtendedError();
  }
  if (!ok) {
    if (error != 0) {
      char message[96];
      std::snprintf(message, sizeof message, "Erreur d'ouverture de la boite de selection de fichier : %lx",
                    static_cast<unsigned long>(error));
      orva_erreur_systeme(message);
    }
    return false;
  }
  if (!path || size == 0) return true;
  std::strncpy(path, file, size - 1);
  path[size - 1] = '\0';
  return true;
}

}  // namespace

unsigned long CommonFileDialogFlags(bool save) {
  return save ? (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT) : (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
}

bool Win32OpenFileDialog(const char* title, const char* filter, std::size_t filterLength, char* path,
                         std::size_t size) {
  return Run(title, filter, filterLength, path, size, false);
}

bool Win32SaveFileDialog(const char* title, const char* filter, std::size_t filterLength, char* path,
                         std::size_t size) {
  return Run(title, filter, filterLength, path, size, true);
}

bool Win32DriveLabel(int drive, char* out, std::size_t size) {
  if (drive < 0 || drive >= 26 || !out || size == 0) return false;
  const char root[4] = {char('A' + drive), ':', '\\', 0};
  char label[MAX_PATH + 1] = {0};
  // Floppies are not touched: asking a drive without a disk would make Windows prompt.
  if (drive < 2) return false;
  if (!GetVolumeInformationA(root, label, DWORD(sizeof label), nullptr, nullptr, nullptr, nullptr, 0)) return false;
  std::strncpy(out, label, size - 1);
  out[size - 1] = '\0';
  return true;
}
