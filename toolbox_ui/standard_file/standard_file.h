// The Standard File package: SFGetFile and SFPutFile with the host's own file dialogs where it
// has them, or the layer's Macintosh-style dialogs built from DLOG/DITL -4000 and -3999, ALRT
// -3996 and the small icons SICN -15744, over the working-directory table.
#pragma once

#include <string>

#include "graphics/quickdraw_types.h"
#include "memory_resources/toolbox_types.h"
#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/menus/menu_manager.h"

struct SFReply {
  Boolean good;  // 1 confirmed
  Boolean copy;
  ResType fType;
  SInt16 vRefNum;  // the working directory of the chosen file
  SInt16 version;
  char fName[256];  // zero-terminated
};

// A file filter: true hides the file (name as listed).
using FileFilterProcPtr = bool (*)(const char* name);
// A dialog hook: (item, dialog) -> the item to act on.
using DlgHookProcPtr = SInt16 (*)(SInt16 item, DialogPtr dialog);
using SFTypeList = const ResType*;

constexpr SInt16 getDlgID = -4000;
constexpr SInt16 putDlgID = -3999;
constexpr SInt16 kReplaceAlertID = -3996;
constexpr SInt16 kFileIconsID = -15744;

// Messages to the user.
constexpr const char* kGetFileIconsMissing = "SFGETFILE : SICN non trouv\xE9";
constexpr const char* kPutFileIconsMissing = "SFPUTFILE : SICN non trouv\xE9";
constexpr const char* kGetFileDialogMissing =
    "SFGETFILE : DLOG id -4000 non trouv\xE9"
    "e";
constexpr const char* kPutFileDialogMissing =
    "SFPUTFILE : DLOG id -3999 non trouv\xE9"
    "e";
constexpr const char* kFileMenuError = "SFGETFILE : menu non cr\xE9\xE9";
constexpr const char* kCommonDialogErrorFormat = "Erreur d'ouverture de la boite de selection de fichier : %lx";

void SFGetFile(Point where, const char* prompt, FileFilterProcPtr fileFilter, SInt16 numTypes, SFTypeList typeList,
               DlgHookProcPtr dlgHook, SFReply* reply);
void SFPutFile(Point where, const char* prompt, const char* origName, DlgHookProcPtr dlgHook, SFReply* reply);
void SFPGetFile(Point where, const char* prompt, FileFilterProcPtr fileFilter, SInt16 numTypes, SFTypeList typeList,
                DlgHookProcPtr dlgHook, SFReply* reply, SInt16 dlgID, ModalFilterProcPtr filterProc);
void SFPPutFile(Point where, const char* prompt, const char* origName, DlgHookProcPtr dlgHook, SFReply* reply,
                SInt16 dlgID, ModalFilterProcPtr filterProc);

// Replacements of the host's file dialogs (the Windows common dialogs, reached through the host
// seam when these are null; tests put their own here). `path` holds the name to propose on entry
// (SFPutFile's origName; empty for the open dialog). A dialog returns true when confirmed, with
// the chosen file's full path in `path`; false when cancelled or failed (failures report themselves). `filter` holds
// the description/pattern pairs, each zero-terminated, ending with an extra zero.
struct StandardFileHostDialogs {
  bool (*open)(const std::string& title, const std::string& filter, std::string* path) = nullptr;
  bool (*save)(const std::string& title, const std::string& filter, std::string* path) = nullptr;
  // A file name in the layer's character set for display (names are opened by their own bytes).
  // Null: shown as they are.
  std::string (*displayName)(const std::string& fileName) = nullptr;
};
StandardFileHostDialogs& TheStandardFileHostDialogs();

// What SFPGetFile shows, from its prompt and filter: the host's dialog (with the title and the
// filter it is given) or the layer's.
struct OpenDialogChoice {
  bool hostDialog;
  std::string title;
  std::string filter;  // "" for none: the host dialog then offers "*.*"
};
OpenDialogChoice orva_choix_dialogue_ouverture(const char* prompt, FileFilterProcPtr fileFilter);
// The filter bytes of the common dialogs from "description|pattern|...": every "|" a zero byte
// and two zero bytes added; without a string, "*.*" and "*.*".
std::string orva_chaine_filtre(const std::string& barred);
// The save dialog's name rule: at most 8 characters before the first "." and at most 4 from
// the "." on (the "." counted).
bool orva_nom_court_valide(const std::string& name);
// The path pop-up of the layer's file dialog on screen (null when none): its items, one per
// directory from the volume down to the current one, for programs that show where they are.
MenuHandle orva_menu_chemin_courant();
// Fills the reply for a file chosen by its full path: good 1, fName the file's name, vRefNum the
// working directory of its directory (made current just long enough to number it).
void orva_reponse_chemin(const std::string& path, SFReply* reply);
