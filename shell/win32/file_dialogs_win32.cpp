#include "shell/win32/file_dialogs_win32.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "memory_resources/system_error.h"
#include "shell/win32/win32.h"
#include "shell/win32/win32_shell_state.h"

#include <commdlg.h>

namespace {

constexpr std::size_t kFileBuffer = 512;
constexpr std::size_t kTitleBuffer = 256;

bool Run(const char* title, const char* filter, std::size_t filterLength, char* path, std::size_t size, bool save) {
  char file[kFileBuffer] = {0};
  char fileTitle[kTitleBuffer] = {0};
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
  ofn.lpstrTitle = title && *title ? title : nullptr;
  ofn.Flags = CommonFileDialogFlags(save);
  const BOOL ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  if (!ok) {
    const DWORD error = CommDlgExtendedError();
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
