// MenuSelect and PopUpMenuSelect: one pull-down after the other is opened, drawn over saved
// pixels and tracked through the event hooks until an item is chosen or the user gives up.
#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/event_record.h"
#include "toolbox_ui/menus/menu_internal.h"

MenuRepaintMarkProc orva_marque_peinture = nullptr;

namespace {

constexpr int kMaxMenuDepth = 8;     // submenus within submenus; also stops a menu that names itself
constexpr SInt16 kPopUpSlop = 3;     // the area around a pop-up's start point
constexpr SInt16 kBottomMargin = 8;  // a pull-down ends this far above the screen's bottom

enum class Kind { bar, popUp, sub };
enum class Outcome { chosen, none, closed, previous, next, repaint };

struct Result {
  Outcome outcome = Outcome::none;
  SInt32 choice = 0;
  SInt16 barIndex = -1;  // for next: the bar menu to open
};

struct Open {
  MenuHandle menu;
  Rect rect;
  Kind kind;
  Rect startArea;   // a mouse-up here keeps the menu open
  Rect parentRect;  // a submenu's parent pull-down (empty otherwise)
  int depth;
  bool fromBar;                     // the chain starts at a bar menu
  MenuHandle chain[kMaxMenuDepth];  // the menus open above this one, this one last
};

Result Track(Open& open);

bool MarkTaken() { return orva_marque_peinture && orva_marque_peinture(); }

SInt16 BarIndexAt(Point pt) {
  MenuListHeader* header = orva_entete_liste();
  if (!header || !PtInRect(pt, &menuBarRect)) return -1;
  for (SInt16 i = 0; i < header->barCount; ++i) {
    Rect r = orva_rect_titre(i);
    r.bottom = menuBarRect.bottom;
    if (PtInRect(pt, &r)) return i;
  }
  return -1;
}

void Highlight(Open& open, SInt16* item, SInt16 n) {
  if (n == *item) return;
  MenuHandle menu = open.menu;
  DrawingScope bracket;
  MenuPortScope scope;
  if (MenuItemRecord* old = orva_item_numero(menu, *item)) (*menu)->itemProc(menu, old, *item, false);
  if (MenuItemRecord* now = orva_item_numero(menu, n)) (*menu)->itemProc(menu, now, n, true);
  *item = n;
}

// The next (step 1) or previous (-1) enabled item after `from`, wrapping, at most one turn.
SInt16 StepItem(MenuHandle menu, SInt16 from, int step) {
  const SInt16 count = CountMItems(menu);
  if (count == 0) return from;
  SInt16 n = from;
  for (SInt16 tries = 0; tries < count; ++tries) {
    n = SInt16(n + step);
    if (n > count) n = 1;
    if (n < 1) n = count;
    if (orva_item_actif(menu, n) && !orva_item_separateur(orva_item_numero(menu, n))) return n;
  }
  return from;
}

MenuItemRecord* SubmenuItem(MenuHandle menu, SInt16 item) {
  MenuItemRecord* p = orva_item_numero(menu, item);
  return p && p->itemCmd == kHierarchicalCmd ? p : nullptr;
}

// Opens and tracks the submenu of `item` (the highlighted item of `parent`).
Result OpenSubmenu(Open& parent, SInt16 item, bool* opened) {
  *opened = false;
  MenuItemRecord* p = SubmenuItem(parent.menu, item);
  if (!p || !orva_item_actif(parent.menu, item) || parent.depth + 1 >= kMaxMenuDepth) return {};
  MenuHandle sub = GetMenuHandle(SInt16(p->itemMark));
  if (!sub) return {};
  for (int i = 0; i <= parent.depth; ++i)
    if (parent.chain[i] == sub) return {};
  (*sub)->menuProc(kMenuSizeMsg, sub, nullptr, Point{0, 0}, nullptr);
  Rect r{SInt16(p->itemRect.top - 2), SInt16(parent.rect.right + 1), 0, 0};
  r.bottom = SInt16(r.top + (*sub)->menuHeight);
  r.right = SInt16(r.left + (*sub)->menuWidth);
  const Rect& screen = screenBits.bounds;
  if (r.right > screen.right - 2) OffsetRect(&r, SInt16(parent.rect.left - 1 - r.right), 0);
  if (r.left < screen.left + 2) OffsetRect(&r, SInt16(screen.left + 2 - r.left), 0);
  if (r.bottom > screen.bottom - 2) OffsetRect(&r, 0, SInt16(screen.bottom - 2 - r.bottom));
  if (r.top < MBarHeight + 2) OffsetRect(&r, 0, SInt16(MBarHeight + 2 - r.top));
  orva_place_items(sub, r);
  Open child{sub, r, Kind::sub, p->itemRect, parent.rect, parent.depth + 1, parent.fromBar, {}};
  for (int i = 0; i <= parent.depth; ++i) child.chain[i] = parent.chain[i];
  child.chain[child.depth] = sub;
  *opened = true;
  return Track(child);
}

// A submenu's result seen from its parent: closed means stay here.
bool Ends(const Result& r) { return r.outcome != Outcome::closed; }

Result Choose(Open& open, SInt16 item) {
  Result r;
  if (item >= 1 && orva_item_actif(open.menu, item) && !orva_item_separateur(orva_item_numero(open.menu, item))) {
    r.outcome = Outcome::chosen;
    r.choice = (SInt32((*open.menu)->menuID) << 16) | UInt16(item);
  }
  return r;
}

Result Steps(Open& open) {
  MenuHandle menu = open.menu;
  SInt16 item = 0;
  Point last = toolbox_events::MouseGlobal();
  for (;;) {
    if (MarkTaken()) return Result{Outcome::repaint, 0, -1};
    SystemTask();
    EventRecord ev{};
    const bool got = toolbox_events::Next(everyEvent, &ev);
    const Point mouse = toolbox_events::MouseGlobal();
    if (got && ev.what == mouseUp) {
      if (PtInRect(ev.where, &open.startArea)) {
        if (item == 0) Highlight(open, &item, StepItem(menu, 0, 1));
      } else {
        if (open.kind == Kind::popUp && !PtInRect(ev.where, &open.rect)) return {};
        // The item under the release point counts even when no move was seen before it.
        SInt16 at = item;
        (*menu)->menuProc(kMenuChooseMsg, menu, &open.rect, ev.where, &at);
        item = at;
        return Choose(open, item);
      }
    } else if (got && (ev.what == keyDown || ev.what == autoKey)) {
      const UInt8 ch = UInt8(ev.message & 0xFF);
      if (ch == 10 || ch == 13) {
        bool opened = false;
        Result r = OpenSubmenu(open, item, &opened);
        if (!opened) return Choose(open, item);
        if (Ends(r)) return r;
      } else if (ch == 27) {
        return open.kind == Kind::bar ? Result{} : Result{Outcome::closed, 0, -1};
      } else if (ch == 28) {
        if (open.kind != Kind::bar) return Result{Outcome::closed, 0, -1};
        return Result{Outcome::previous, 0, -1};  // (only a bar menu gets here)
      } else if (ch == 29) {
        bool opened = false;
        Result r = OpenSubmenu(open, item, &opened);
        if (opened) {
          if (Ends(r)) return r;
        } else if (open.fromBar) {
          return Result{Outcome::next, 0, -1};
        }
      } else if (ch == 30 || ch == 31) {
        Highlight(open, &item, StepItem(menu, item, ch == 30 ? -1 : 1));
      } else {
        const UInt8 key = UInt8(ch & 0xDF);
        SInt16 n = 1;
        for (MenuItemRecord* p = (*menu)->menuItems; p; p = p->next, ++n) {
          if (p->itemAccessKey != 0 && p->itemAccessKey == key) {
            Highlight(open, &item, n);
            return Choose(open, n);
          }
        }
      }
    } else if (!(mouse == last)) {
      // A submenu closes when the mouse goes back to another place of its parent.
      if (open.kind == Kind::sub && PtInRect(mouse, &open.parentRect) && !PtInRect(mouse, &open.startArea))
        return Result{Outcome::closed, 0, -1};
      {
        bool opened = false;
        Result r = OpenSubmenu(open, item, &opened);
        if (opened && Ends(r)) return r;
      }
      SInt16 at = item;
      {
        DrawingScope bracket;
        (*menu)->menuProc(kMenuChooseMsg, menu, &open.rect, mouse, &at);
      }
      item = at;
      if (open.fromBar) {
        const SInt16 bar = BarIndexAt(mouse);
        const SInt16 own = orva_index_menu_barre((*open.chain[0])->menuID);
        if (bar >= 0 && bar != own) return Result{Outcome::next, 0, bar};
      }
    }
    last = mouse;
    if (MenuHook) MenuHook();
  }
}

Result Track(Open& open) {
  PortScope caller(nullptr, NoPortBefore::kKeep);
  const Rect area = orva_rect_sauvegarde(open.rect);
  // A paint from before this menu opened does not count.
  MarkTaken();
  {
    DrawingScope bracket;
    MenuPortScope scope;
    orva_sauve_ecran(open.menu, area);
    (*open.menu)->menuProc(kMenuDrawMsg, open.menu, &open.rect, Point{0, 0}, nullptr);
  }
  Result r = Steps(open);
  toolbox_events::Flush(mDownMask | mUpMask, 0);
  // Items are drawn plain again for the next opening.
  for (MenuItemRecord* p = (*open.menu)->menuItems; p; p = p->next) p->drawnState = 0;
  orva_restaure_ecran(open.menu, area);
  return r;
}

}  // namespace

Rect orva_rect_menu_deroulant(SInt16 index) {
  MenuHandle menu = orva_entrees_liste()[index].menu;
  Rect r{MBarHeight, orva_entrees_liste()[index].titleLeft, 0, 0};
  r.bottom = SInt16(r.top + (*menu)->menuHeight);
  r.right = SInt16(r.left + (*menu)->menuWidth);
  const Rect& screen = screenBits.bounds;
  if (r.bottom > screen.bottom - kBottomMargin) OffsetRect(&r, 0, SInt16(screen.bottom - kBottomMargin - r.bottom));
  if (r.right > screen.right - kShadow) OffsetRect(&r, SInt16(screen.right - kShadow - r.right), 0);
  if (r.left < screen.left + 1) OffsetRect(&r, SInt16(screen.left + 1 - r.left), 0);
  return r;
}

SInt32 MenuSelect(Point startPt) {
  SInt16 index = BarIndexAt(startPt);
  if (index < 0) return 0;
  for (;;) {
    MenuListHeader* header = orva_entete_liste();
    MenuHandle menu = orva_entrees_liste()[index].menu;
    const SInt16 id = (*menu)->menuID;
    (*menu)->menuProc(kMenuSizeMsg, menu, nullptr, Point{0, 0}, nullptr);
    Open open{menu, orva_rect_menu_deroulant(index), Kind::bar, menuBarRect, Rect{0, 0, 0, 0}, 0, true, {}};
    open.chain[0] = menu;
    orva_place_items(menu, open.rect);
    if (menuFlashedTitle != id) FlashMenuBar(id);
    Result r = Track(open);
    if (r.outcome == Outcome::chosen) {
      if (SInt16(r.choice >> 16) < 0) {
        FlashMenuBar(id);
        return 0;
      }
      TheMenu = id;
      return r.choice;
    }
    if (menuFlashedTitle == id) FlashMenuBar(id);
    header = orva_entete_liste();
    switch (r.outcome) {
      case Outcome::next:
        index = r.barIndex >= 0 ? r.barIndex : SInt16((index + 1) % header->barCount);
        break;
      case Outcome::previous:
        index = SInt16((index + header->barCount - 1) % header->barCount);
        break;
      case Outcome::repaint:
        break;  // the same menu, drawn anew over the repainted screen
      default:
        return 0;
    }
  }
}

SInt32 PopUpMenuSelect(MenuHandle menu, SInt16 top, SInt16 left, SInt16 popUpItem) {
  if (!menu || !*menu) return 0;
  (*menu)->menuProc(kMenuSizeMsg, menu, nullptr, Point{0, 0}, nullptr);
  Rect r{0, 0, 0, 0};
  SInt16 item = popUpItem;
  (*menu)->menuProc(kMenuPopUpMsg, menu, &r, Point{top, left}, &item);
  orva_place_items(menu, r);
  const Point mouse = toolbox_events::MouseGlobal();
  Rect start{SInt16(mouse.v - kPopUpSlop), SInt16(mouse.h - kPopUpSlop), SInt16(mouse.v + kPopUpSlop + 1),
             SInt16(mouse.h + kPopUpSlop + 1)};
  Open open{menu, r, Kind::popUp, start, Rect{0, 0, 0, 0}, 0, false, {}};
  open.chain[0] = menu;
  Result result = Track(open);
  return result.outcome == Outcome::chosen ? result.choice : 0;
}
