// SFGetFile, SFPutFile and their dialog-ID forms: which dialog a call shows (the host's file
// dialogs or the layer's), the filter string of the host's dialogs, the save name rule, and the
// reply for a file chosen by its path.
#include <cstring>
#include <filesystem>

#include "memory_resources/file_services.h"
#include "memory_resources/working_directories.h"
#include "platform/host.h"
#include "toolbox_ui/standard_file/standard_file.h"

namespace standard_file {
void RunOpenDialog(Point where, FileFilterProcPtr fileFilter, DlgHookProcPtr dlgHook, SFReply* reply, SInt16 dlgID,
                   ModalFilterProcPtr filterProc);
void RunSaveDialog(Point where, const char* prompt, const char* origName, DlgHookProcPtr dlgHook, SFReply* reply,
                   SInt16 dlgID, ModalFilterProcPtr filterProc);
}  // namespace standard_file

StandardFileHostDialogs& TheStandardFileHostDialogs() {
  static StandardFileHostDialogs hooks;
  return hooks;
}

std::string orva_chaine_filtre(const std::string& barred) {
  if (barred.empty()) return std::string("*.*\0*.*\0\0", 9);
  std::string out = barred;
  for (char& c : out)
    if (c == '|') c = '\0';
  out.push_back('\0');
  out.push_back('\0');
  return out;
}

OpenDialogChoice orva_choix_dialogue_ouverture(const char* prompt, FileFilterProcPtr fileFilter) {
  const bool hasPrompt = prompt && *prompt;
  if (!hasPrompt && fileFilter) return OpenDialogChoice{false, {}, {}};
  OpenDialogChoice choice{true, {}, {}};
  if (hasPrompt) {
    const std::string p = prompt;
    const std::size_t bar = p.find('|');
    choice.title = p.substr(0, bar);
    if (bar != std::string::npos) choice.filter = p.substr(bar + 1);
  }
  return choice;
}

bool orva_nom_court_valide(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return name.size() <= 8;
  return dot <= 8 && name.size() - dot <= 4;
}

void orva_reponse_chemin(const std::string& path, SFReply* reply) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  const std::string before = orva_repertoire_courant();
  reply->good = 1;
  reply->vRefNum = 0;
  if (orva_change_repertoire(p.parent_path().string())) GetVol(nullptr, &reply->vRefNum);
  orva_change_repertoire(before);
  const std::string title = p.filename().string();
  std::strncpy(reply->fName, title.c_str(), sizeof reply->fName - 1);
  reply->fName[sizeof reply->fName - 1] = '\0';
}

namespace {

using HostFileDialog = bool (*)(const char*, const char*, std::size_t, char*, std::size_t);

// The host's box through the seam, in a buffer of the common dialogs' size: *path goes in as the
// proposed name (empty: none) and comes back as the chosen path.
bool ThroughHost(HostFileDialog dialog, const std::string& title, const std::string& filter, std::string* path) {
  char buffer[512] = {0};
  // A name too long for the box is not proposed at all rather than cut to another name.
  if (path->size() < sizeof buffer) std::memcpy(buffer, path->c_str(), path->size() + 1);
  if (!dialog(title.c_str(), filter.data(), filter.size(), buffer, sizeof buffer)) return false;
  *path = buffer;
  return true;
}

bool HostOpen(const std::string& title, const std::string& filter, std::string* path) {
  return ThroughHost(theHost->openFileDialog, title, filter, path);
}
bool HostSave(const std::string& title, const std::string& filter, std::string* path) {
  return ThroughHost(theHost->saveFileDialog, title, filter, path);
}

void Clear(SFReply* reply) { std::memset(reply, 0, sizeof *reply); }

}  // namespace

void SFPGetFile(Point where, const char* prompt, FileFilterProcPtr fileFilter, SInt16, SFTypeList,
                DlgHookProcPtr dlgHook, SFReply* reply, SInt16 dlgID, ModalFilterProcPtr filterProc) {
  if (!reply) return;
  Clear(reply);
  const OpenDialogChoice choice = orva_choix_dialogue_ouverture(prompt, fileFilter);
  auto hostOpen = TheStandardFileHostDialogs().open;
  if (!hostOpen && TOLKA_HOST_HAS(openFileDialog)) hostOpen = HostOpen;
  if (choice.hostDialog && hostOpen) {
    std::string path;
    if (hostOpen(choice.title, orva_chaine_filtre(choice.filter), &path)) orva_reponse_chemin(path, reply);
    return;
  }
  // Without the host's dialog (the portable host has none) the layer's own shows.
  standard_file::RunOpenDialog(where, fileFilter, dlgHook, reply, dlgID, filterProc);
}

void SFPPutFile(Point where, const char* prompt, const char* origName, DlgHookProcPtr dlgHook, SFReply* reply,
                SInt16 dlgID, ModalFilterProcPtr filterProc) {
  if (!reply) return;
  Clear(reply);
  auto hostSave = TheStandardFileHostDialogs().save;
  if (!hostSave && TOLKA_HOST_HAS(saveFileDialog)) hostSave = HostSave;
  if (!dlgHook && !filterProc && hostSave) {
    std::string path = origName ? origName : "";
    if (hostSave(prompt ? prompt : "", orva_chaine_filtre(""), &path)) orva_reponse_chemin(path, reply);
    return;
  }
  standard_file::RunSaveDialog(where, prompt, origName, dlgHook, reply, dlgID, filterProc);
}

void SFGetFile(Point where, const char* prompt, FileFilterProcPtr fileFilter, SInt16 numTypes, SFTypeList typeList,
               DlgHookProcPtr dlgHook, SFReply* reply) {
  SFPGetFile(where, prompt, fileFilter, numTypes, typeList, dlgHook, reply, getDlgID, nullptr);
}

void SFPutFile(Point where, const char* prompt, const char* origName, DlgHookProcPtr dlgHook, SFReply* reply) {
  SFPPutFile(where, prompt, origName, dlgHook, reply, putDlgID, nullptr);
}
