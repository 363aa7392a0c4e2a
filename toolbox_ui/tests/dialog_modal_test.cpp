// ModalDialog: which item a click or a key gives, the standard filter's keys, the edit commands,
// the click outside, and the fatal cases.
#include "toolbox_ui/tests/dialog_test_support.h"

namespace dialog_test {
namespace {

class ModalDialogTest : public DialogTest {
 protected:
  // 1 OK, 2 Cancel, 3 a disabled static text over 4 an enabled user item, 5 an edit field,
  // 6 a check box.
  DialogPtr Standard() {
    return MakeDialog({
        Text(ctrlItem + btnCtrl, R(120, 210, 140, 280), "OK"),
        Text(ctrlItem + btnCtrl, R(120, 120, 140, 190), "Annuler"),
        Text(statText + itemDisable, R(10, 10, 30, 150), "Nom :"),
        Item{userItem, R(10, 10, 40, 160), {}},
        Text(editText, R(50, 10, 66, 200), "Pierre"),
        Text(ctrlItem + chkCtrl, R(80, 10, 96, 200), "Sons"),
    });
  }
};

TEST_F(ModalDialogTest, ClicksGiveTheFirstEnabledItemUnderThePoint) {
  DialogPtr d = Standard();
  ASSERT_NE(d, nullptr);
  struct Case {
    Point local;
    SInt16 item;
  };
  // The static text is disabled: a click on it falls through to the user item under it.
  const Case cases[] = {{{130, 245}, 1}, {{130, 150}, 2}, {{20, 50}, 4}, {{35, 155}, 4}, {{58, 50}, 5}, {{88, 50}, 6}};
  for (const Case& c : cases) {
    events.Click(Global(d, c.local.h, c.local.v));
    EXPECT_EQ(Modal(), c.item) << c.local.v << "," << c.local.h;
  }
  // The check box answered without changing its value (the application does that).
  EXPECT_EQ(orva_valeur_item(d, 6), 0);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(ModalDialogTest, AClickOnNothingEnabledOrOutsideBeepsAndWaits) {
  DialogPtr d = MakeDialog({
      Text(ctrlItem + btnCtrl, R(120, 210, 140, 280), "OK"),
      Text(statText + itemDisable, R(10, 10, 30, 150), "rien"),
  });
  ASSERT_NE(d, nullptr);
  events.Click(Global(d, 50, 20));  // the disabled text: nothing, no sound
  events.Click(Point{400, 600});    // the desktop: the click-outside procedure
  events.Click(DItemCentre(d, 1));
  EXPECT_EQ(Modal(), 1);
  EXPECT_EQ(events.beeps, 1);
}

TEST_F(ModalDialogTest, StandardFilterKeys) {
  DialogPtr d = Standard();
  ASSERT_NE(d, nullptr);
  // Escape gives item 2, the Return and Enter key codes give item 1, whatever the items are.
  events.Key(0x1B);
  EXPECT_EQ(Modal(), 2);
  events.Key(13, 0, 0x24);
  EXPECT_EQ(Modal(), 1);
  events.Key(3, 0, 0x4C);
  EXPECT_EQ(Modal(), 1);
  // A typed Return (key code 0) goes into the edit field, and ModalDialog reports the field.
  SelIText(d, 5, 6, 6);
  events.Key(13);
  EXPECT_EQ(Modal(), 5);
  EXPECT_EQ(ItemText(d, 5), "Pierre\r");
  // Other typed characters go there too.
  events.Key('s');
  EXPECT_EQ(Modal(), 5);
  EXPECT_EQ(ItemText(d, 5), "Pierre\rs");
}

TEST_F(ModalDialogTest, TypedReturnAndEnterConfirmUnlessAFieldTakesThem) {
  // Without an edit field (an alert, the About box, a game dialog): character 13 or 3 with key
  // code 0, as both hosts deliver them, gives item 1.
  DialogPtr plain = MakeDialog({
      Text(ctrlItem + btnCtrl, R(120, 210, 140, 280), "OK"),
      Text(ctrlItem + btnCtrl, R(120, 120, 140, 190), "Annuler"),
      Text(statText + itemDisable, R(10, 10, 30, 150), "Texte"),
  });
  ASSERT_NE(plain, nullptr);
  events.Key(13);
  EXPECT_EQ(Modal(), 1);
  events.Key(3);
  EXPECT_EQ(Modal(), 1);
  // With the command key it is not a confirmation (nor any command of the filter's).
  events.Key(13, cmdKey);
  events.Key(0x1B);
  EXPECT_EQ(Modal(), 2);
  // A dialog that names no default item (its item 1 is a Cancel, say) ignores the key.
  DPeek(plain)->aDefItem = 0;
  events.Key(13);
  events.Key(3);
  events.Key(0x1B);
  EXPECT_EQ(Modal(), 2);
  DisposDialog(plain);
  // With a current edit field, Enter goes into the field as Return does.
  DialogPtr d = Standard();
  ASSERT_NE(d, nullptr);
  SelIText(d, 5, 6, 6);
  events.Key(3);
  EXPECT_EQ(Modal(), 5);
  EXPECT_EQ(ItemText(d, 5), "Pierre\x03");
  // Once the field is hidden and no other is left, Return confirms.
  HideDItem(d, 5);
  events.Key(13);
  EXPECT_EQ(Modal(), 1);
}

TEST_F(ModalDialogTest, CommandKeysCutCopyAndPasteThroughTheScrap) {
  DialogPtr d = Standard();
  ASSERT_NE(d, nullptr);
  SelIText(d, 5, 0, 3);  // "Pie"
  events.Key('c', cmdKey);
  EXPECT_EQ(Modal(), 5);
  SInt32 offset = 0;
  Handle got = NewHandle(0);
  ASSERT_EQ(GetScrap(got, FourCC("TEXT"), &offset), 3);
  EXPECT_EQ(std::string(*got, 3), "Pie");
  EXPECT_EQ(ItemText(d, 5), "Pierre");
  // Cut removes the selection; paste at the end puts it back there.
  events.Key('X', cmdKey);
  EXPECT_EQ(Modal(), 5);
  EXPECT_EQ(ItemText(d, 5), "rre");
  SelIText(d, 5, 3, 3);
  events.Key('v', cmdKey);
  EXPECT_EQ(Modal(), 5);
  EXPECT_EQ(ItemText(d, 5), "rrePie");
  DisposHandle(got);
  // Another command key is not the filter's: it reaches the edit field as a character.
  events.Key('A', cmdKey);
  EXPECT_EQ(Modal(), 5);
}

TEST_F(ModalDialogTest, AFilterDecidesFirst) {
  DialogPtr d = Standard();
  ASSERT_NE(d, nullptr);
  static DialogPtr seen;
  seen = nullptr;
  auto filter = [](DialogPtr dialog, EventRecord* event, SInt16* itemHit) {
    seen = dialog;
    if (event->what == keyDown && (event->message & 0xFF) == 'q') {
      *itemHit = 6;
      return true;
    }
    return false;
  };
  events.Key('q');
  EXPECT_EQ(Modal(filter), 6);
  EXPECT_EQ(seen, d);
  // The Return-as-Tab filter sends Return to the next edit field rather than into the text.
  events.Key(13);
  SelIText(d, 5, 0, 0);
  EXPECT_EQ(Modal(orva_filtre_retour_tab), 5);
  EXPECT_EQ(ItemText(d, 5), "Pierre");
}

TEST_F(ModalDialogTest, FatalCasesReturnMinusOne) {
  EXPECT_EQ(Modal(), -1);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], kModalNoWindowError);
  const Rect r = R(50, 50, 100, 100);
  NewWindow(nullptr, &r, "plain", true, documentProc, reinterpret_cast<WindowPtr>(-1), false, 0);
  EXPECT_EQ(Modal(), -1);
  ASSERT_EQ(RecordedSystemErrors().size(), 2u);
  EXPECT_EQ(RecordedSystemErrors()[1], kModalNotDialogError);
}

TEST_F(ModalDialogTest, MenusAreDisabledWhileUpAndRestoredByClose) {
  MenuHandle file = Make(128, "Fichier", "Nouveau;Ouvrir");
  MenuHandle edit = Make(129, "Edition", "Annuler/Z;-;Couper/X;Copier/C;Coller/V");
  InsertMenu(file, 0);
  InsertMenu(edit, 0);
  const UInt32 fileFlags = (*file)->enableFlags, editFlags = (*edit)->enableFlags;
  DialogPtr d = Standard();
  ASSERT_NE(d, nullptr);
  events.Key(0x1B);
  EXPECT_EQ(Modal(), 2);
  // Everything off but Cut, Copy and Paste (and the edit menu itself), for the dialog's edit field.
  EXPECT_EQ((*file)->enableFlags, 0u);
  EXPECT_EQ((*edit)->enableFlags, 1u | (1u << 3) | (1u << 4) | (1u << 5));
  DisposDialog(d);
  EXPECT_EQ((*file)->enableFlags, fileFlags);
  EXPECT_EQ((*edit)->enableFlags, editFlags);
}

TEST_F(ModalDialogTest, TheEditMenuCopiesFromTheField) {
  MenuHandle edit = Make(129, "Edition", "Annuler/Z;-;Couper/X;Copier/C;Coller/V");
  InsertMenu(edit, 0);
  DrawMenuBar();
  DialogPtr d = Standard();
  ASSERT_NE(d, nullptr);
  SelIText(d, 5, 0, 3);  // "Pie"
  ZeroScrap();
  // The menus are prepared by the first ModalDialog; the item places come from the bar.
  events.Key(0x1B);
  EXPECT_EQ(Modal(), 2);
  const Point title = TitleCentre(0), copy = ItemCentre(0, 4);
  menu_test::EventScript script;
  script.Down(title.h, title.v).Move(title.h, title.v).Move(copy.h, copy.v).Up(copy.h, copy.v).Key(0x1B);
  menu_test::InstallScript(&script);
  EXPECT_EQ(Modal(), 2);
  EXPECT_EQ(script.overruns, 0);
  SInt32 offset = 0;
  Handle got = NewHandle(0);
  ASSERT_EQ(GetScrap(got, FourCC("TEXT"), &offset), 3);
  EXPECT_EQ(std::string(*got, 3), "Pie");
  DisposHandle(got);
  EXPECT_EQ(TheMenu, 0);
}

// The program's system task, as a program installs it for work that goes on under a modal loop.
struct SystemTaskLog {
  static inline int passes = 0;
  static inline int underOpenMenu = 0;
  static inline Rect probe{};
  static void Pass() {
    ++passes;
    if (orva_sous_menu_ouvert(&probe)) ++underOpenMenu;
  }
  SystemTaskLog() {
    passes = underOpenMenu = 0;
    orva_tache_systeme() = Pass;
  }
  ~SystemTaskLog() { orva_tache_systeme() = nullptr; }
};

TEST_F(ModalDialogTest, EveryPassRunsTheSystemTaskAMenuHeldDownIncluded) {
  MenuHandle edit = Make(129, "Edition", "Annuler/Z;-;Couper/X;Copier/C;Coller/V");
  InsertMenu(edit, 0);
  DrawMenuBar();
  DialogPtr d = Standard();
  ASSERT_NE(d, nullptr);
  SystemTaskLog log;
  events.Key('a');
  events.Key(0x1B);
  EXPECT_EQ(Modal(), 5);
  EXPECT_EQ(Modal(), 2);
  EXPECT_GE(SystemTaskLog::passes, 2);
  // While the Edit menu is down its pull-down is known to cover what lies under its items, so a
  // task can keep its drawing off it; released outside, nothing is chosen and the menu is gone.
  const Point title = TitleCentre(0), copy = ItemCentre(0, 4);
  SystemTaskLog::probe = Rect{SInt16(copy.v - 1), SInt16(copy.h - 1), SInt16(copy.v + 1), SInt16(copy.h + 1)};
  const int before = SystemTaskLog::passes;
  menu_test::EventScript script;
  script.Down(title.h, title.v).Move(copy.h, copy.v).Move(copy.h, copy.v).Up(400, 300).Key(0x1B);
  menu_test::InstallScript(&script);
  EXPECT_EQ(Modal(), 2);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_GE(SystemTaskLog::passes - before, 3);
  EXPECT_GE(SystemTaskLog::underOpenMenu, 1);
  EXPECT_FALSE(orva_sous_menu_ouvert(&SystemTaskLog::probe));
}

}  // namespace
}  // namespace dialog_test
