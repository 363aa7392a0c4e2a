// The layer's menu routine (draw, choose, size, pop-up placement) and item routine, in the look
// of Windows 3.1 menus: white pull-downs with a black frame and a shadow, the chosen item in the
// selection colour, etched separators, gray disabled items.
#include "graphics/color_icon.h"
#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "toolbox_ui/menus/menu_internal.h"

namespace {

// Sizes, places, draws and tracks a pull-down, one message at a time, with each item's itemRect as
// the shared state. Sizing comes first: it measures the items and writes rectangles relative to
// the pull-down's top-left, plus the menu's width and height. Pop-up placement needs those
// relative values, and orva_place_items then shifts them to the screen, where drawing and choosing
// expect them. Items are painted through the menu's itemProc, for which orva_item_menu_standard is
// the standard routine.
constexpr SInt16 kIconResourceBase = 256;  // item icon n is 'cicn' 256 + n
constexpr SInt16 kItemVerticalPad = 4;

// itemCmd doubles as the submenu marker, so an item with a submenu shows an arrow in place of a
// command key.
bool HasSubmenu(const MenuItemRecord* item) { return item->itemCmd == kHierarchicalCmd; }

SInt16 TextHeight() {
  FontInfo fi;
  GetFontInfo(&fi);
  return SInt16(fi.ascent + fi.descent + fi.leading);
}

// The 4 extra pixels leave 2 on each side of the icon as DrawItemContent places it.
SInt16 IconWidth(const MenuItemRecord* item) { return item->itemIcon ? SInt16(kIconColumn + 4) : SInt16(0); }

void Measure(MenuItemRecord* item) {
  if (orva_item_separateur(item)) {
    item->itemHeight = kSeparatorHeight;
    item->itemWidth = SInt16(kMarkColumn + kItemRightPad);
    return;
  }
  // Only the item's text is drawn in its own style, so the face goes back to plain before the
  // prefix and the command key are measured. These sums must match the advances in
  // DrawItemContent, or texts and keys overlap.
  TextFace(item->itemStyle);
  SInt16 width = SInt16(IconWidth(item) + kMarkColumn + StringWidth(item->text) + kItemRightPad);
  TextFace(0);
  if (item->itemPrefix) width = SInt16(width + CharWidth(item->itemPrefix) + CharWidth(' '));
  if (HasSubmenu(item))
    width = SInt16(width + kSubmenuArrowWidth);
  else if (item->itemCmd)
    width = SInt16(width + kCommandGap + CharWidth(commandMark) + CharWidth(item->itemCmd));
  SInt16 height = SInt16(TextHeight() + kItemVerticalPad);
  // An icon needs 34 pixels: its 32 and one above and below.
  if (item->itemIcon && height < kIconColumn + 2) height = SInt16(kIconColumn + 2);
  item->itemWidth = width;
  item->itemHeight = height;
}

// Lays the items out in columns (rectangles relative to the pull-down's top-left).
void LayOut(MenuHandle menu) {
  // The measuring calls use the current port's font, so the menu port has to be current
  // throughout.
  MenuPortScope scope;
  const SInt16 room = SInt16(screenBits.bounds.bottom - screenBits.bounds.top - MBarHeight);
  SInt16 columnLeft = 0, columnWidth = 0, y = 0, tallest = 0;
  MenuItemRecord* columnFirst = (*menu)->menuItems;
  // A column's right edge is known only after its widest item, so it is filled in here for the
  // items from columnFirst up to, but not including, end.
  auto closeColumn = [&](MenuItemRecord* end) {
    for (MenuItemRecord* p = columnFirst; p != end; p = p->next) p->itemRect.right = SInt16(columnLeft + columnWidth);
  };
  for (MenuItemRecord* item = (*menu)->menuItems; item; item = item->next) {
    Measure(item);
    // With 460 pixels of room and items 20 high, the 22nd item ends at 442 and stays, while the
    // 23rd would end at 462, past 456, and opens a new column. The y > 0 test keeps an oversized
    // item from leaving an empty column behind it.
    if (y > 0 && 2 + y + item->itemHeight > room - 4) {
      // Must run before columnLeft, columnWidth and columnFirst move on, because it reads all
      // three.
      closeColumn(item);
      if (y > tallest) tallest = y;
      columnLeft = SInt16(columnLeft + columnWidth + 2);
      columnWidth = 0;
      y = 0;
      columnFirst = item;
    }
    item->itemRect = Rect{SInt16(2 + y), columnLeft, SInt16(2 + y + item->itemHeight), columnLeft};
    y = SInt16(y + item->itemHeight);
    if (item->itemWidth > columnWidth) columnWidth = item->itemWidth;
  }
  closeColumn(nullptr);
  if (y > tallest) tallest = y;
  (*menu)->menuWidth = SInt16(columnLeft + columnWidth);
  (*menu)->menuHeight = SInt16(tallest + 4);
}

// The frame lies one pixel outside menuRect. For a rectangle from 20 to 120 down and 10 to 110
// across, it spans 19 to 121 and 9 to 111; the shadow strips start 2 pixels in, at 21 and 11, so
// the top-right and bottom-left corners stay bare.
void DrawFrame(const Rect& menuRect) {
  Rect frame = menuRect;
  InsetRect(&frame, -1, -1);
  ForeColor(blackColor);
  FrameRect(&frame);
  ForeColor(kMenuDarkLine);
  Rect right{SInt16(frame.top + kShadow), frame.right, SInt16(frame.bottom + kShadow), SInt16(frame.right + kShadow)};
  Rect bottom{frame.bottom, SInt16(frame.left + kShadow), SInt16(frame.bottom + kShadow),
              SInt16(frame.right + kShadow)};
  PaintRect(&right);
  PaintRect(&bottom);
  ForeColor(blackColor);
  BackColor(whiteColor);
  Rect inside = menuRect;
  EraseRect(&inside);
}

void DrawCheck(SInt16 left, SInt16 baseline) {
  // A tick drawn with the pen, so that it does not depend on the font having the glyph.
  const SInt16 x = SInt16(left + 3), y = SInt16(baseline - 4);
  // The second pass, one pixel lower, thickens the stroke.
  for (SInt16 i = 0; i < 2; ++i) {
    MoveTo(x, SInt16(y + i));
    LineTo(SInt16(x + 2), SInt16(y + 2 + i));
    LineTo(SInt16(x + 7), SInt16(y - 3 + i));
  }
}

void DrawSubmenuArrow(const Rect& r, SInt16 baseline) {
  const SInt16 x = SInt16(r.right - kSubmenuArrowWidth + 3);
  const SInt16 mid = SInt16(baseline - 4);
  // Four vertical strokes of 7, 5, 3 and 1 pixels form a triangle pointing right.
  for (SInt16 i = 0; i < 4; ++i) {
    MoveTo(SInt16(x + i), SInt16(mid - 3 + i));
    LineTo(SInt16(x + i), SInt16(mid + 3 - i));
  }
}

// Sets no colour of its own: the caller chooses the foreground, which lets a disabled item be
// drawn twice in different colours.
void DrawItemContent(MenuItemRecord* item, const Rect& r, SInt16 baseline) {
  SInt16 x = r.left;
  if (item->itemIcon) {
    if (CIconHandle icon = GetCIcon(SInt16(kIconResourceBase + item->itemIcon))) {
      Rect ir{SInt16(r.top + 1), SInt16(x + 2), SInt16(r.top + 1 + kIconColumn), SInt16(x + 2 + kIconColumn)};
      PlotCIcon(&ir, icon);
      DisposCIcon(icon);
    }
    // Advances even when the icon could not be loaded, so the text stays where Measure reserved
    // room for it.
    x = SInt16(x + IconWidth(item));
  }
  if (item->itemMark && !HasSubmenu(item)) {
    if (item->itemMark == checkMark) {
      DrawCheck(x, baseline);
    } else {
      MoveTo(SInt16(x + 3), baseline);
      DrawChar(item->itemMark);
    }
  }
  MoveTo(SInt16(x + kMarkColumn), baseline);
  if (item->itemPrefix) {
    DrawChar(item->itemPrefix);
    DrawChar(' ');
  }
  orva_dessine_texte_acces(item->text, item->itemAccessIndex, item->itemStyle);
  // The text call leaves the item's style in the port, and the command key has to be plain as it
  // was measured.
  TextFace(0);
  if (HasSubmenu(item)) {
    DrawSubmenuArrow(r, baseline);
  } else if (item->itemCmd) {
    const SInt16 w = SInt16(CharWidth(commandMark) + CharWidth(item->itemCmd));
    // Keys end 8 pixels before the right edge: with the edge at 200 and a key 20 wide, drawing
    // starts at 172.
    MoveTo(SInt16(r.right - kItemRightPad / 2 - w), baseline);
    DrawChar(commandMark);
    DrawChar(item->itemCmd);
  }
}

}  // namespace

// Paints in the current port and expects itemRect in that port's coordinates, so callers open a
// MenuPortScope first. A separator looks the same whether highlighted or not.
void orva_item_menu_standard(MenuHandle menu, MenuItemRecord* item, SInt16 itemNo, bool highlighted) {
  if (!menu || !item) return;
  const Rect r = item->itemRect;
  item->drawnState = highlighted ? 1 : 0;
  if (orva_item_separateur(item)) {
    BackColor(whiteColor);
    EraseRect(&r);
    // Centres the pair of lines: in a separator 8 pixels high they fall on rows 3 and 4.
    const SInt16 mid = SInt16(r.top + (r.bottom - r.top) / 2 - 1);
    ForeColor(kMenuDarkLine);
    MoveTo(r.left, mid);
    LineTo(SInt16(r.right - 1), mid);
    ForeColor(kMenuLightLine);
    MoveTo(r.left, SInt16(mid + 1));
    LineTo(SInt16(r.right - 1), SInt16(mid + 1));
    ForeColor(blackColor);
    return;
  }
  const bool enabled = orva_item_actif(menu, itemNo);
  FontInfo fi;
  GetFontInfo(&fi);
  const SInt16 textTop = SInt16(r.top + (r.bottom - r.top - (fi.ascent + fi.descent)) / 2);
  const SInt16 baseline = SInt16(textTop + fi.ascent);
  // srcOr adds only the glyphs' own pixels, so the background stays, and so does the light copy
  // beneath embossed text.
  TextMode(srcOr);
  if (highlighted) {
    RGBForeColor(&kMenuSelection);
    PaintRect(&r);
    ForeColor(enabled ? whiteColor : kMenuGrayText);
    DrawItemContent(item, r, baseline);
  } else {
    BackColor(whiteColor);
    EraseRect(&r);
    if (enabled) {
      ForeColor(blackColor);
      DrawItemContent(item, r, baseline);
    } else {
      // Embossed: a light copy one pixel down and right under the gray one.
      Rect shifted = r;
      OffsetRect(&shifted, 1, 1);
      ForeColor(whiteColor);
      DrawItemContent(item, shifted, SInt16(baseline + 1));
      ForeColor(kMenuGrayText);
      DrawItemContent(item, r, baseline);
    }
  }
  ForeColor(blackColor);
  BackColor(whiteColor);
}

void orva_menu_standard(SInt16 message, MenuHandle menu, Rect* menuRect, Point hitPt, SInt16* whichItem) {
  if (!menu || !*menu) return;
  switch (message) {
    case kMenuDrawMsg: {
      DrawingScope bracket;
      MenuPortScope scope;
      DrawFrame(*menuRect);
      SInt16 n = 1;
      for (MenuItemRecord* item = (*menu)->menuItems; item; item = item->next, ++n)
        (*menu)->itemProc(menu, item, n, false);
      break;
    }
    // whichItem carries the previous choice in and the new one out. Separators, disabled items and
    // points outside the menu all give 0.
    case kMenuChooseMsg: {
      SInt16 hit = 0, n = 1;
      if (PtInRect(hitPt, menuRect)) {
        for (MenuItemRecord* item = (*menu)->menuItems; item; item = item->next, ++n) {
          if (PtInRect(hitPt, &item->itemRect)) {
            if (!orva_item_separateur(item) && orva_item_actif(menu, n)) hit = n;
            break;
          }
        }
      }
      // Redraws only on a change, which avoids flicker while the mouse stays on one item. Moving
      // from item 2 to item 3 draws 2 normal and 3 highlighted; moving on to a separator draws 3
      // normal and stores 0.
      if (hit != *whichItem) {
        DrawingScope bracket;
        MenuPortScope scope;
        if (MenuItemRecord* old = orva_item_numero(menu, *whichItem)) (*menu)->itemProc(menu, old, *whichItem, false);
        if (MenuItemRecord* now = orva_item_numero(menu, hit)) (*menu)->itemProc(menu, now, hit, true);
        *whichItem = hit;
      }
      break;
    }
    case kMenuSizeMsg:
      LayOut(menu);
      break;
    case kMenuPopUpMsg: {
      SInt16 offset = 0;
      // Raises the menu so that the current item lands on the given point: with v 100 and an item
      // top of 42, the menu starts at 58. This relies on itemRect still being relative to the
      // pull-down.
      if (MenuItemRecord* item = orva_item_numero(menu, *whichItem)) offset = item->itemRect.top;
      Rect r{SInt16(hitPt.v - offset), hitPt.h, 0, 0};
      r.bottom = SInt16(r.top + (*menu)->menuHeight);
      r.right = SInt16(r.left + (*menu)->menuWidth);
      const Rect& screen = screenBits.bounds;
      // The order decides which edge wins when the menu is too large: left is corrected after
      // right and top after bottom, so the top-left corner stays in view.
      if (r.right > screen.right - 2) OffsetRect(&r, SInt16(screen.right - 2 - r.right), 0);
      if (r.left < screen.left + 2) OffsetRect(&r, SInt16(screen.left + 2 - r.left), 0);
      if (r.bottom > screen.bottom - 2) OffsetRect(&r, 0, SInt16(screen.bottom - 2 - r.bottom));
      if (r.top < MBarHeight + 2) OffsetRect(&r, 0, SInt16(MBarHeight + 2 - r.top));
      *menuRect = r;
      break;
    }
    default:
      break;
  }
}

// Moves the items' rectangles from the pull-down's own coordinates onto the screen.
void orva_place_items(MenuHandle menu, const Rect& menuRect) {
  // Adds to the present position, so it must run once per sizing; a second call would shift the
  // items again.
  for (MenuItemRecord* item = (*menu)->menuItems; item; item = item->next)
    OffsetRect(&item->itemRect, menuRect.left, menuRect.top);
}
