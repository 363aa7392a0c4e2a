#include "shell/layer_settings.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "memory_resources/file_writing/whole_file_write.h"
#include "memory_resources/system_error.h"
#include "platform/host.h"
#include "shell/profile_file.h"
#include "shell/sound.h"
#include "shell/ui_hooks.h"

std::int16_t gBorderWidth = 2;
std::int16_t gDesktopPictureId = -9996;

namespace {

SpecialColourChanged gSpecialColourChanged = nullptr;

std::int16_t ScanShort(const char* text, std::int16_t fallback) {
  short v = 0;
  return std::sscanf(text, "%hd", &v) == 1 ? v : fallback;
}

}  // namespace

SpecialColourChanged SetSpecialColourChangedHook(SpecialColourChanged hook) {
  SpecialColourChanged previous = gSpecialColourChanged;
  gSpecialColourChanged = hook;
  return previous;
}

std::size_t orva_profil_lit_texte(const char* section, const char* key, const char* defaultValue, char* out,
                                  std::size_t size) {
  if (TOLKA_HOST_HAS(profileGetString)) {
    return theHost->profileGetString(section, key, defaultValue, out, size, kLayerSettingsFile);
  }
  if (out == nullptr || size == 0) return 0;
  std::snprintf(out, size, "%s", defaultValue != nullptr ? defaultValue : "");
  return std::strlen(out);
}

int orva_profil_lit_entier(const char* section, const char* key, int defaultValue) {
  if (TOLKA_HOST_HAS(profileGetInt)) return theHost->profileGetInt(section, key, defaultValue, kLayerSettingsFile);
  return defaultValue;
}

bool orva_profil_ecrit(const char* section, const char* key, const char* value) {
  if (TOLKA_HOST_HAS(profileWriteString)) return theHost->profileWriteString(section, key, value, kLayerSettingsFile);
  return false;
}

bool orva_prepare_fichier_reglages() {
  char dir[256] = {};
  std::size_t n = TOLKA_HOST_HAS(configDirectory) ? theHost->configDirectory(dir, 255) : 0;
  if (n == 0 || n >= 255) {
    // Nothing is written anywhere else instead (not into the current directory): the game plays on
    // with its defaults, and the user learns once why nothing is kept.
    orva_erreur_systeme(
        "Impossible d'initialiser les fichiers necessaires a Zuror. L'application risque de ne pas fonctionner.\n"
        "Les r\xE9glages et les options ne seront pas enregistr\xE9s.");
    return false;
  }
  std::string path(dir, n);
  // A folder that is there but keeps nothing (read-only, or on a read-only disk) would lose every
  // save without a word: the user hears of it now, while it can still be mended, and the game plays
  // on with the files already there, which are left as they are.
  if (!FolderTakesNewFiles(path)) {
    std::string text = "Le dossier de r\xE9glages ";
    // The layer's messages are code page 1252; file names here are UTF-8 or plain ASCII.
    for (char c : path) text += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    text +=
        " est en lecture seule.\n"
        "Les r\xE9glages et les options ne seront pas enregistr\xE9s.";
    orva_erreur_systeme(text.c_str());
  }
  char sep = theHost->pathSeparator != 0 ? theHost->pathSeparator : '/';
  if (path.size() > 3 || (path.back() != sep && path.back() != '/')) path += sep;
  path += kLayerSettingsFileLower;
  // What an interrupted copy or save left beside the file; the file itself is whole (old or new).
  RemoveLeftoverTemporary(path);
  std::error_code ec;
  // A file that is there but cannot be read is the user's all the same: it is never copied over.
  // (A link to a file not yet made is copied through.)
  if (std::filesystem::exists(std::filesystem::status(path, ec))) {
    // The first read tells the user at once when the file cannot be used.
    char probe[8];
    orva_profil_lit_texte("Audio", "Volume", "1", probe, sizeof probe);
    return true;
  }
  // The copy comes from the current directory, or else from the installed data directory (where
  // a Linux install keeps the file shipped with the program, the current directory being the
  // user's home). It goes through a temporary file renamed at the end, so a full disk leaves no
  // file cut mid-line: a failed copy leaves the file missing, every read then gives its default,
  // and the next start tries again.
  // A source too large to be a settings file is not read at all.
  auto readSource = [](const std::string& from, std::string* text) {
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(from, sizeError);
    return !sizeError && size <= kLargestProfileFile && ReadProfileFile(from, text);
  };
  std::string source;
  bool found = readSource(kLayerSettingsFileLower, &source);
  char data[256] = {};
  std::size_t dataLength = TOLKA_HOST_HAS(dataDirectory) ? theHost->dataDirectory(data, sizeof data) : 0;
  if (!found && dataLength > 0 && dataLength < sizeof data) {
    std::string shipped(data, dataLength);
    if (shipped.back() != sep && shipped.back() != '/') shipped += sep;
    shipped += kLayerSettingsFileLower;
    found = readSource(shipped, &source);
  }
  if (!found || source.size() > kLargestProfileFile) return true;
  WriteWholeFile(path, source);
  return true;
}

std::int16_t orva_lit_largeur_bordure() {
  if (TOLKA_HOST_HAS(systemProfileGetInt))
    return std::int16_t(theHost->systemProfileGetInt("Windows", "BorderWidth", 4));
  return 4;
}

void orva_lit_couleur_speciale(std::int16_t* red, std::int16_t* green, std::int16_t* blue) {
  char text[80];
  orva_profil_lit_texte("Couleurs", "CouleurInvert", "0 0 0", text, sizeof text);
  short r = 0, g = 0, b = 0;
  if (std::sscanf(text, "%hd %hd %hd", &r, &g, &b) != 3) {
    // What could not be scanned keeps 0, as the fields start.
  }
  if (red != nullptr) *red = r;
  if (green != nullptr) *green = g;
  if (blue != nullptr) *blue = b;
}

void orva_ecrit_couleur_speciale(std::int16_t red, std::int16_t green, std::int16_t blue) {
  char text[32];
  std::snprintf(text, sizeof text, "%hd %hd %hd", red, green, blue);
  orva_profil_ecrit("Couleurs", "CouleurInvert", text);
  if (gSpecialColourChanged != nullptr) gSpecialColourChanged();
}

std::int16_t orva_lit_image_bureau() { return std::int16_t(orva_profil_lit_entier("Bureau", "PICT", -9996)); }

void orva_ecrit_image_bureau(std::int16_t id) {
  if (id == gDesktopPictureId) return;
  char text[16];
  std::snprintf(text, sizeof text, "%hd", id);
  orva_profil_ecrit("Bureau", "PICT", text);
  gDesktopPictureId = id;
  if (TheShellUiHooks().desktopPictureChanged != nullptr) TheShellUiHooks().desktopPictureChanged(id);
}

void orva_lit_volume() {
  char text[80];
  orva_profil_lit_texte("Audio", "Volume", "1", text, sizeof text);
  gSoundVolume = ScanShort(text, gSoundVolume);
}

void orva_ecrit_volume(std::int16_t volume) {
  char text[16];
  std::snprintf(text, sizeof text, "%hd", volume);
  orva_profil_ecrit("Audio", "Volume", text);
  SetSoundVol(volume);
}

std::int16_t orva_lit_mode_fonte_systeme() {
  char text[80];
  orva_profil_lit_texte("Impression", "ModeFonteSysteme", "0", text, sizeof text);
  return ScanShort(text, 0);
}

void orva_ecrit_mode_fonte_systeme(std::int16_t mode) {
  char text[16];
  std::snprintf(text, sizeof text, "%hd", mode);
  orva_profil_ecrit("Impression", "ModeFonteSysteme", text);
}

bool orva_lit_chemin_systeme(char* out, std::size_t size) {
  if (out == nullptr || size == 0) return false;
  char text[256];
  std::size_t n = orva_profil_lit_texte("Chemin", "ZUROR", "", text, sizeof text);
  std::snprintf(out, size, "%s", text);
  return n > 0 && out[0] != '\0';
}

void orva_relit_reglages() {
  std::int16_t border = orva_lit_largeur_bordure();
  if (border != gBorderWidth) gBorderWidth = border;
  std::int16_t picture = orva_lit_image_bureau();
  if (picture != gDesktopPictureId) {
    gDesktopPictureId = picture;
    if (TheShellUiHooks().desktopPictureChanged != nullptr) TheShellUiHooks().desktopPictureChanged(picture);
  }
  orva_lit_volume();
}
