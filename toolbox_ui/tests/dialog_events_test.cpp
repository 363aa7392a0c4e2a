// IsDialogEvent and DialogSelect outside the modal loop: which window each kind of event is for,
// what is written back, and the update and activate events.
#include "toolbox_ui/tests/dialog_test_support.h"

#include "toolbox_ui/dialogs/dialog_edit_field.h"

namespace dialog_test {
namespace {

using DialogEventsTest = DialogTest;

EventRecord Event(SInt16 what, std::intptr_t message = 0, Point where = {0, 0}, SInt16 modifiers = activeFlag) {
  EventRecord e{};
  e.what = what;
  e.message = message;
  e.where = where;
  e.modifiers = modifiers;
  return e;
}

TEST_F(DialogEventsTest, WhichWindowAnEventIsFor) {
  DialogPtr back = MakeDialog({Text(ctrlItem, R(10, 10, 30, 80), "OK")}, R(100, 100, 200, 300));
  DialogPtr front = MakeDialog({Text(editText, R(10, 10, 26, 150), "abc")}, R(250, 350, 350, 550));
  ASSERT_NE(back, nullptr);
  ASSERT_NE(front, nullptr);
  const Point inFront = Global(front, 50, 50), inBack = Global(back, 50, 50);
  const struct {
    EventRecord event;
    DialogPtr expected;
  } cases[] = {
      {Event(nullEvent), front},
      {Event(keyDown, 'a'), front},
      {Event(keyUp), front},
      {Event(autoKey, 'a'), front},
      {Event(mouseDown, 0, inFront), front},
      {Event(mouseUp, 0, inFront), front},
      {Event(mouseDown, 0, inBack), nullptr},           // not the front window
      {Event(mouseDown, 0, Point{460, 630}), nullptr},  // the desktop
      {Event(updateEvt, std::intptr_t(back)), back},
      {Event(activateEvt, std::intptr_t(back)), back},
      {Event(7), nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(orva_dialogue_de_l_evenement(&c.event), c.expected) << c.event.what;
    EXPECT_EQ(IsDialogEvent(&c.event), c.expected != nullptr) << c.event.what;
  }
  // A plain window is never a dialog's.
  const Rect r = R(60, 20, 90, 90);
  WindowPtr plain = NewWindow(nullptr, &r, "w", true, documentProc, reinterpret_cast<WindowPtr>(-1), false, 0);
  const EventRecord key = Event(keyDown, 'a');
  EXPECT_FALSE(IsDialogEvent(&key));
  DisposeWindow(plain);
}

TEST_F(DialogEventsTest, DialogSelectWritesOnlyWhatItFinds) {
  DialogPtr d = MakeDialog({Text(ctrlItem, R(10, 10, 30, 80), "OK"), Text(editText, R(40, 10, 56, 150), "abc")});
  ASSERT_NE(d, nullptr);
  DialogPtr which = reinterpret_cast<DialogPtr>(&which);
  SInt16 item = 77;
  // The desktop: no dialog, nothing written.
  EventRecord outside = Event(mouseDown, 0, Point{460, 630});
  EXPECT_FALSE(DialogSelect(&outside, &which, &item));
  EXPECT_EQ(which, reinterpret_cast<DialogPtr>(&which));
  EXPECT_EQ(item, 77);
  // Key-up: the dialog, but no item.
  EventRecord up = Event(keyUp);
  EXPECT_FALSE(DialogSelect(&up, &which, &item));
  EXPECT_EQ(which, d);
  EXPECT_EQ(item, 77);
  // An update draws the dialog between BeginUpdate and EndUpdate and empties its update region.
  InvalRect(&d->portRect);
  EventRecord update = Event(updateEvt, std::intptr_t(d));
  EXPECT_FALSE(DialogSelect(&update, &which, &item));
  EXPECT_TRUE(EmptyRgn(Peek(d)->updateRgn));
  // Activate events switch the edit field.
  EventRecord off = Event(activateEvt, std::intptr_t(d), Point{0, 0}, 0);
  EXPECT_FALSE(DialogSelect(&off, &which, &item));
  EXPECT_FALSE((*DPeek(d)->textH)->active);
  EventRecord on = Event(activateEvt, std::intptr_t(d));
  EXPECT_FALSE(DialogSelect(&on, &which, &item));
  EXPECT_TRUE((*DPeek(d)->textH)->active);
  // A key reaches the field and reports it.
  EventRecord key = Event(keyDown, 'z');
  EXPECT_TRUE(DialogSelect(&key, &which, &item));
  EXPECT_EQ(item, 2);
  EXPECT_EQ(ItemText(d, 2), "z");
  EXPECT_EQ(item, orva_champ_courant(d));
}

}  // namespace
}  // namespace dialog_test
