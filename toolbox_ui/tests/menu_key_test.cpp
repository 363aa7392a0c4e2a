// MenuKey: command keys with check marks, disabled items and menus, submenus of hierarchical
// items (in the list or loaded from their resource), and the highlighted title.
#include "toolbox_ui/tests/menu_control_fixture.h"

namespace menu_test {
namespace {

class MenuKeyTest : public MenuControlTest {
 protected:
  std::vector<BuiltResource> ExtraResources() override {
    // A submenu that is only a resource: MenuKey loads it.
    return {{FourCC("MENU"), 77, std::nullopt, 0, MenuBytes(77, 0xFFFFFFFFu, "Loin", {{"Lointain", 0, 'L', 0, 0}})}};
  }
  MenuHandle file, edit, options, sub;
  void SetUp() override {
    MenuControlTest::SetUp();
    file = Make(128, "Fichier", "Nouveau/N;Ouvrir/O;(Fermer/W;-;Quitter/Q");
    edit = Make(129, "Edition", "Annuler/Z;-;Copier/C;Couleurs;Loin");
    options = Make(130, "Options", "Sons/S;Main/M");
    sub = Make(60, "Couleurs", "Rouge/R;Vert/V");
    SetItemCmd(edit, 4, kHierarchicalCmd);
    SetItemMark(edit, 4, 60);
    SetItemCmd(edit, 5, kHierarchicalCmd);
    SetItemMark(edit, 5, 77);
    InsertMenu(file, 0);
    InsertMenu(edit, 0);
    InsertMenu(options, 0);
    InsertMenu(sub, -1);
  }
};

TEST_F(MenuKeyTest, FindsEnabledItemsOnly) {
  struct Case {
    char key;
    SInt32 expected;
  } cases[] = {
      {'N', (128 << 16) | 1},
      {'n', (128 << 16) | 1},  // either case
      {'W', 0},                // the item is disabled
      {'C', (129 << 16) | 3},
      {'Q', (128 << 16) | 5},
      {'X', 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MenuKey(c.key), c.expected) << c.key;
    HiliteMenu(0);
  }
}

TEST_F(MenuKeyTest, CheckedItemsAnswerAndDisabledMenusDoNot) {
  CheckItem(options, 1, true);
  EXPECT_EQ(MenuKey('S'), (130 << 16) | 1);
  HiliteMenu(0);
  DisableItem(options, 0);
  EXPECT_EQ(MenuKey('S'), 0);
  EXPECT_EQ(MenuKey('M'), 0);
  EnableItem(options, 0);
  EXPECT_EQ(MenuKey('M'), (130 << 16) | 2);
}

TEST_F(MenuKeyTest, SearchesSubmenusOfHierarchicalItems) {
  EXPECT_EQ(MenuKey('R'), (60 << 16) | 1);
  HiliteMenu(0);
  EXPECT_EQ(MenuKey('L'), (77 << 16) | 1);  // read from its resource and disposed of again
  HiliteMenu(0);
  // A disabled hierarchical item hides its submenu; the submenu itself is still a pop-up menu of
  // the list and answers on its own.
  DisableItem(edit, 4);
  EXPECT_EQ(MenuKey('V'), (60 << 16) | 2);
  EXPECT_EQ(TheMenu, 0);  // a pop-up menu has no title to highlight
}

TEST_F(MenuKeyTest, HighlightsTheTitleUntilHiliteMenuZero) {
  DrawMenuBar();
  ASSERT_EQ(MenuKey('C'), (129 << 16) | 3);
  EXPECT_EQ(TheMenu, 129);
  EXPECT_EQ(menuFlashedTitle, 129);
  const Rect title = orva_rect_titre(1);
  const UInt8 selection = UInt8(wm_test::Pixel(title.left + 1, title.top + 2));
  EXPECT_NE(selection, kCubeWhite);
  HiliteMenu(0);
  EXPECT_EQ(TheMenu, 0);
  EXPECT_EQ(menuFlashedTitle, 0);
  EXPECT_EQ(wm_test::Pixel(title.left + 1, title.top + 2), kCubeWhite);
}

TEST_F(MenuKeyTest, SubmenuNamingItsOwnMenuDoesNotLoop) {
  MenuHandle loop = Make(61, "Boucle", "Encore");
  SetItemCmd(loop, 1, kHierarchicalCmd);
  SetItemMark(loop, 1, 61);
  InsertMenu(loop, -1);
  EXPECT_EQ(MenuKey('J'), 0);
}

}  // namespace
}  // namespace menu_test
