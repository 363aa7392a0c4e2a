// The layer's settings menu: a right click on the desktop pops up menu -9998, whose items open
// the desktop-picture, special-colour, sound and printing dialogs; each writes ZUROR.INI and takes
// effect at once.
#pragma once

#include "memory_resources/toolbox_types.h"

constexpr SInt16 kSettingsMenuResource = -9998;
constexpr SInt16 kSettingsMenuId = -9999;
constexpr SInt16 kDesktopPictureDialog = -9998;
constexpr SInt16 kSpecialColourDialog = -9997;
constexpr SInt16 kSoundDialog = -9996;
constexpr SInt16 kPrintingDialog = -9995;
constexpr SInt16 kFirstDesktopPicture = -9996;

// The pop-up and the chosen dialog (the shell's settingsMenu hook).
void orva_menu_reglages();
// The four dialogs, by menu item.
void orva_dialogue_image_bureau();
void orva_dialogue_couleur_speciale();
void orva_dialogue_son();
void orva_dialogue_impression();
// How many pictures with consecutive ids from -9996 up exist.
SInt16 orva_nombre_images_bureau();

// Installs orva_menu_reglages as the shell's settings-menu hook (before InstallDiagnosticHooks,
// which puts the Ctrl+click diagnostics in front of it).
void InstallSettingsMenuHook();
