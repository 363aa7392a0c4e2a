// Alerts: the default item from the stages word and its frame, the added icon, the loop until an
// existing item, and missing templates.
#include "toolbox_ui/tests/dialog_test_support.h"

namespace dialog_test {
namespace {

// What the filter saw of the alert on the first event.
struct Seen {
  DialogPtr dialog = nullptr;
  SInt16 items = 0;
  SInt16 iconType = 0;
  Rect iconBox{};
  // Stored left to right, so index 0 is the pixel farthest from the box.
  UInt8 ring[2][3] = {};  // per item 1, 2: the pixels 4, 3 and 2 to the left of the box, mid-height
  int calls = 0;
};
// The filter is a plain function with no argument for test data, so its findings and its answers
// are globals, reset in SetUp.
Seen seen;
std::vector<SInt16> answers;

// Takes its measurements on the first call only, while the alert is on screen, then gives out one
// queued answer per call until none is left.
bool Inspect(DialogPtr d, EventRecord*, SInt16* itemHit) {
  if (seen.calls++ == 0) {
    seen.dialog = d;
    seen.items = CountDITL(d);
    Handle h;
    // Item 3 is the added icon when StopAlert runs on the two-item DITL 301, but the text line in
    // DITL 300.
    GetDItem(d, 3, &seen.iconType, &h, &seen.iconBox);
    for (SInt16 n = 1; n <= 2; ++n) {
      SInt16 type;
      Rect box;
      GetDItem(d, n, &type, &h, &box);
      // Item boxes are local to the dialog while Pixel reads the screen, so the port's global
      // corner is added.
      const Rect g = GlobalPortRect(Peek(d));
      const int y = g.top + (box.top + box.bottom) / 2;
      for (int k = 0; k < 3; ++k) seen.ring[n - 1][k] = wm_test::Pixel(g.left + box.left - 4 + k, y);
    }
  }
  // Returning false leaves the event to the alert's own handling.
  if (answers.empty()) return false;
  *itemHit = answers.front();
  answers.erase(answers.begin());
  return true;
}

class AlertTest : public DialogTest {
 protected:
  // ALRT 300 and 301 share a DITL and differ only in the stages word: 0x5555 frames item 1, and
  // 0xDDDD, with the top bit of each digit set, frames item 2. 302 has no text item, 303 names a
  // DITL that does not exist, and 304 names one that is cut short.
  std::vector<BuiltResource> DialogResources() override {
    std::vector<UInt8> icon(128, 0xF0);
    return {
        Res("DITL", 300,
            Ditl({Text(ctrlItem + btnCtrl, R(60, 200, 80, 280), "Oui"),
                  Text(ctrlItem + btnCtrl, R(60, 100, 80, 180), "Non"),
                  Text(statText + itemDisable, R(10, 60, 40, 280), "Abandonner ^0 ?")})),
        Res("DITL", 301,
            Ditl({Text(ctrlItem + btnCtrl, R(60, 200, 80, 280), "Oui"),
                  Text(ctrlItem + btnCtrl, R(60, 100, 80, 180), "Non")})),
        Res("ALRT", 300, Alrt(R(100, 100, 200, 400), 300, 0x5555)),
        Res("ALRT", 301, Alrt(R(100, 100, 200, 400), 300, 0xDDDD)),
        Res("ALRT", 302, Alrt(R(100, 100, 200, 400), 301, 0x5555)),
        Res("ALRT", 303, Alrt(R(100, 100, 200, 400), 999, 0x5555)),
        Res("ALRT", 304, Alrt(R(100, 100, 200, 400), 304, 0x5555)),
        Res("DITL", 304, {0x00, 0x00, 0x00, 0x00}),  // one item, cut off in its header
        Res("ICON", stopIcon, icon),
    };
  }
  // The filter's answers, one key event for each.
  void Answer(std::vector<SInt16> list) {
    answers = list;
    // The filter runs once per event, so a list of four answers needs four events. The character
    // itself is not looked at.
    for (std::size_t i = 0; i < list.size(); ++i) events.Key('z');
  }
  void SetUp() override {
    DialogTest::SetUp();
    seen = Seen{};
    answers.clear();
  }
};

TEST_F(AlertTest, TheStagesWordChoosesTheFramedDefaultItem) {
  const UInt8 white = UInt8(ClassicColorToIndex(whiteColor));
  const UInt8 gray = UInt8(ClassicColorToIndex(160));
  const UInt8 black = UInt8(ClassicColorToIndex(blackColor));
  const UInt8 face = UInt8(ClassicColorToIndex(kDialogContentColor));
  for (SInt16 id : {300, 301}) {
    seen = Seen{};
    Answer({1});
    EXPECT_EQ(Alert(id, Inspect), 1);
    // A zero-based index into ring: item 1 for alert 300, item 2 for alert 301.
    const int framed = id == 300 ? 0 : 1;
    EXPECT_EQ(seen.ring[framed][0], white) << id;
    EXPECT_EQ(seen.ring[framed][1], gray) << id;
    EXPECT_EQ(seen.ring[framed][2], black) << id;
    // The button without the frame must show plain dialog background at the same three places.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(seen.ring[1 - framed][k], face) << id << " " << k;
    EXPECT_EQ(Peek(seen.dialog) == nullptr, false);
  }
  // The alert is gone afterwards.
  EXPECT_EQ(WindowList, nullptr);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(AlertTest, EscapeAndTheReturnKeyCodeAnswerWithoutAFilter) {
  events.Key(0x1B);
  // Escape gives item 2 although the framed item of alert 300 is item 1.
  EXPECT_EQ(Alert(300, nullptr), 2);
  events.Key(13, 0, 0x24);
  EXPECT_EQ(CautionAlert(302, nullptr), 1);
  // The alert's corner is at (100, 100) and the middle of the "Non" box at (70, 140), vertical
  // coordinate first.
  events.Click(Point{100 + 70, 100 + 140});  // "Non", in global coordinates
  EXPECT_EQ(Alert(300, nullptr), 2);
}

TEST_F(AlertTest, ATypedReturnOrEnterAnswersWithTheFramedItem) {
  struct Case {
    SInt16 alert;
    UInt8 character;
    SInt16 item;
  };
  // 300 frames item 1, 301 frames item 2 ("Non"): Return must not answer "Oui" there.
  const Case cases[] = {{300, 13, 1}, {300, 3, 1}, {301, 13, 2}, {301, 3, 2}};
  for (const Case& c : cases) {
    events.Key(c.character);
    EXPECT_EQ(Alert(c.alert, nullptr), c.item) << c.alert << " " << int(c.character);
  }
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(AlertTest, NumbersOfNoItemAskAgain) {
  // The alert has three items, so 0, 7 and -5 are refused and the loop goes on. 3 is accepted even
  // though that text item is disabled.
  Answer({0, 7, -5, 3});
  EXPECT_EQ(Alert(300, Inspect), 3);
  EXPECT_TRUE(answers.empty());
}

TEST_F(AlertTest, StopAlertAddsTheStopIconAsAThirdItem) {
  // DITL 301 has only two items, so the answer 3 can end the loop only once the icon has been
  // added.
  Answer({3});
  EXPECT_EQ(StopAlert(302, Inspect), 3);
  EXPECT_EQ(seen.items, 3);
  EXPECT_EQ(seen.iconType, iconItem);  // a one-bit icon: the colour bit is clear
  const Rect expected = kAlertIconRect;
  EXPECT_TRUE(EqualRect(&seen.iconBox, &expected));
  EXPECT_EQ(seen.iconBox.left, 20);
  EXPECT_EQ(seen.iconBox.top, 10);
  EXPECT_TRUE(RecordedSystemErrors().empty());
  // Alert adds nothing.
  seen = Seen{};
  Answer({1});
  Alert(302, Inspect);
  // The same template as above: the icon added for StopAlert has not stayed in it.
  EXPECT_EQ(seen.items, 2);
}

TEST_F(AlertTest, MissingTemplates) {
  // A missing ALRT returns -1, whereas a missing or damaged DITL below returns 0.
  EXPECT_EQ(Alert(999, nullptr), -1);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  // The literal is split because a hex escape takes every hex digit that follows, so the "e" would
  // become part of it.
  EXPECT_EQ(RecordedSystemErrors()[0],
            "Ressource id 999 non trouv\xE9"
            "e");
  EXPECT_EQ(NoteAlert(303, nullptr), 0);
  ASSERT_EQ(RecordedSystemErrors().size(), 2u);
  EXPECT_EQ(RecordedSystemErrors()[1], kAlrtNoDitlError);
  // The cut-off list must be refused both when an icon is to be added and when none is.
  for (SInt16 kind : {noIcon, stopIcon}) {
    EXPECT_EQ(orva_alerte(304, nullptr, kind), 0);
    EXPECT_EQ(RecordedSystemErrors().back(), kAlrtNoDitlError);
  }
  EXPECT_EQ(WindowList, nullptr);
}

TEST(AlertIconTest, AppendingToATemplateWithoutItsLastPaddingByte) {
  std::vector<UInt8> bytes = Ditl({Text(statText, R(1, 2, 3, 4), "abc")}, false);
  Handle h = NewHandle(Size(bytes.size()));
  std::memcpy(*h, bytes.data(), bytes.size());
  ASSERT_TRUE(orva_ajoute_icone_alerte(h, cautionIcon));
  const UInt8* p = reinterpret_cast<const UInt8*>(*h);
  EXPECT_EQ(orva_compte_items_ditl(p, GetHandleSize(h)), 2);
  // The list is 2 + 14 + 3 = 19 bytes. One padding byte makes it even, then the icon item takes a
  // 14-byte header and a 2-byte resource number, 36 in all.
  EXPECT_EQ(GetHandleSize(h), Size(bytes.size() + 1 + 16));
  // The new item starts at byte 20. Its type is 12 bytes in, and the low byte of the icon number
  // 15 bytes in.
  EXPECT_EQ(p[2 + 14 + 4 + 12], iconItem);
  EXPECT_EQ(p[2 + 14 + 4 + 15], cautionIcon);
  DisposHandle(h);
  // One byte cannot hold the two-byte item count, so the call must fail and leave the handle's
  // size alone.
  Handle bad = NewHandle(1);
  EXPECT_FALSE(orva_ajoute_icone_alerte(bad, stopIcon));
  EXPECT_EQ(GetHandleSize(bad), 1);
  DisposHandle(bad);
}

}  // namespace
}  // namespace dialog_test
