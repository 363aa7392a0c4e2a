// Menus built in code and read from resources: AppendMenu's metacharacters, access letters, the
// item accessors, damaged 'MENU' data, the menu list and GetNewMBar.
#include <cstring>
#include <iterator>

#include "graphics/font_numbers.h"
#include "toolbox_ui/menus/menu_resource_format.h"
#include "toolbox_ui/tests/menu_control_fixture.h"

namespace menu_test {
namespace {

class MenuRecords : public MenuControlTest {
 protected:
  std::vector<BuiltResource> ExtraResources() override {
    return {
        {FourCC("MENU"), 200, std::nullopt, 0,
         MenuBytes(200, 0xFFFFFFFBu, "Fichier", {{"Ouvrir", 0, 'O', 0, 0}, {"-"}, {"Nouveau", 0, 'N', 0x12, 1}})},
        {FourCC("wmnu"), 200, std::nullopt, 0, PString("F_N")},
        {FourCC("MENU"), 201, std::nullopt, 0, MenuBytes(201, 0xFFFFFFFFu, "\x14", {{"A propos"}})},
        {FourCC("MENU"), 202, std::nullopt, 0, MenuBytes(202, 0xFFFFFFFFu, "Partie", {{"Quitter"}})},
        {FourCC("wmnu"), 202, std::nullopt, 0, PString("Zq")},
        {FourCC("MBAR"), 128, std::nullopt, 0, {0, 3, 0, 201, 0, 202, 0, 200}},
        {FourCC("MBAR"), 129, std::nullopt, 0, {0, 9, 0, 202}},  // count beyond the data
        {FourCC("snd "), 5, std::string("Clic"), 0, {0}},
        {FourCC("snd "), 6, std::string("Gong"), 0, {0}},
        {FourCC("snd "), 7, std::nullopt, 0, {0}},  // no name: not listed
        {FourCC("FONT"), 10000, std::string("Lointaine"), 0, {0}},
        {FourCC("FONT"), 10001, std::string("Lointaine"), 0, {0}},  // the same family once
    };
  }
};

TEST_F(MenuRecords, AppendMenuMetacharacters) {
  MenuHandle m = Make(1, "Edition", nullptr);
  AppendMenu(m, "Copy/C;(-");
  ASSERT_EQ(CountMItems(m), 2);
  char text[256];
  GetItem(m, 1, text);
  EXPECT_STREQ(text, "Copy");
  SInt16 cmd = 0;
  GetItemCmd(m, 1, &cmd);
  EXPECT_EQ(cmd, 'C');
  GetItem(m, 2, text);
  EXPECT_STREQ(text, "-");
  EXPECT_TRUE(orva_item_actif(m, 1));
  EXPECT_FALSE(orva_item_actif(m, 2));

  AppendMenu(m, "^3!*<B<UGras/G");
  SInt16 icon = 0, mark = 0;
  UInt8 style = 0;
  GetItemIcon(m, 3, &icon);
  GetItemMark(m, 3, &mark);
  GetItemStyle(m, 3, &style);
  GetItem(m, 3, text);
  EXPECT_EQ(icon, 3);
  EXPECT_EQ(mark, '*');
  EXPECT_EQ(style, bold | underline);
  EXPECT_STREQ(text, "Gras");
}

TEST_F(MenuRecords, ItemNumbersBeyondTheLastAddressTheLast) {
  MenuHandle m = Make(1, "M", "Un;Deux;Trois");
  char text[256];
  for (SInt16 n : {SInt16(0), SInt16(3), SInt16(4), SInt16(200)}) {
    GetItem(m, n, text);
    EXPECT_STREQ(text, "Trois") << n;
  }
  SetItem(m, 99, "Dernier");
  GetItem(m, 3, text);
  EXPECT_STREQ(text, "Dernier");
  CheckItem(m, 2, true);
  SInt16 mark = 0;
  GetItemMark(m, 2, &mark);
  EXPECT_EQ(mark, checkMark);
  CheckItem(m, 2, false);
  GetItemMark(m, 2, &mark);
  EXPECT_EQ(mark, 0);
}

TEST_F(MenuRecords, EnableAndDisable) {
  MenuHandle m = Make(1, "M", "Un;Deux");
  DisableItem(m, 2);
  EXPECT_FALSE(orva_item_actif(m, 2));
  EXPECT_TRUE(orva_item_actif(m, 1));
  DisableItem(m, 0);
  EXPECT_FALSE(orva_item_actif(m, 1));  // the whole menu
  EnableItem(m, 0);
  EnableItem(m, 2);
  EXPECT_TRUE(orva_item_actif(m, 2));
  const UInt32 before = (*m)->enableFlags;
  DisableItem(m, 32);  // ignored
  DisableItem(m, -1);
  EXPECT_EQ((*m)->enableFlags, before);
}

TEST_F(MenuRecords, GetMenuReadsItemsFlagsAndAccessLetters) {
  MenuHandle m = GetMenu(200);
  ASSERT_NE(m, nullptr);
  made.push_back(m);
  EXPECT_EQ((*m)->menuID, 200);
  EXPECT_STREQ((*m)->menuTitle, "Fichier");
  ASSERT_EQ(CountMItems(m), 3);
  EXPECT_FALSE(orva_item_actif(m, 2));
  MenuItemRecord* third = orva_item_numero(m, 3);
  EXPECT_EQ(third->itemCmd, 'N');
  EXPECT_EQ(third->itemMark, 0x12);
  EXPECT_EQ(third->itemStyle, 1);
  // "F_N": the title's F, nothing for item 1, the first N of item 2 (there is none: no letter),
  // item 3 has no letter in the string.
  EXPECT_EQ((*m)->titleAccessIndex, 0);
  EXPECT_EQ((*m)->titleAccessKey, 'F');
  EXPECT_EQ(orva_item_numero(m, 1)->itemAccessIndex, -1);
  EXPECT_EQ(orva_item_numero(m, 1)->itemAccessKey, 0);
  EXPECT_EQ(orva_item_numero(m, 2)->itemAccessIndex, -1);
  EXPECT_EQ(orva_item_numero(m, 2)->itemAccessKey, 0);
}

TEST_F(MenuRecords, AccessLettersFollowTheWmnuRules) {
  MenuHandle m = Make(1, "Fichier", "Ouvrir;Nouveau Nom");
  const std::vector<UInt8> fn = PString("F_N");
  orva_applique_lettres_acces(m, fn.data(), Size(fn.size()));
  EXPECT_EQ((*m)->titleAccessIndex, 0);
  EXPECT_EQ(orva_item_numero(m, 1)->itemAccessKey, 0);
  EXPECT_EQ(orva_item_numero(m, 2)->itemAccessIndex, 0);  // the first N
  EXPECT_EQ(orva_item_numero(m, 2)->itemAccessKey, 'N');

  // A title letter absent from the title still gives the key; an item letter absent gives none;
  // lower-case letters match exactly and give the upper-cased key.
  const std::vector<UInt8> zx = PString("Zxv");
  orva_applique_lettres_acces(m, zx.data(), Size(zx.size()));
  EXPECT_EQ((*m)->titleAccessIndex, -1);
  EXPECT_EQ((*m)->titleAccessKey, 'Z');
  EXPECT_EQ(orva_item_numero(m, 1)->itemAccessIndex, -1);
  EXPECT_EQ(orva_item_numero(m, 1)->itemAccessKey, 0);
  EXPECT_EQ(orva_item_numero(m, 2)->itemAccessIndex, 3);
  EXPECT_EQ(orva_item_numero(m, 2)->itemAccessKey, 'V');

  // A length byte beyond the data is cut to it.
  const UInt8 lying[] = {200, 'O'};
  orva_applique_lettres_acces(m, lying, 2);
  EXPECT_EQ((*m)->titleAccessIndex, -1);
  EXPECT_EQ((*m)->titleAccessKey, 'O');
  EXPECT_EQ(orva_item_numero(m, 2)->itemAccessKey, 'V');  // untouched

  // No 'wmnu': no letters at all.
  MenuHandle plain = GetMenu(201);
  ASSERT_NE(plain, nullptr);
  made.push_back(plain);
  EXPECT_EQ((*plain)->titleAccessIndex, -1);
  EXPECT_EQ((*plain)->titleAccessKey, 0);
  EXPECT_EQ(orva_item_numero(plain, 1)->itemAccessIndex, -1);
}

TEST_F(MenuRecords, DamagedMenuDataGivesNil) {
  const std::vector<UInt8> good = MenuBytes(5, 0xFFFFFFFFu, "Titre", {{"Un", 1, 'U', 0, 0}, {"Deux"}});
  MenuHandle whole = orva_menu_depuis_ressource(good.data(), Size(good.size()));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(CountMItems(whole), 2);
  DisposeMenu(whole);
  // Without its final zero byte the list ends with the data.
  MenuHandle open = orva_menu_depuis_ressource(good.data(), Size(good.size() - 1));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(CountMItems(open), 2);
  DisposeMenu(open);
  // Every cut inside the header, the title or an item is refused.
  const Size itemsStart = kMenuHeaderSize + 1 + 5;
  for (Size cut = 0; cut < Size(good.size()) - 1; ++cut) {
    const bool atItemBoundary = cut == itemsStart || cut == itemsStart + 1 + 2 + 4;
    MenuHandle m = orva_menu_depuis_ressource(good.data(), cut);
    if (atItemBoundary) {
      EXPECT_NE(m, nullptr) << cut;
    } else {
      EXPECT_EQ(m, nullptr) << cut;
    }
    if (m) DisposeMenu(m);
  }
  EXPECT_EQ(GetMenu(999), nullptr);
}

TEST_F(MenuRecords, MenuListOrderPopUpsAndDuplicates) {
  MenuHandle a = Make(1, "A", "x"), b = Make(2, "B", "x"), c = Make(3, "C", "x"), p = Make(4, "P", "x");
  InsertMenu(a, 0);
  InsertMenu(c, 0);
  InsertMenu(b, 3);   // before C
  InsertMenu(p, -1);  // pop-up
  InsertMenu(a, 0);   // already there: nothing
  MenuListHeader* h = orva_entete_liste();
  ASSERT_EQ(h->barCount, 3);
  ASSERT_EQ(h->popUpCount, 1);
  EXPECT_EQ(Entry(0), a);
  EXPECT_EQ(Entry(1), b);
  EXPECT_EQ(Entry(2), c);
  EXPECT_EQ(Entry(3), p);
  EXPECT_EQ((*p)->popUpFlag, 1);
  EXPECT_LT(EntryLeft(0), EntryLeft(1));
  EXPECT_LT(EntryLeft(1), EntryLeft(2));
  EXPECT_EQ(GetMenuHandle(4), p);
  EXPECT_EQ(GetMenuHandle(9), nullptr);

  // The shell's Alt+letter shortcut: the title's first character as stored.
  Rect title;
  EXPECT_TRUE(orva_rect_titre_par_lettre('B', &title));
  EXPECT_TRUE(title == orva_rect_titre(1));
  EXPECT_FALSE(orva_rect_titre_par_lettre('P', &title));  // a pop-up menu has no title in the bar
  MenuHandle lower = Make(5, "quitter", "x");
  InsertMenu(lower, 0);
  EXPECT_FALSE(orva_rect_titre_par_lettre('Q', &title));  // 'q' as stored is not 'Q'
  DeleteMenu(5);

  Handle saved = GetMenuBar();
  DeleteMenu(2);
  EXPECT_EQ(orva_entete_liste()->barCount, 2);
  EXPECT_EQ(Entry(1), c);
  DeleteMenu(4);
  EXPECT_EQ(orva_entete_liste()->popUpCount, 0);
  SetMenuBar(saved);
  DisposHandle(saved);
  EXPECT_EQ(orva_entete_liste()->barCount, 3);
  EXPECT_EQ(GetMenuHandle(4), p);
  ClearMenuBar();
  EXPECT_EQ(orva_nombre_menus_liste(), 0);
}

TEST_F(MenuRecords, DisposingAListedMenuTakesItOutOfTheList) {
  MenuHandle a = NewMenu(1, "A"), b = NewMenu(2, "B");
  InsertMenu(a, 0);
  InsertMenu(b, 0);
  DisposeMenu(a);
  ASSERT_EQ(orva_entete_liste()->barCount, 1);
  EXPECT_EQ(Entry(0), b);
  DrawMenuBar();
  DisposeMenu(b);
  EXPECT_EQ(orva_nombre_menus_liste(), 0);
}

TEST_F(MenuRecords, AddResMenuListsResourceNames) {
  MenuHandle m = Make(5, "Sons", nullptr);
  AddResMenu(m, FourCC("snd "));
  ASSERT_EQ(CountMItems(m), 2);
  char text[256], other[256];
  GetItem(m, 1, text);
  GetItem(m, 2, other);
  std::vector<std::string> names = {text, other};  // in the Resource Manager's index order
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Clic", "Gong"}));
  EXPECT_TRUE(orva_item_actif(m, 2));
  MenuHandle fonts = Make(6, "Polices", nullptr);
  AddResMenu(fonts, FourCC("FONT"));  // the test strikes have no names
  ASSERT_EQ(CountMItems(fonts), 1);
  GetItem(fonts, 1, text);
  EXPECT_STREQ(text, "Lointaine");
  AddResMenu(fonts, FourCC("WDEF"));  // none at all
  EXPECT_EQ(CountMItems(fonts), 1);
}

TEST_F(MenuRecords, AddFontsToMenuListsTheFamiliesWithTheirKind) {
  // The family table as the text code keeps it, filled here rather than from a platform.
  FontFamilyEntry families[] = {
      {1, 1, 0x12, "Arial", 0x8001},
      {2, 3, 0x31, "Courier", 0x8003},
      {1, 1, 0x12, "", 0x8005},  // no name: not listed
      {1, 2, 0x22, "", 0x8007},
  };
  std::memcpy(families[3].faceName, "Une face dont le nom remplit le champ", sizeof families[3].faceName);
  Handle saved = fontFamilies;
  const SInt16 savedCount = fontFamilyCount;
  fontFamilies = NewHandle(Size(sizeof families));
  ASSERT_NE(fontFamilies, nullptr);
  std::memcpy(*fontFamilies, families, sizeof families);
  fontFamilyCount = SInt16(std::size(families));
  MenuHandle m = Make(7, "Polices", nullptr);
  AppendMenu(m, "Choisir");
  AddFontsToMenu(m);
  ASSERT_EQ(CountMItems(m), 4);
  char text[256];
  const struct {
    SInt16 item;
    const char* name;
    UInt8 style;
  } expected[] = {{2, "Arial", 0x0E}, {3, "Courier", 0x0F}, {4, "Une face dont le nom remplit le ", 0x0E}};
  for (const auto& e : expected) {
    GetItem(m, e.item, text);
    EXPECT_STREQ(text, e.name);
    UInt8 style = 0;
    GetItemStyle(m, e.item, &style);
    EXPECT_EQ(style, e.style) << e.name;
    EXPECT_TRUE(orva_item_actif(m, e.item)) << e.name;
  }
  AddFontsToMenu(nullptr);  // nothing to fill
  DisposHandle(fontFamilies);
  fontFamilies = saved;
  fontFamilyCount = savedCount;
}

TEST_F(MenuRecords, GetNewMBarPutsTheAppleMenuLastAsQuestionMark) {
  Handle list = GetNewMBar(128);
  ASSERT_NE(list, nullptr);
  SetMenuBar(list);
  MenuListHeader* h = orva_entete_liste();
  ASSERT_EQ(h->barCount, 3);
  EXPECT_EQ((*Entry(0))->menuID, 202);
  EXPECT_EQ((*Entry(1))->menuID, 200);
  EXPECT_EQ((*Entry(2))->menuID, 201);
  EXPECT_STREQ((*Entry(2))->menuTitle, "?");
  // 202's letters: 'Z' is not in "Partie" (a key without an underline); 'q' does not occur in
  // "Quitter" exactly (only upper-case), so item 1 has none.
  EXPECT_EQ((*Entry(0))->titleAccessKey, 'Z');
  EXPECT_EQ(orva_item_numero(Entry(0), 1)->itemAccessKey, 0);
  for (SInt16 i = 0; i < h->barCount; ++i) made.push_back(Entry(i));
  DisposHandle(list);

  // A count beyond the data reads what is there.
  Handle cut = GetNewMBar(129);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(reinterpret_cast<MenuListHeader*>(*cut)->barCount, 1);
  MenuListEntry first;
  std::memcpy(&first, *cut + sizeof(MenuListHeader), sizeof first);
  made.push_back(first.menu);
  DisposHandle(cut);
  EXPECT_EQ(GetNewMBar(500), nullptr);
}

}  // namespace
}  // namespace menu_test
