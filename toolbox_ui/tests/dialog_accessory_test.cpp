// Accessory (modeless) dialogs: opening, their procedures, the magic check, closing; the
// item-value helpers and the item count of a template; SystemEdit.
#include "toolbox_ui/tests/dialog_test_support.h"

#include "toolbox_ui/dialogs/dialog_accessory.h"
#include "toolbox_ui/dialogs/dialog_edit_field.h"

namespace dialog_test {
namespace {

// Shared between the tests and the procedures handed to the dialog: those lambdas capture nothing,
// so they reach this record through the global below. The counters, items and lastActive record
// what was called; closeAnswer and filterAnswer work the other way, set by a test to choose what
// the close and filter procedures return.
struct Calls {
  int init = 0, update = 0, activate = 0;
  std::vector<SInt16> items;
  SInt16 closeAnswer = 1;
  SInt16 filterAnswer = 0;
  bool lastActive = false;
};
Calls calls;

class AccessoryTest : public DialogTest {
 protected:
  // Item numbers follow the list order: 1 the OK button, 2 the radio button, 3 the edit field, 4
  // the static text. The tests use these numbers directly, so reordering breaks them. The second
  // DLOG names item list -1234, which is not supplied here, to make the item count fail.
  std::vector<BuiltResource> DialogResources() override {
    return {
        Res("DITL", -9990,
            Ditl({Text(ctrlItem + btnCtrl, R(60, 200, 80, 280), "OK"),
                  Text(ctrlItem + radCtrl, R(10, 10, 26, 150), "Mode"), Text(editText, R(30, 10, 46, 150), "texte"),
                  Text(statText, R(50, 10, 66, 150), "label")})),
        Res("DLOG", -9990, Dlog(R(100, 100, 200, 400), -9990, false, -1)),
        Res("DLOG", -9989, Dlog(R(100, 100, 200, 400), -1234, false, -1)),
    };
  }
  // The global outlives each test, so it is reset here; otherwise counts and answers would leak
  // into the next one.
  void SetUp() override {
    DialogTest::SetUp();
    calls = Calls{};
  }
  DialogAccRecord* Open() {
    return OrvaOuvreDialogueAcc(
        -9990, [](DialogPtr) { calls.init++; }, [](DialogPtr, SInt16 item) { calls.items.push_back(item); },
        [](DialogPtr) { return calls.closeAnswer; },
        [](DialogPtr) {
          calls.update++;
          return SInt16(0);
        },
        [](DialogPtr, const EventRecord*) { return calls.filterAnswer; }, nullptr, nullptr,
        [](DialogPtr, bool active) {
          calls.activate++;
          calls.lastActive = active;
        });
  }
  // Only the character is put in the message; the key code bits stay zero.
  static EventRecord KeyEvent(UInt8 ch) {
    EventRecord e{};
    e.what = keyDown;
    e.message = ch;
    e.modifiers = activeFlag;
    return e;
  }
};

TEST_F(AccessoryTest, OpenRouteAndClose) {
  DialogAccRecord* r = Open();
  ASSERT_NE(r, nullptr);
  // The same pointer serves as record and as dialog, which works only while the dialog sits at the
  // very start of DialogAccRecord.
  DialogPtr d = reinterpret_cast<DialogPtr>(r);
  EXPECT_EQ(calls.init, 1);
  EXPECT_EQ(r->dialogMagic, kDialogMagic);
  EXPECT_EQ(r->dialogResID, -9990);
  EXPECT_TRUE(Peek(d)->visible);
  EXPECT_EQ(FrontWindow(), d);
  EXPECT_LT(GetWRefCon(d), 0);
  // A key goes to the edit field, and the item procedure hears of it.
  EventRecord key = KeyEvent('!');
  EXPECT_TRUE(orva_gere_dialogue(&key, d));
  EXPECT_EQ(calls.items, (std::vector<SInt16>{3}));
  EXPECT_EQ(ItemText(d, 3).back(), '!');
  // A filter that takes the event keeps it from the dialog.
  calls.filterAnswer = 1;
  EXPECT_TRUE(orva_gere_dialogue(&key, d));
  // Still the single 3 from the first key: the item procedure was not called again.
  EXPECT_EQ(calls.items.size(), 1u);
  calls.filterAnswer = 0;
  // A click on the OK button.
  events.mouse = DItemCentre(d, 1);
  events.held = 1;
  EventRecord click{};
  click.what = mouseDown;
  click.where = DItemCentre(d, 1);
  click.modifiers = activeFlag;
  EXPECT_TRUE(orva_gere_dialogue(&click, d));
  EXPECT_EQ(calls.items, (std::vector<SInt16>{3, 1}));
  // Activate and update.
  EventRecord activate{};
  activate.what = activateEvt;
  // An activate event carries its window pointer in the message, hence the pointer-sized integer.
  activate.message = std::intptr_t(d);
  orva_activate_dialogue(&activate, false);
  EXPECT_EQ(calls.activate, 1);
  EXPECT_FALSE(calls.lastActive);
  // Deactivating reaches the dialog's text record as well as the activate procedure.
  EXPECT_FALSE((*DPeek(d)->textH)->active);
  orva_mise_a_jour_dialogue(d);
  EXPECT_EQ(calls.update, 1);
  // A close procedure that answers 0 keeps the dialog.
  calls.closeAnswer = 0;
  EXPECT_FALSE(orva_ferme_dialogue(d));
  EXPECT_EQ(FrontWindow(), d);
  calls.closeAnswer = 1;
  EXPECT_TRUE(orva_ferme_dialogue(d));
  // The accessory was the only window, so closing it leaves the list empty.
  EXPECT_EQ(WindowList, nullptr);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(AccessoryTest, OrdinaryWindowsAndDialogsAreRefused) {
  DialogPtr plain = MakeDialog({Text(ctrlItem, R(10, 10, 30, 80), "OK")});
  ASSERT_NE(plain, nullptr);
  EventRecord key = KeyEvent('a');
  EXPECT_FALSE(orva_gere_dialogue(&key, plain));
  EXPECT_FALSE(orva_ferme_dialogue(plain));
  EventRecord activate{};
  activate.what = activateEvt;
  activate.message = std::intptr_t(plain);
  orva_activate_dialogue(&activate, true);
  // One error per refused call, in call order: the key, the close, the activate.
  ASSERT_EQ(RecordedSystemErrors().size(), 3u);
  EXPECT_EQ(RecordedSystemErrors()[0], kGereDialogueError);
  EXPECT_EQ(RecordedSystemErrors()[1], kFermeDialogueError);
  EXPECT_EQ(RecordedSystemErrors()[2], kActivateDialogueError);
  // A missing template.
  EXPECT_EQ(OrvaOuvreDialogueAcc(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(RecordedSystemErrors().back(), kOuvreDialogueAccError);
}

TEST_F(AccessoryTest, ButtonValuesAndItemCounts) {
  DialogAccRecord* r = Open();
  ASSERT_NE(r, nullptr);
  DialogPtr d = reinterpret_cast<DialogPtr>(r);
  EXPECT_TRUE(OrvaSetValBouton(d, 2, 1));
  EXPECT_EQ(OrvaGetValBouton(d, 2), 1);
  EXPECT_EQ(orva_valeur_item(d, 2), 1);
  // Written through one pair of helpers and read through the other: both work on the same control
  // value.
  orva_set_valeur_item(d, 2, 0);
  EXPECT_EQ(OrvaGetValBouton(d, 2), 0);
  // Not a control: refused with the item number and type.
  EXPECT_FALSE(OrvaSetValBouton(d, 4, 1));
  // -1 cannot be confused with the button values 0 and 1 used above.
  EXPECT_EQ(OrvaGetValBouton(d, 3), -1);
  ASSERT_EQ(RecordedSystemErrors().size(), 2u);
  // The number in brackets is the item's type: 8 for static text, 16 for the edit field.
  EXPECT_EQ(RecordedSystemErrors()[0], "OrvaSetValBouton: l'item 4 n'est pas RadioBouton (8)");
  EXPECT_EQ(RecordedSystemErrors()[1], "OrvaGetValBouton: l'item 3 n'est pas RadioBouton (16)");
  EXPECT_EQ(GetNbItemInDialog(-9990), 4);
  EXPECT_EQ(GetNbItemInDialog(-9989), -1);
  EXPECT_EQ(RecordedSystemErrors().back(), kNbItemError);
  EXPECT_EQ(GetNbItemInDialog(5), -1);
}

TEST_F(AccessoryTest, SystemEditWorksOnTheFrontSystemWindowOnly) {
  DialogPtr plain = MakeDialog({Text(editText, R(10, 10, 26, 150), "abc")});
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(SystemEdit(3));
  DialogAccRecord* r = Open();
  ASSERT_NE(r, nullptr);
  DialogPtr d = reinterpret_cast<DialogPtr>(r);
  SelIText(d, 3, 0, 3);  // "tex"
  // The current resource file must be the same after the edit call as before it.
  const short before = CurResFile();
  EXPECT_TRUE(SystemEdit(2));  // cut
  EXPECT_EQ(ItemText(d, 3), "te");
  EXPECT_EQ(CurResFile(), before);
  // An empty selection at the end of "te", so pasting the cut "tex" gives "tetex".
  SelIText(d, 3, 2, 2);
  EXPECT_TRUE(SystemEdit(4));  // paste
  EXPECT_EQ(ItemText(d, 3), "tetex");
  SelIText(d, 3, 0, 2);
  EXPECT_TRUE(SystemEdit(5));  // clear
  EXPECT_EQ(ItemText(d, 3), "tex");
  // True even for a number that is none of the edit commands used above: the answer tells that an
  // accessory window was in front, not that text changed.
  EXPECT_TRUE(SystemEdit(9));
  EXPECT_TRUE(orva_ferme_dialogue(d));
}

}  // namespace
}  // namespace dialog_test
