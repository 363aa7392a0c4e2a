// Pieces shared by the Menu Manager's files: the item list, the menu list's entries, the port the
// bar and the pull-downs are drawn in, and the geometry constants of the Windows-style look.
#pragma once

#include "toolbox_ui/menus/menu_manager.h"

// Geometry of the look (pixels).
constexpr SInt16 kMenuBarHeight = 20;
constexpr SInt16 kTitlePad = 8;  // on each side of a title's text
constexpr SInt16 kFirstTitleLeft = 0;
constexpr SInt16 kMenuFont = 0;  // the bar and the pull-downs use the system font
constexpr SInt16 kMenuFontSize = 12;
constexpr SInt16 kSeparatorHeight = 8;
constexpr SInt16 kMarkColumn = 16;  // check mark column before the text
constexpr SInt16 kIconColumn = 32;
constexpr SInt16 kItemRightPad = 16;
constexpr SInt16 kCommandGap = 20;  // between the text and the command-key column
constexpr SInt16 kSubmenuArrowWidth = 14;
constexpr SInt16 kShadow = 2;  // the pull-down's shadow on its right and bottom

// Items.
MenuItemRecord* orva_nouvel_item(const char* text, SInt16 textLength);  // null when memory is short
void orva_libere_item(MenuItemRecord* item);
void orva_ajoute_item(MenuHandle menu, MenuItemRecord* item);    // at the end of the list
MenuItemRecord* orva_item_numero(MenuHandle menu, SInt16 item);  // exact number, null when none
bool orva_item_separateur(const MenuItemRecord* item);
// Access letter of a string: the first exact occurrence of `letter` becomes *index (or -1); the
// key is the letter with bit 5 cleared. For an item a letter that does not occur gives none.
void orva_lettre_acces(const char* text, UInt8 letter, bool isTitle, SInt16* index, UInt8* key);

// The menu list.
MenuListHeader* orva_entete_liste();  // null before InitMenus
MenuListEntry* orva_entrees_liste();  // bar menus then pop-up menus
SInt16 orva_nombre_menus_liste();     // bar + pop-up
// Title positions of the bar menus, after the list or a title changed.
void orva_place_titres();
// Index of the bar menu with that ID, -1 when none.
SInt16 orva_index_menu_barre(SInt16 menuID);
// Title rectangle of bar entry index.
Rect orva_rect_titre(SInt16 index);
void orva_force_dessin_barre();

// The menu drawing port: a port over the whole screen with the menu font. Made current by the
// scope, the caller's port restored at its end.
GrafPtr orva_port_menus();
struct MenuPortScope {
  GrafPtr saved;
  MenuPortScope();
  ~MenuPortScope();
  MenuPortScope(const MenuPortScope&) = delete;
  MenuPortScope& operator=(const MenuPortScope&) = delete;
};

// Draws bar title index (normal, or highlighted as the open or highlighted title).
void orva_dessine_titre(SInt16 index, bool highlighted);

// The pull-down frame around menuRect (outside it) and its shadow; the pixels it covers.
Rect orva_rect_sauvegarde(const Rect& menuRect);
void orva_sauve_ecran(MenuHandle menu, const Rect& area);
// area: the one given to orva_sauve_ecran (nothing is written when the screen changed since).
void orva_restaure_ecran(MenuHandle menu, const Rect& area);

// GrayRgn loses the menu bar (InitMenus).
void orva_retire_barre_du_bureau();

// Draws text at the pen in the port's face, the letter at accessIndex (-1 none) with the
// underline bit of the face toggled.
void orva_dessine_texte_acces(const char* text, SInt16 accessIndex, UInt8 face);

// Palette colours of the look (classic colour numbers for ForeColor/BackColor).
constexpr SInt32 kMenuGrayText = 160;  // disabled titles and items
constexpr SInt32 kMenuLightLine = 30;  // white
constexpr SInt32 kMenuDarkLine = 160;  // separator shadow
// The selection colour (navy) as RGB.
constexpr RGBColor kMenuSelection = {0, 0, 0x8000};

// The title highlighted by FlashMenuBar, 0 none.
extern SInt16 menuFlashedTitle;

// After sizing: the items' rectangles move from the pull-down's coordinates to the screen.
void orva_place_items(MenuHandle menu, const Rect& menuRect);

// Where bar menu index opens (after it was sized): under its title, moved up to end 8 pixels
// above the screen's bottom and left to stay on the screen.
Rect orva_rect_menu_deroulant(SInt16 index);
