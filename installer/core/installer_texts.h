// The installer's texts: French number k, English k + 1000. Both the string table of install.rc and
// the C++ code take them from here. Accented letters are written as Windows-1252 octal escapes, which
// the resource compiler reads with code page 1252.
#pragma once

// These are macros, not constants, because the resource compiler understands #define but not C++
// declarations.
#define INSTALL_TEXT_100 "Erreur"
#define INSTALL_TEXT_1100 "Error"
// An octal escape ends after three digits, so the "e" after \351 stays a letter; a hexadecimal
// escape would take it as another digit. The %s is filled in by the caller and must appear in both
// languages.
#define INSTALL_TEXT_101 "Je cr\351e %s"
#define INSTALL_TEXT_1101 "Creating %s"
#define INSTALL_TEXT_102 "Impossible de copier '%s'"
#define INSTALL_TEXT_1102 "Copy of '%s' failed."
#define INSTALL_TEXT_103 "Impossible de saisir la date de '%s'"
#define INSTALL_TEXT_1103 "Impossible to get the date of '%s'"
#define INSTALL_TEXT_104 "Impossible de fixer la date de '%s'"
#define INSTALL_TEXT_1104 "Impossible to set the date of '%s'"
#define INSTALL_TEXT_105 "Impossible de supprimer '%s'"
#define INSTALL_TEXT_1105 "Can't delete '%s'"
#define INSTALL_TEXT_106 "Entrez le chemin de destination"
#define INSTALL_TEXT_1106 "Enter the target path name"
#define INSTALL_TEXT_107 "Impossible de cr\351er le chemin de destination"
#define INSTALL_TEXT_1107 "Can't create the target path"
#define INSTALL_TEXT_108 "L'installation est incompl\350te"
#define INSTALL_TEXT_1108 "Installation is not complete"
#define INSTALL_TEXT_109 "L'installation est termin\351e sans erreur."
// The trailing space is part of the text, and the installer's tests compare it.
#define INSTALL_TEXT_1109 "Installation has been successfully completed "
// Adjacent literals join into one string, so the space before the closing quote is what separates
// the two sentences.
#define INSTALL_TEXT_200                                                                                  \
  "L'application n\351cessite le mode 32 bits pour fonctionner. Voulez vous poursuivre l'installation ? " \
  "(Vous devrez installer Win32s ult\351rieurement)"
// The break falls inside a sentence here; without the space after "to" the words would run
// together.
#define INSTALL_TEXT_1200                                                                        \
  "The application needs Win32s. Do you want to continue installation process? (You'll have to " \
  "install Win32s later)"
#define INSTALL_TEXT_201 "Voulez-vous cr\351er un groupe pour cette application ?"
#define INSTALL_TEXT_1201 "Do you want to create a group for this application ?"
#define INSTALL_TEXT_202 \
  "Votre configuration de Windows a \351t\351 modifi\351e. Voulez-vous red\351marrer Windows maintenant ?"
#define INSTALL_TEXT_1202 "Your Windows configuration has been modified. Do you want to reboot Windows now ?"

// The dialog templates, by name.
#define INSTALL_DIALOG_PATH_FR "SAISIE_CHEMIN"
// Templates are found by these strings, so a name changed here must change on the template as
// well. Each dialog has a French and an English name.
#define INSTALL_DIALOG_PATH_GB "GET_PATH"
#define INSTALL_DIALOG_CONFIRM_FR "CONFIRMATION"
#define INSTALL_DIALOG_CONFIRM_GB "CONFIRMATIONGB"
#define INSTALL_DIALOG_STATUS_FR "STATUS"
#define INSTALL_DIALOG_STATUS_GB "STATUSGB"

// Control numbers of the templates.
#define INSTALL_ITEM_PROMPT 100
// The same control numbers serve both languages, so code that fills a dialog need not know which
// template it opened.
#define INSTALL_ITEM_TEXT 101
#define INSTALL_ITEM_PATH 102
// This has the same value as INSTALL_ITEM_PROMPT. Control numbers only need to differ within one
// dialog, so the two must not meet in the same template.
#define INSTALL_ITEM_STATUS_CANCEL 100
