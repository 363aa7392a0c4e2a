// The Menu Manager: the menu bar at the top of the emulated screen, menus from 'MENU'/'MBAR'
// resources or built in code, pull-down and pop-up tracking, command keys and access letters.
// Everything is drawn by the layer into the screen buffer; no Windows menu is used.
#pragma once

#include <cstdint>

#include "graphics/quickdraw_types.h"
#include "memory_resources/toolbox_types.h"

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif

// One item of a menu, in a linked list. 36 bytes in a 32-bit build.
struct MenuItemRecord {
  char* text;  // NewPtr block, zero-terminated
  UInt8 itemIcon;
  UInt8 itemCmd;  // command key; kHierarchicalCmd: submenu whose ID is itemMark
  UInt8 itemMark;
  UInt8 itemStyle;
  SInt16 itemWidth;  // measured by the item routine
  SInt16 itemHeight;
  SInt16 drawnState;       // 1 while drawn highlighted
  Rect itemRect;           // place in the open pull-down (screen coordinates), set when sized
  SInt16 itemAccessIndex;  // position of the underlined letter in text, -1 none
  UInt8 itemAccessKey;     // upper-cased access letter, 0 none
  UInt8 itemPrefix;        // drawn with a space before the text when non-zero
  MenuItemRecord* next;
  SInt16 spare[3];
};

struct MenuInfo;
using MenuPtr = MenuInfo*;
using MenuHandle = MenuInfo**;

// The menu definition routine: message, menu, the rectangle of the pull-down, a point, and the
// item in and out (kMenuDrawMsg, kMenuChooseMsg, kMenuSizeMsg, kMenuPopUpMsg).
using MenuDefProc = void (*)(SInt16 message, MenuHandle menu, Rect* menuRect, Point hitPt, SInt16* whichItem);
// The item routine: draws item number `item` of the menu in its rectangle, highlighted or not.
using MenuItemProc = void (*)(MenuHandle menu, MenuItemRecord* item, SInt16 itemNo, bool highlighted);

struct MenuInfo {
  SInt16 menuID;
  SInt16 menuWidth;
  SInt16 menuHeight;
  MenuDefProc menuProc;
  UInt32 enableFlags;  // bit 0 the whole menu, bit n item n
  char* menuTitle;     // NewPtr block, zero-terminated
  MenuItemRecord* menuItems;
  SInt16 popUpFlag;         // 1 for menus inserted with InsertMenu(menu, -1)
  SInt16 titleLeft;         // left edge of the title in the bar
  Point savedScreenAt;      // top-left of the pixels saved under the open pull-down
  Handle savedScreen;       // those pixels (palette indexes, row by row), null when closed
  SInt16 titleAccessIndex;  // position of the underlined letter in the title, -1 none
  UInt8 titleAccessKey;     // upper-cased access letter, 0 none
  UInt8 filler;
  MenuItemProc itemProc;
};

// The menu list: a 12-byte header, then the bar menus in order, then the pop-up menus.
struct MenuListHeader {
  SInt16 barCount;
  SInt16 reserved1;
  SInt16 reserved2;
  SInt16 popUpCount;
  SInt16 reserved3;
  SInt16 reserved4;
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
#endif
// Entries follow the 12-byte header, so they are packed in every build (a 64-bit pointer would
// otherwise want an 8-byte boundary the header does not give).
#pragma pack(push, 2)
struct MenuListEntry {
  MenuHandle menu;
  SInt16 titleLeft;
};
#pragma pack(pop)
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(MenuItemRecord) == 36);
static_assert(sizeof(MenuListEntry) == 6);
#endif
static_assert(sizeof(MenuListHeader) == 12);

constexpr UInt8 kHierarchicalCmd = 0x1B;
constexpr UInt8 checkMark = 0x12;
constexpr UInt8 commandMark = 0x11;
constexpr UInt8 kAppleTitleChar = 0x14;

constexpr SInt16 kMenuDrawMsg = 0;
constexpr SInt16 kMenuChooseMsg = 1;
constexpr SInt16 kMenuSizeMsg = 2;
constexpr SInt16 kMenuPopUpMsg = 3;

// Globals.
extern Handle MenuList;          // the current menu list
extern SInt16 TheMenu;           // ID of the highlighted title, 0 none
extern SInt16 MBarHeight;        // 20 once InitMenus ran
extern Rect menuBarRect;         // (0, 0) to (screen width, MBarHeight)
extern UInt32 menuBarSignature;  // bit 0 of every bar menu at the last drawing; kForceMenuBarDraw forces
extern SInt16 menuPressedTitle;  // ID of a title drawn pressed by a keyboard shortcut, 0 none
extern bool menuBarInverted;
using MenuHookProc = void (*)();
extern MenuHookProc MenuHook;  // called on every tracking step when set
extern const UInt32 enableMasks[32];

constexpr UInt32 kForceMenuBarDraw = 0xAAAAAAAAu;

// Creation and disposal.
void InitMenus();
MenuHandle NewMenu(SInt16 menuID, const char* title);
MenuHandle GetMenu(SInt16 resID);
void DisposeMenu(MenuHandle menu);
inline void DisposMenu(MenuHandle menu) { DisposeMenu(menu); }
void AppendMenu(MenuHandle menu, const char* data);
void AddResMenu(MenuHandle menu, ResType theType);
// Appends the face name of every Windows font family: style code 0x0E for a TrueType family of
// the display, 0x0F for a device family of the printer.
void AddFontsToMenu(MenuHandle menu);

// The menu list.
void InsertMenu(MenuHandle menu, SInt16 beforeID);
void DeleteMenu(SInt16 menuID);
void ClearMenuBar();
Handle GetNewMBar(SInt16 mbarID);
Handle GetMenuBar();
void SetMenuBar(Handle list);
MenuHandle GetMenuHandle(SInt16 menuID);
inline MenuHandle GetMHandle(SInt16 menuID) { return GetMenuHandle(menuID); }

// The bar.
void DrawMenuBar();
// Draws the whole bar whatever changed (after the screen was drawn again from scratch).
void orva_redessine_barre_menus();
void FlashMenuBar(SInt16 menuID);
void HiliteMenu(SInt16 menuID);
// Bottom of the menu bar (0 before InitMenus), for the shell's scrolling and hit tests.
SInt16 orva_bas_barre_menus();
// After the screen changed size: the bar spans the new screen width (nothing before InitMenus).
// The caller draws the screen again, bar included.
void orva_barre_suit_ecran();
// Whether a rectangle (screen coordinates) meets a pull-down open at the moment, frame and shadow
// included: what a window draws there while the menu is down would cover its items, and would be
// lost when the menu puts back the pixels it saved.
bool orva_sous_menu_ouvert(const Rect* r);
// Title rectangle (screen coordinates) of the bar menu at index (0-based), false when none.
bool orva_rect_titre_menu(SInt16 index, Rect* out);
// Title rectangle of the first bar menu whose title's first character, as stored, is
// `character` (the typed one & 0xDF; titles from 0x80 never match), false when none: the shell's
// Alt+letter shortcut.
bool orva_rect_titre_par_lettre(UInt8 character, Rect* out);

// Items.
void EnableItem(MenuHandle menu, SInt16 item);
void DisableItem(MenuHandle menu, SInt16 item);
void CheckItem(MenuHandle menu, SInt16 item, bool checked);
void SetItem(MenuHandle menu, SInt16 item, const char* text);
void GetItem(MenuHandle menu, SInt16 item, char* text);  // text holds at least 256 bytes
void SetItemMark(MenuHandle menu, SInt16 item, UInt8 mark);
void GetItemMark(MenuHandle menu, SInt16 item, SInt16* mark);
void SetItemIcon(MenuHandle menu, SInt16 item, UInt8 icon);
void GetItemIcon(MenuHandle menu, SInt16 item, SInt16* icon);
void SetItemStyle(MenuHandle menu, SInt16 item, UInt8 style);
void GetItemStyle(MenuHandle menu, SInt16 item, UInt8* style);
void SetItemCmd(MenuHandle menu, SInt16 item, UInt8 cmd);
void GetItemCmd(MenuHandle menu, SInt16 item, SInt16* cmd);
SInt16 CountMItems(MenuHandle menu);
// The item record by number (0 or beyond the last: the last), null when the menu has none.
MenuItemRecord* orva_item_menu(MenuHandle menu, SInt16 item);
// Whether item n can be chosen: the menu's bit 0 and the item's bit (items from 32 on: the menu's).
bool orva_item_actif(MenuHandle menu, SInt16 item);

// Choosing.
SInt32 MenuSelect(Point startPt);
SInt32 PopUpMenuSelect(MenuHandle menu, SInt16 top, SInt16 left, SInt16 popUpItem);
SInt32 MenuKey(SInt16 ch);

// The layer's menu and item routines (every menu uses them).
void orva_menu_standard(SInt16 message, MenuHandle menu, Rect* menuRect, Point hitPt, SInt16* whichItem);
void orva_item_menu_standard(MenuHandle menu, MenuItemRecord* item, SInt16 itemNo, bool highlighted);

// The shell's mark that the main window was painted (its painted flag): returns it and clears
// it. Tracking clears it when a menu opens and watches it on every step; a paint then draws the
// open menu again. Installed by the program that joins the shell to the toolbox; null: never.
using MenuRepaintMarkProc = bool (*)();
extern MenuRepaintMarkProc orva_marque_peinture;
