// Drawing the menu bar and the pull-downs: DrawMenuBar only when something changed,
// FlashMenuBar's states, the pull-down's place near the screen's bottom, pop-up placement,
// column layout, and the pictures of the bar with an open menu.
#include "toolbox_ui/tests/menu_control_fixture.h"

namespace menu_test {
namespace {

constexpr UInt8 kBarMarker = 5;  // a colour the menu bar never uses

using wm_test::AllPixels;
using wm_test::FillScreenRect;
using wm_test::Pixel;

class MenuDrawing : public MenuControlTest {
 protected:
  MenuHandle file, edit;
  void SetUp() override {
    MenuControlTest::SetUp();
    file = Make(128, "Fichier", "Nouveau/N;Ouvrir/O");
    edit = Make(129, "Edition", "Annuler/Z;-;Copier/C");
    InsertMenu(file, 0);
    InsertMenu(edit, 0);
    DrawMenuBar();
  }
  Rect Bar() const { return R(0, 0, MBarHeight, wm_test::kScreenWidth); }
};

TEST_F(MenuDrawing, DrawMenuBarOnlyWhenSomethingChanged) {
  const Rect bar = Bar();
  FillScreenRect(bar, kBarMarker);
  DrawMenuBar();
  EXPECT_TRUE(AllPixels(bar, kBarMarker)) << "nothing changed, nothing drawn";

  DisableItem(edit, 0);
  DrawMenuBar();
  EXPECT_FALSE(AllPixels(bar, kBarMarker));
  FillScreenRect(bar, kBarMarker);
  DrawMenuBar();
  EXPECT_TRUE(AllPixels(bar, kBarMarker));

  EnableItem(edit, 0);  // the disabled menu comes back: the next drawing happens
  DrawMenuBar();
  EXPECT_FALSE(AllPixels(bar, kBarMarker));
  // The bottom line of the bar.
  EXPECT_EQ(Pixel(5, MBarHeight - 1), kCubeBlack);
}

TEST_F(MenuDrawing, TheBarSpansTheScreenAfterItChangedSize) {
  struct Size {
    int width, height;
  } sizes[] = {{900, 600}, {wm_test::kScreenWidth + 8, wm_test::kScreenHeight}};
  for (const Size size : sizes) {
    ThePortablePixelBuffers().SetWindowSize(size.width, size.height);
    const Rect screen{0, 0, SInt16(size.height), SInt16(size.width)};
    InitGrafScreen(&screen);
    orva_ecran_change();
    orva_barre_suit_ecran();
    EXPECT_EQ(menuBarRect.right, size.width);
    EXPECT_EQ(menuBarRect.bottom, MBarHeight);
    orva_redessine_barre_menus();
    // The bottom line and the white band reach the last column.
    EXPECT_EQ(Pixel(size.width - 1, MBarHeight - 1), kCubeBlack) << size.width;
    EXPECT_EQ(Pixel(size.width - 1, 5), kCubeWhite) << size.width;
  }
  ThePortablePixelBuffers().SetWindowSize(wm_test::kScreenWidth, wm_test::kScreenHeight);
  const Rect normal{0, 0, wm_test::kScreenHeight, wm_test::kScreenWidth};
  InitGrafScreen(&normal);
  orva_ecran_change();
  orva_barre_suit_ecran();
  EXPECT_EQ(menuBarRect.right, wm_test::kScreenWidth);
}

TEST_F(MenuDrawing, FlashMenuBarStates) {
  const Rect t = orva_rect_titre(0);
  const int x = t.left + 1, y = t.top + 2;
  EXPECT_EQ(Pixel(x, y), kCubeWhite);
  FlashMenuBar(128);
  const UInt8 lit = Pixel(x, y);
  EXPECT_NE(lit, kCubeWhite);
  FlashMenuBar(128);  // the highlighted one: none highlighted
  EXPECT_EQ(Pixel(x, y), kCubeWhite);
  EXPECT_EQ(menuFlashedTitle, 0);

  FlashMenuBar(128);
  FlashMenuBar(0);  // the whole bar inverted, the title first drawn plain
  EXPECT_TRUE(menuBarInverted);
  EXPECT_EQ(Pixel(x, y), kCubeBlack);
  FlashMenuBar(0);  // back to normal: the highlighted title shows again
  EXPECT_FALSE(menuBarInverted);
  EXPECT_EQ(Pixel(x, y), lit);

  // HiliteMenu of the highlighted title takes it off; HiliteMenu(0) stands for TheMenu.
  HiliteMenu(128);
  EXPECT_EQ(Pixel(x, y), kCubeWhite);
  HiliteMenu(129);
  EXPECT_EQ(TheMenu, 129);
  HiliteMenu(0);
  EXPECT_EQ(menuFlashedTitle, 0);
  EXPECT_EQ(TheMenu, 0);
}

TEST_F(MenuDrawing, ColumnsAndPullDownNearTheBottom) {
  // With the test font an item is 20 pixels high and a separator 8: 21 items and 4 separators
  // fill the first column to 452 pixels (the next item would come within 4 pixels of the
  // 480-pixel screen's bottom below the bar); the rest go to a second column.
  MenuHandle tall = Make(131, "Long", nullptr);
  for (int i = 0; i < 21; ++i) AppendMenu(tall, "Element");
  AppendMenu(tall, "(-;(-;(-;(-");
  for (int i = 0; i < 10; ++i) AppendMenu(tall, "Element plus long");
  InsertMenu(tall, 0);
  (*tall)->menuProc(kMenuSizeMsg, tall, nullptr, Point{0, 0}, nullptr);
  ASSERT_EQ(orva_item_numero(tall, 1)->itemHeight, 20);
  ASSERT_EQ(orva_item_numero(tall, 22)->itemHeight, kSeparatorHeight);
  MenuItemRecord* firstOfSecond = orva_item_numero(tall, 26);
  EXPECT_EQ(firstOfSecond->itemRect.top, 2);
  SInt16 firstWidth = 0;
  for (SInt16 n = 1; n <= 25; ++n) firstWidth = std::max(firstWidth, orva_item_numero(tall, n)->itemWidth);
  EXPECT_EQ(orva_item_numero(tall, 25)->itemRect.bottom, 2 + 21 * 20 + 4 * 8);
  EXPECT_EQ(firstOfSecond->itemRect.left, firstWidth + 2);
  EXPECT_EQ(orva_item_numero(tall, 1)->itemRect.right, firstWidth);  // a column is as wide as its widest item
  EXPECT_EQ((*tall)->menuHeight, 21 * 20 + 4 * 8 + 4);
  EXPECT_EQ((*tall)->menuWidth, firstWidth + 2 + orva_item_numero(tall, 26)->itemWidth);
  // Under its title it would end below the screen's bottom - 8: moved up.
  const Rect open = orva_rect_menu_deroulant(2);
  EXPECT_EQ(open.bottom, wm_test::kScreenHeight - 8);
  EXPECT_EQ(open.bottom - open.top, (*tall)->menuHeight);
  EXPECT_LT(open.top, MBarHeight);

  (*edit)->menuProc(kMenuSizeMsg, edit, nullptr, Point{0, 0}, nullptr);
  const Rect shortOne = orva_rect_menu_deroulant(1);
  EXPECT_EQ(shortOne.top, MBarHeight);
  EXPECT_EQ(shortOne.left, EntryLeft(1));
  // The first menu's frame would start left of the screen: one pixel in.
  (*file)->menuProc(kMenuSizeMsg, file, nullptr, Point{0, 0}, nullptr);
  EXPECT_EQ(orva_rect_menu_deroulant(0).left, 1);
}

TEST_F(MenuDrawing, PopUpPlacementPutsTheItemAtThePointAndStaysOnScreen) {
  MenuHandle pop = Make(140, "", "Un;Deux;Trois");
  (*pop)->menuProc(kMenuSizeMsg, pop, nullptr, Point{0, 0}, nullptr);
  struct Case {
    Point at;
    SInt16 item;
  } cases[] = {{{200, 100}, 2}, {{200, 100}, 0}, {{470, 630}, 1}, {{5, -40}, 3}};
  for (const Case& c : cases) {
    Rect r{0, 0, 0, 0};
    SInt16 item = c.item;
    (*pop)->menuProc(kMenuPopUpMsg, pop, &r, c.at, &item);
    const SInt16 offset = c.item ? orva_item_numero(pop, c.item)->itemRect.top : SInt16(0);
    Rect wanted{SInt16(c.at.v - offset), c.at.h, SInt16(c.at.v - offset + (*pop)->menuHeight),
                SInt16(c.at.h + (*pop)->menuWidth)};
    if (wanted.right > wm_test::kScreenWidth - 2)
      OffsetRect(&wanted, SInt16(wm_test::kScreenWidth - 2 - wanted.right), 0);
    if (wanted.left < 2) OffsetRect(&wanted, SInt16(2 - wanted.left), 0);
    if (wanted.bottom > wm_test::kScreenHeight - 2)
      OffsetRect(&wanted, 0, SInt16(wm_test::kScreenHeight - 2 - wanted.bottom));
    if (wanted.top < MBarHeight + 2) OffsetRect(&wanted, 0, SInt16(MBarHeight + 2 - wanted.top));
    EXPECT_TRUE(r == wanted) << c.at.v << "," << c.at.h << " item " << c.item;
  }
}

// The menu bar with the Edition menu pulled down: check mark, disabled item, separator, command
// keys, a submenu arrow and underlined access letters. Taken by the menu hook while it is open.
struct Snapshot {
  static inline golden::Image image;
  static inline bool taken = false;
  static inline int calls = 0;
  static void Take() {
    if (taken || ++calls < 3) return;  // after the step that highlighted the item
    taken = true;
    image = ScreenImage(R(0, 0, 160, 240));
  }
};

TEST_F(MenuDrawing, PictureOfTheBarWithAnOpenMenu) {
  MenuHandle colours = Make(60, "Couleurs", "Rouge;Vert");
  InsertMenu(colours, -1);
  AppendMenu(edit, "Coller/V;(Effacer;Couleurs;Tout choisir/A");
  CheckItem(edit, 3, true);
  SetItemCmd(edit, 6, kHierarchicalCmd);
  SetItemMark(edit, 6, 60);
  SetItemStyle(edit, 7, bold);
  const std::vector<UInt8> letters = PString("EAnCcfoT");
  orva_applique_lettres_acces(edit, letters.data(), Size(letters.size()));
  const std::vector<UInt8> fileLetters = PString("F");
  orva_applique_lettres_acces(file, fileLetters.data(), Size(fileLetters.size()));
  orva_place_titres();
  orva_redessine_barre_menus();
  FillScreenRect(R(MBarHeight, 0, 160, 240), 237);  // a gray desktop behind the menu
  const std::vector<UInt8> before = Screen(R(0, 0, 160, 240));

  Snapshot::taken = false;
  Snapshot::calls = 0;
  MenuHook = Snapshot::Take;
  const Point title = TitleCentre(1);
  const Point copy = ItemCentre(1, 3);
  script.Move(title.h, title.v).Move(copy.h, copy.v).Move(copy.h, copy.v).Up(copy.h, copy.v);
  const SInt32 chosen = MenuSelect(title);
  MenuHook = nullptr;
  EXPECT_EQ(chosen, (129 << 16) | 3);
  ASSERT_TRUE(Snapshot::taken);

  // The menu's pixels are gone again; only the title stays highlighted.
  std::vector<UInt8> after = Screen(R(MBarHeight, 0, 160, 240));
  std::vector<UInt8> wanted(before.begin() + std::ptrdiff_t(MBarHeight) * 240, before.end());
  EXPECT_TRUE(after == wanted);
  HiliteMenu(0);
  EXPECT_TRUE(Screen(R(0, 0, 160, 240)) == before);

  // The picture, as its golden image has it.
  EXPECT_MATCHES_GOLDEN(Snapshot::image, "menu_bar_pulled_down");
}

}  // namespace
}  // namespace menu_test
