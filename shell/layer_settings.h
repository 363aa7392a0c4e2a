// The layer's settings in ZUROR.INI (in the host's settings directory) and the border width of
// the system initialisation file: one reader and, where the value can change, one writer a key.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kLayerSettingsFile = "ZUROR.INI";
// The file name in the settings directory, as provisioning builds it.
constexpr const char* kLayerSettingsFileLower = "zuror.ini";

extern std::int16_t gBorderWidth;       // initially 2
extern std::int16_t gDesktopPictureId;  // initially -9996

// Makes sure the settings file exists in the settings directory, copying "zuror.ini" from the
// current directory (or else the host's data directory) when it is missing. False (after the message) when the
// directory cannot be read.
bool orva_prepare_fichier_reglages();

std::int16_t orva_lit_largeur_bordure();
void orva_lit_couleur_speciale(std::int16_t* red, std::int16_t* green, std::int16_t* blue);
// Writes CouleurInvert and asks the graphics layer to rebuild the palette (hook below).
void orva_ecrit_couleur_speciale(std::int16_t red, std::int16_t green, std::int16_t blue);
std::int16_t orva_lit_image_bureau();
// Writes Bureau/PICT and replaces the desktop picture, only when id differs from the current one.
void orva_ecrit_image_bureau(std::int16_t id);
// Reads Audio/Volume into the volume global.
void orva_lit_volume();
void orva_ecrit_volume(std::int16_t volume);
std::int16_t orva_lit_mode_fonte_systeme();
void orva_ecrit_mode_fonte_systeme(std::int16_t mode);
// Chemin/ZUROR: true when a non-empty value was found (at most 255 characters).
bool orva_lit_chemin_systeme(char* out, std::size_t size);
// At screen set-up and whenever the main window becomes active.
void orva_relit_reglages();

// The graphics layer's palette rebuild after the special colour changed (OrvaCreePaletteWindows,
// RealizeLayerPalette, UpdateDIBColorTable). Null: nothing.
using SpecialColourChanged = void (*)();
SpecialColourChanged SetSpecialColourChangedHook(SpecialColourChanged hook);

// The profile functions as the layer calls them, on ZUROR.INI unless a file is named; the host's
// entries, or defaults when the host has none.
std::size_t orva_profil_lit_texte(const char* section, const char* key, const char* defaultValue, char* out,
                                  std::size_t size);
int orva_profil_lit_entier(const char* section, const char* key, int defaultValue);
bool orva_profil_ecrit(const char* section, const char* key, const char* value);
