// Drawing the menu bar: the whole bar when its state changed, single titles highlighted or
// normal, the whole-bar inversion of FlashMenuBar, and HiliteMenu.
#include "graphics/drawing_bracket.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "toolbox_ui/menus/menu_internal.h"

// Keeps the menu bar's pixels in step with a few shared variables: the flashed title, the pressed
// title, the inverted flag and the signature of enabled menus. DrawMenuBar compares them with the
// plain state, repaints when they differ and then resets them. FlashMenuBar changes single titles
// or inverts the bar, and HiliteMenu builds on it to keep TheMenu in step. Drawing goes through
// MenuPortScope, so the caller's port comes back afterwards.
SInt16 menuFlashedTitle = 0;

namespace {

// Condenses bit 0 of each bar menu's enableFlags into one word, so that DrawMenuBar notices a menu
// being enabled or disabled without redrawing every time.
UInt32 BarSignature() {
  MenuListHeader* header = orva_entete_liste();
  if (!header) return 0;
  MenuListEntry* entries = orva_entrees_liste();
  UInt32 signature = 0;
  for (SInt16 i = 0; i < header->barCount; ++i)
    if ((*entries[i].menu)->enableFlags & 1) signature |= enableMasks[i & 31];
  return signature;
}

// Baseline of text centred in a band of the given height.
SInt16 Baseline(SInt16 top, SInt16 height) {
  // With top 0, height 19, ascent 12 and descent 3, the baseline is 0 + 4 / 2 + 12 = 14.
  FontInfo fi;
  GetFontInfo(&fi);
  return SInt16(top + (height - (fi.ascent + fi.descent)) / 2 + fi.ascent);
}

void DrawWholeBar() {
  Rect bar = menuBarRect;
  ForeColor(blackColor);
  BackColor(whiteColor);
  EraseRect(&bar);
  MoveTo(bar.left, SInt16(bar.bottom - 1));
  LineTo(SInt16(bar.right - 1), SInt16(bar.bottom - 1));
  MenuListHeader* header = orva_entete_liste();
  if (!header) return;
  orva_place_titres();  // the font may have come after the menus were inserted
  for (SInt16 i = 0; i < header->barCount; ++i) orva_dessine_titre(i, false);
}

}  // namespace

// Draws up to three runs that join up because DrawText advances the pen: "Exit" with index 1 gives
// "E", "x", "it". Toggling the underline keeps the letter distinct even in underlined text. The
// port is left in the given face.
void orva_dessine_texte_acces(const char* text, SInt16 accessIndex, UInt8 face) {
  SInt16 length = 0;
  while (text[length]) ++length;
  if (accessIndex < 0 || accessIndex >= length) {
    TextFace(face);
    DrawText(text, 0, length);
    return;
  }
  TextFace(face);
  if (accessIndex > 0) DrawText(text, 0, accessIndex);
  TextFace(UInt8(face ^ underline));
  DrawText(text, accessIndex, 1);
  TextFace(face);
  if (accessIndex + 1 < length) DrawText(text, SInt16(accessIndex + 1), SInt16(length - accessIndex - 1));
}

void orva_dessine_titre(SInt16 index, bool highlighted) {
  MenuListHeader* header = orva_entete_liste();
  // This also absorbs the -1 that orva_index_menu_barre gives for an ID not in the bar.
  if (!header || index < 0 || index >= header->barCount) return;
  MenuHandle menu = orva_entrees_liste()[index].menu;
  DrawingScope bracket;
  MenuPortScope scope;
  Rect r = orva_rect_titre(index);
  if (highlighted) {
    RGBForeColor(&kMenuSelection);
    PaintRect(&r);
    ForeColor(whiteColor);
  } else {
    BackColor(whiteColor);
    EraseRect(&r);
    ForeColor(((*menu)->enableFlags & 1) ? blackColor : kMenuGrayText);
  }
  TextMode(srcOr);
  MoveTo(SInt16(r.left + kTitlePad), Baseline(r.top, SInt16(r.bottom - r.top)));
  orva_dessine_texte_acces((*menu)->menuTitle, (*menu)->titleAccessIndex, 0);
  ForeColor(blackColor);
  BackColor(whiteColor);
}

void DrawMenuBar() {
  if (!MenuList) return;
  DrawingScope bracket;
  const UInt32 signature = BarSignature();
  if (signature != menuBarSignature || menuFlashedTitle != 0 || menuPressedTitle != 0 || menuBarInverted) {
    MenuPortScope scope;
    DrawWholeBar();
  }
  menuBarSignature = signature;
  // The bar now shows every title plain.
  menuFlashedTitle = 0;
  menuPressedTitle = 0;
  menuBarInverted = false;
  TheMenu = 0;
}

void orva_redessine_barre_menus() {
  // Must come first, as DrawMenuBar skips the drawing when nothing seems to have changed.
  orva_force_dessin_barre();
  DrawMenuBar();
}

void FlashMenuBar(SInt16 menuID) {
  if (!MenuList) return;
  DrawingScope bracket;
  // An inverted bar already shows this title plain, so there is nothing to undo.
  if (menuFlashedTitle != 0 && !menuBarInverted) orva_dessine_titre(orva_index_menu_barre(menuFlashedTitle), false);
  if (menuID == 0) {
    {
      MenuPortScope scope;
      Rect bar = menuBarRect;
      InvertRect(&bar);
    }
    // The first call with 0 inverts the bar but keeps menuFlashedTitle; the second inverts it back
    // and highlights that title again.
    menuBarInverted = !menuBarInverted;
    if (!menuBarInverted && menuFlashedTitle != 0) orva_dessine_titre(orva_index_menu_barre(menuFlashedTitle), true);
  } else if (menuID == menuFlashedTitle) {
    menuFlashedTitle = 0;
  } else {
    menuFlashedTitle = menuID;
    orva_dessine_titre(orva_index_menu_barre(menuID), true);
  }
}

void HiliteMenu(SInt16 menuID) {
  SInt16 id = menuID;
  if (id == 0) {
    id = TheMenu;
    TheMenu = 0;
  }
  // FlashMenuBar(0) would invert the whole bar, so having nothing to unhighlight must end here.
  if (id == 0) return;
  FlashMenuBar(id);
  // Highlighting the same ID twice turns it off, which leaves menuFlashedTitle, and so TheMenu, at
  // 0.
  if (menuID != 0) TheMenu = menuFlashedTitle;
}
