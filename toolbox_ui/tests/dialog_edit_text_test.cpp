// Edit-text items: which field is current, Tab, typing, hiding and showing items, SetIText.
#include "toolbox_ui/tests/dialog_test_support.h"

#include "toolbox_ui/dialogs/dialog_edit_field.h"

namespace dialog_test {
namespace {

class EditTextTest : public DialogTest {
 protected:
  // 1 OK, 2 field "un", 3 static, 4 field "deux", 5 field "trois".
  DialogPtr Fields(bool visible = true) {
    return MakeDialog(
        {
            Text(ctrlItem + btnCtrl, R(120, 210, 140, 280), "OK"),
            Text(editText, R(10, 10, 26, 200), "un"),
            Text(statText, R(30, 10, 46, 200), "texte"),
            Text(editText, R(50, 10, 66, 200), "deux"),
            Text(editText + itemDisable, R(70, 10, 86, 200), "trois"),
        },
        R(100, 100, 260, 400), visible);
  }
};

TEST_F(EditTextTest, TheFirstFieldAfterItemOneIsCurrentAndTabCycles) {
  DialogPtr d = Fields();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(orva_champ_courant(d), 2);
  EXPECT_EQ(DPeek(d)->editField, 1);
  TEPtr t = *DPeek(d)->textH;
  SInt16 type;
  Handle h;
  Rect box;
  GetDItem(d, 2, &type, &h, &box);
  EXPECT_EQ(t->hText, h);
  EXPECT_EQ(t->teLength, 2);
  EXPECT_TRUE(EqualRect(&t->viewRect, &box));
  // A one-line field wraps 33 pixels wider than it shows.
  EXPECT_EQ(t->destRect.right, box.right + 33);
  // Tab goes on to 4, then to the disabled 5 (edit fields answer Tab enabled or not), then back
  // to 2, selecting the whole text each time.
  for (SInt16 expected : {4, 5, 2}) {
    events.Key(9);
    EXPECT_EQ(Modal(), expected);
    EXPECT_EQ((*DPeek(d)->textH)->selStart, 0);
    EXPECT_EQ((*DPeek(d)->textH)->selEnd, ItemText(d, expected).size());
  }
}

TEST_F(EditTextTest, ItemOneIsLookedAtLastAndADialogWithoutFieldsHasNone) {
  DialogPtr d = MakeDialog({Text(editText, R(10, 10, 26, 200), "premier"), Text(ctrlItem, R(40, 10, 60, 80), "OK")});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(orva_champ_courant(d), 1);
  DialogPtr none = MakeDialog({Text(ctrlItem, R(40, 10, 60, 80), "OK")});
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(orva_champ_courant(none), 0);
  EXPECT_EQ((*DPeek(none)->textH)->hText, nullptr);
  // Keys then reach no field and hit nothing.
  events.Key('a');
  events.Key(0x1B);
  EXPECT_EQ(Modal(), 2);
  // Without any item, editField stays 0 and still no field is current.
  const std::vector<UInt8> empty{0xFF, 0xFF};
  Handle h = NewHandle(2);
  std::memcpy(*h, empty.data(), 2);
  const Rect bounds = R(300, 300, 350, 400);
  DialogPtr bare = NewDialog(nullptr, &bounds, "", true, dBoxProc, reinterpret_cast<WindowPtr>(-1), false, 0, h);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(CountDITL(bare), 0);
  EXPECT_EQ(DPeek(bare)->editField, 0);
  EXPECT_EQ(orva_champ_courant(bare), 0);
  events.Key('a');
  events.Key(9);
  events.Key('c', cmdKey);
  EXPECT_EQ(Modal(), 0);  // the command key answers with the (absent) field
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(EditTextTest, TypingAndClickingEditTheItemsOwnText) {
  DialogPtr d = Fields();
  ASSERT_NE(d, nullptr);
  SelIText(d, 4, 4, 4);
  events.Keys("!!");
  events.Key(8);  // backspace
  EXPECT_EQ(Modal(), 4);
  EXPECT_EQ(Modal(), 4);
  EXPECT_EQ(Modal(), 4);
  EXPECT_EQ(ItemText(d, 4), "deux!");
  EXPECT_EQ(ItemText(d, 2), "un");
  // A click in field 2 makes it current and places the caret.
  events.Click(Global(d, 10, 18));
  EXPECT_EQ(Modal(), 2);
  EXPECT_EQ(orva_champ_courant(d), 2);
  events.Key('x');
  EXPECT_EQ(Modal(), 2);
  EXPECT_EQ(ItemText(d, 2), "xun");
}

// The record still measures the old text while its highlight is taken off: a shorter text set
// into the current field must not be read past its end (the sanitizers watch).
TEST_F(EditTextTest, ShorterTextIntoActiveField) {
  DialogPtr d = Fields();
  ASSERT_NE(d, nullptr);
  SInt16 type;
  Handle h = nullptr;
  Rect box;
  GetDItem(d, 4, &type, &h, &box);
  SetIText(h, "a much longer text than before");
  SelIText(d, 4, 20, 30);
  TEActivate(DPeek(d)->textH);
  SetIText(h, "ab");
  EXPECT_EQ(ItemText(d, 4), "ab");
  EXPECT_EQ(orva_champ_courant(d), 4);
  EXPECT_LE((*DPeek(d)->textH)->selEnd, 2);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(EditTextTest, HidingMovesTheItemOnceAndShowingPutsItBack) {
  DialogPtr d = Fields();
  ASSERT_NE(d, nullptr);
  SInt16 type;
  Handle h;
  Rect box;
  HideDItem(d, 3);
  HideDItem(d, 3);
  GetDItem(d, 3, &type, &h, &box);
  EXPECT_EQ(box.left, 10 + 16384);
  EXPECT_EQ(box.right, 200 + 16384);
  ShowDItem(d, 3);
  GetDItem(d, 3, &type, &h, &box);
  EXPECT_EQ(box.left, 10);
  ShowDItem(d, 3);
  GetDItem(d, 3, &type, &h, &box);
  EXPECT_EQ(box.left, 10);
  // A hidden button's control is hidden, and a click there hits nothing.
  HideDItem(d, 1);
  ControlHandle ok;
  GetDItem(d, 1, &type, reinterpret_cast<Handle*>(&ok), &box);
  EXPECT_EQ((*ok)->contrlVis, 0);
  ShowDItem(d, 1);
  EXPECT_EQ((*ok)->contrlVis, 255);
  // Hiding the current field moves the caret to the next one, at its start.
  HideDItem(d, 2);
  EXPECT_EQ(orva_champ_courant(d), 4);
  EXPECT_EQ((*DPeek(d)->textH)->selStart, 0);
  EXPECT_EQ((*DPeek(d)->textH)->selEnd, 0);
  // Hidden fields are passed over by Tab.
  events.Key(9);
  EXPECT_EQ(Modal(), 5);
  events.Key(9);
  EXPECT_EQ(Modal(), 4);
  // Out of range: nothing.
  HideDItem(d, 9);
  ShowDItem(d, 0);
}

TEST_F(EditTextTest, SetITextReachesTheOwningDialogOnly) {
  DialogPtr d = Fields();
  ASSERT_NE(d, nullptr);
  SInt16 type;
  Handle field, label;
  Rect box;
  GetDItem(d, 2, &type, &field, &box);
  GetDItem(d, 3, &type, &label, &box);
  SetIText(field, "nouveau texte");
  EXPECT_EQ(ItemText(d, 2), "nouveau texte");
  EXPECT_EQ((*DPeek(d)->textH)->teLength, 13);
  SetIText(label, "");
  EXPECT_EQ(GetHandleSize(label), 0);
  // A handle no dialog owns is left alone.
  Handle stray = NewHandle(3);
  std::memcpy(*stray, "abc", 3);
  SetIText(stray, "changed");
  EXPECT_EQ(GetHandleSize(stray), 3);
  DisposHandle(stray);
  // GetIText keeps at most 255 bytes.
  std::string longText(300, 'z');
  SetIText(field, longText.c_str());
  EXPECT_EQ(ItemText(d, 2).size(), 255u);
}

}  // namespace
}  // namespace dialog_test
