// MenuSelect and PopUpMenuSelect driven by scripted mouse and keyboard events: dragging to an
// item, clicking the title and using the keyboard, moving across titles, submenus, access
// letters, a repaint while open, and pop-up menus.
#include "toolbox_ui/tests/menu_control_fixture.h"

namespace menu_test {
namespace {

// Aims the script at Vert once the submenu is on screen (its items placed).
struct Aim {
  static void Hook() {
    MenuHandle sub = GetMenuHandle(60);
    MenuItemRecord* v = orva_item_numero(sub, 2);
    EventScript& s = *TheScript();
    if (s.next == s.steps.size() && v->itemRect.right > v->itemRect.left && !done) {
      done = true;
      const int h = (v->itemRect.left + v->itemRect.right) / 2, y = (v->itemRect.top + v->itemRect.bottom) / 2;
      s.Move(h, y).Up(h, y);
    }
  }
  static inline bool done = false;
};

class MenuSelectTest : public MenuControlTest {
 protected:
  MenuHandle file, edit, options, colours;
  void SetUp() override {
    MenuControlTest::SetUp();
    file = Make(128, "Fichier", "Nouveau/N;(Ouvrir;-;Quitter/Q");
    edit = Make(129, "Edition", "Annuler;Couleurs;Copier");
    options = Make(130, "Options", "Sons;Main");
    colours = Make(60, "Couleurs", "Rouge;Vert;Bleu");
    SetItemCmd(edit, 2, kHierarchicalCmd);
    SetItemMark(edit, 2, 60);
    const std::vector<UInt8> letters = PString("F_O_Q");
    orva_applique_lettres_acces(file, letters.data(), Size(letters.size()));
    InsertMenu(file, 0);
    InsertMenu(edit, 0);
    InsertMenu(options, 0);
    InsertMenu(colours, -1);
    DrawMenuBar();
  }
  SInt32 Select(SInt16 titleIndex) { return MenuSelect(TitleCentre(titleIndex)); }
};

TEST_F(MenuSelectTest, DragToAnItemAndRelease) {
  const std::vector<UInt8> screen = Screen(R(MBarHeight, 0, wm_test::kScreenHeight, wm_test::kScreenWidth));
  const Point t = TitleCentre(0), quit = ItemCentre(0, 4);
  script.Move(t.h, t.v).Move(quit.h, quit.v).Up(quit.h, quit.v);
  EXPECT_EQ(Select(0), (128 << 16) | 4);
  EXPECT_EQ(TheMenu, 128);
  EXPECT_EQ(menuFlashedTitle, 128);  // stays highlighted until HiliteMenu(0)
  EXPECT_EQ(script.overruns, 0);
  EXPECT_GE(script.flushes, 1);  // pending mouse events go at the end
  EXPECT_TRUE(Screen(R(MBarHeight, 0, wm_test::kScreenHeight, wm_test::kScreenWidth)) == screen);
}

TEST_F(MenuSelectTest, ReleaseOnADisabledItemOrOutsideChoosesNothing) {
  const Point t = TitleCentre(0);
  for (SInt16 item : {SInt16(2), SInt16(3)}) {  // disabled, separator
    const Point p = ItemCentre(0, item);
    script = EventScript{};
    script.Move(t.h, t.v).Move(p.h, p.v).Up(p.h, p.v);
    EXPECT_EQ(Select(0), 0) << item;
    EXPECT_EQ(menuFlashedTitle, 0);
    EXPECT_EQ(TheMenu, 0);
  }
  script = EventScript{};
  script.Move(t.h, t.v).Move(400, 300).Up(400, 300);
  EXPECT_EQ(Select(0), 0);
  EXPECT_EQ(MenuSelect(Point{100, 100}), 0);  // not on a title
}

TEST_F(MenuSelectTest, ClickOnTheTitleThenKeyboard) {
  const Point t = TitleCentre(0);
  // Released in the bar: the menu stays open with its first enabled item highlighted; down
  // skips the disabled item and the separator, and Return chooses.
  script.Move(t.h, t.v).Up(t.h, t.v).Key(31).Key(13);
  EXPECT_EQ(Select(0), (128 << 16) | 4);
  HiliteMenu(0);
  // Up from the first wraps round to the last enabled item.
  script = EventScript{};
  script.Up(t.h, t.v).Key(30).Key(13);
  EXPECT_EQ(Select(0), (128 << 16) | 4);
  HiliteMenu(0);
  // Escape gives up.
  script = EventScript{};
  script.Up(t.h, t.v).Key(27);
  EXPECT_EQ(Select(0), 0);
  EXPECT_EQ(menuFlashedTitle, 0);
}

TEST_F(MenuSelectTest, ArrowsAndTheMouseMoveToOtherMenus) {
  const Point t = TitleCentre(0);
  // Left from the first bar menu goes to the last; right from there back to the first.
  script.Up(t.h, t.v).Key(28).Key(31).Key(13);
  EXPECT_EQ(Select(0), (130 << 16) | 1);
  HiliteMenu(0);
  script = EventScript{};
  // Right goes to Edition, where nothing is highlighted yet: Return then chooses nothing.
  script.Up(t.h, t.v).Key(29).Key(13);
  EXPECT_EQ(Select(0), 0);
  // Moving over another title opens that menu.
  const Point e = TitleCentre(1), copy = ItemCentre(1, 3);
  script = EventScript{};
  script.Move(t.h, t.v).Move(e.h, e.v).Move(copy.h, copy.v).Up(copy.h, copy.v);
  EXPECT_EQ(Select(0), (129 << 16) | 3);
  EXPECT_EQ(TheMenu, 129);
}

TEST_F(MenuSelectTest, AccessLetterChoosesAtOnce) {
  const Point t = TitleCentre(0);
  script.Up(t.h, t.v).Key('q');
  EXPECT_EQ(Select(0), (128 << 16) | 4);
  HiliteMenu(0);
  // A disabled item's letter highlights it but chooses nothing.
  script = EventScript{};
  script.Up(t.h, t.v).Key('O');
  EXPECT_EQ(Select(0), 0);
}

TEST_F(MenuSelectTest, SubmenuByMouseAndByKeyboard) {
  const Point t = TitleCentre(1), parent = ItemCentre(1, 2);
  // Rest on the hierarchical item, move a little (the submenu opens), then into the submenu and
  // release on Vert: the hook aims at Vert once the submenu is on screen.
  script.Move(t.h, t.v).Move(parent.h, parent.v).Move(parent.h + 1, parent.v).Move(parent.h + 1, parent.v);
  Aim::done = false;
  MenuHook = Aim::Hook;
  EXPECT_EQ(Select(1), (60 << 16) | 2);
  MenuHook = nullptr;
  EXPECT_EQ(TheMenu, 129);
  HiliteMenu(0);

  // Keyboard: down to the hierarchical item, right opens it, down and Return choose in it; left
  // inside the submenu closes it back to the parent.
  script = EventScript{};
  script.Up(t.h, t.v).Key(31).Key(29).Key(31).Key(31).Key(13);
  EXPECT_EQ(Select(1), (60 << 16) | 2);
  HiliteMenu(0);
  script = EventScript{};
  script.Up(t.h, t.v).Key(31).Key(29).Key(28).Key(31).Key(13);
  EXPECT_EQ(Select(1), (129 << 16) | 3);
  HiliteMenu(0);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(MenuSelectTest, RepaintWhileOpenDrawsTheMenuAgain) {
  // The mark is cleared when the menu opens (a stale paint does not count) and seen at the first
  // step: the menu is opened again and tracking goes on.
  static int calls;
  calls = 0;
  orva_marque_peinture = [] {
    ++calls;
    return calls == 1 || calls == 2;
  };
  const Point t = TitleCentre(0), quit = ItemCentre(0, 4);
  script.Move(t.h, t.v).Move(quit.h, quit.v).Up(quit.h, quit.v);
  const SInt32 chosen = Select(0);
  orva_marque_peinture = nullptr;
  EXPECT_EQ(chosen, (128 << 16) | 4);
  EXPECT_GE(calls, 4);  // clear, seen, clear again, then one look per step
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(MenuSelectTest, NegativeMenuIDGivesNothing) {
  MenuHandle system = Make(-9999, "Systeme", "Fermer");
  InsertMenu(system, 0);
  const Point t = TitleCentre(3), item = ItemCentre(3, 1);
  script.Move(t.h, t.v).Move(item.h, item.v).Up(item.h, item.v);
  EXPECT_EQ(Select(3), 0);
  EXPECT_EQ(TheMenu, 0);
}

TEST_F(MenuSelectTest, PopUpMenus) {
  MenuHandle pop = Make(140, "", "Un;Deux;Trois");
  InsertMenu(pop, -1);
  const Point start{200, 300};
  script.mouse = start;
  // Where the items will be: item 2 at the start point.
  (*pop)->menuProc(kMenuSizeMsg, pop, nullptr, Point{0, 0}, nullptr);
  Rect r{0, 0, 0, 0};
  SInt16 item = 2;
  (*pop)->menuProc(kMenuPopUpMsg, pop, &r, start, &item);
  const MenuItemRecord* three = orva_item_numero(pop, 3);
  const Point p3{SInt16(r.top + (three->itemRect.top + three->itemRect.bottom) / 2), SInt16(r.left + 20)};
  script.Move(start.h, start.v).Move(p3.h, p3.v).Up(p3.h, p3.v);
  EXPECT_EQ(PopUpMenuSelect(pop, start.v, start.h, 2), (140 << 16) | 3);
  EXPECT_EQ(TheMenu, 0);  // pop-ups leave the bar alone

  // Released outside the pull-down: nothing.
  script = EventScript{};
  script.mouse = start;
  script.Move(start.h, start.v).Move(p3.h, p3.v).Move(600, 450).Up(600, 450);
  EXPECT_EQ(PopUpMenuSelect(pop, start.v, start.h, 2), 0);

  // A paint from before the pop-up opened does not end it.
  static int popCalls;
  popCalls = 0;
  orva_marque_peinture = [] { return ++popCalls == 1; };
  script = EventScript{};
  script.mouse = start;
  script.Move(start.h, start.v).Move(p3.h, p3.v).Up(p3.h, p3.v);
  EXPECT_EQ(PopUpMenuSelect(pop, start.v, start.h, 2), (140 << 16) | 3);

  // A repaint while it is open ends a pop-up with no choice.
  orva_marque_peinture = [] { return true; };
  script = EventScript{};
  script.mouse = start;
  script.Move(p3.h, p3.v).Up(p3.h, p3.v);
  EXPECT_EQ(PopUpMenuSelect(pop, start.v, start.h, 2), 0);
  orva_marque_peinture = nullptr;
}

}  // namespace
}  // namespace menu_test
