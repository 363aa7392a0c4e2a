// Building item lists from 'DITL' templates: item handles, odd lengths, damaged templates,
// missing resources; GetNewDialog from 'DLOG' with its positioning word; item access.
#include "toolbox_ui/tests/dialog_test_support.h"

#include "toolbox_ui/dialogs/dialog_template.h"

namespace dialog_test {
namespace {

// A 4 x 2 colour icon, 8 bits: pixels 1 (red) and 2 (black); mask rows 1001 and 1111.
std::vector<UInt8> SmallColourIcon() {
  std::vector<UInt8> v;
  auto u16 = [&](unsigned x) { Put16(v, int(x & 0xFFFF)); };
  auto u32 = [&](UInt32 x) { menu_test::Put32(v, x); };
  auto rect = [&] {
    for (int x : {0, 0, 2, 4}) u16(unsigned(x));
  };
  u32(0);
  // The high bit marks a colour pixel map and the rest is the row length: four 8-bit pixels make 4
  // bytes. Fields follow with no padding, so one added or dropped here shifts everything after it.
  u16(0x8000 | 4);
  rect();
  u16(0);
  u16(0);
  u32(0);
  u32(72u << 16);
  u32(72u << 16);
  u16(0);
  u16(8);
  u16(1);
  u16(8);
  u32(0);
  u32(0);
  u32(0);
  // The headers of the mask and the one-bit image, in the same order as their data below.
  for (int i = 0; i < 2; ++i) {
    u32(0);
    u16(2);
    rect();
  }
  u32(0);
  // A row is 2 bytes long, as the headers say, though 4 pixels need only half a byte. 0x90 is
  // 1001, so the two middle pixels of the top row stay undrawn.
  for (unsigned m : {0x90u, 0x00u, 0xF0u, 0x00u}) v.push_back(UInt8(m));
  for (unsigned m : {0xF0u, 0x00u, 0xF0u, 0x00u}) v.push_back(UInt8(m));
  u32(0);
  u16(0);
  // The colour count less one: two entries follow, each a pixel value and then red, green and
  // blue.
  u16(1);
  for (unsigned e : {1u, 0xFFFFu, 0u, 0u, 2u, 0u, 0u, 0u}) u16(e);
  for (unsigned p : {1u, 2u, 1u, 2u, 2u, 2u, 1u, 1u}) v.push_back(UInt8(p));
  return v;
}

class ItemListTest : public DialogTest {
 protected:
  std::vector<BuiltResource> DialogResources() override {
    // DLOG 201 to 203 have titles of 0, 3 and 2 bytes, so the positioning word is read at both
    // even and odd offsets.
    return {
        Res("DITL", 200,
            Ditl({Text(ctrlItem + btnCtrl, R(60, 100, 80, 160), "OK"), Text(statText, R(10, 10, 30, 190), "Bonjour")})),
        Res("DLOG", 200, Dlog(R(0, 0, 90, 200), 200, true, 0, "Titre")),
        Res("DLOG", 201, Dlog(R(0, 0, 90, 200), 200, false, 0, "", 0x0000)),     // centred
        Res("DLOG", 202, Dlog(R(0, 0, 90, 200), 200, false, 0, "abc", 0x1000)),  // alert position
        Res("DLOG", 203, Dlog(R(0, 0, 90, 200), 200, false, 0, "ab", 0x1800)),   // top-left
        Res("DLOG", 204, Dlog(R(0, 0, 90, 200), 200, false, 0, "", 0x8000)),     // front window's content
        Res("DLOG", 205, Dlog(R(0, 0, 90, 200), 999, false)),                    // no such DITL
        Res("wicn", 200, {0x00, 0x07}),
        Res("cicn", 500, SmallColourIcon()),
        Res("ICON", 501, std::vector<UInt8>(128, 0xFF)),
    };
  }
};

TEST_F(ItemListTest, ItemsGetTheirHandlesAndOddLengthsStayAligned) {
  // "Sons" has 4 bytes, "Oui" 3: the item after it must still be read right.
  DialogPtr d = MakeDialog({
      Text(statText, R(10, 10, 30, 100), "Oui"),
      Text(ctrlItem + chkCtrl, R(40, 10, 56, 100), "Sons"),
      Text(editText, R(70, 10, 86, 100), "abcde"),
      Text(ctrlItem + radCtrl + itemDisable, R(100, 10, 116, 100), "Radio"),
      Item{userItem + itemDisable, R(120, 10, 130, 20), {}},
  });
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(CountDITL(d), 5);
  EXPECT_EQ(ItemText(d, 1), "Oui");
  EXPECT_EQ(ItemText(d, 3), "abcde");
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box{};
  GetDItem(d, 2, &type, &h, &box);
  EXPECT_EQ(type, ctrlItem + chkCtrl);
  // The cast binds the temporary to a reference so that its address can be taken; it lives until
  // the end of the full expression.
  EXPECT_TRUE(EqualRect(&box, &static_cast<const Rect&>(R(40, 10, 56, 100))));
  ControlHandle check = reinterpret_cast<ControlHandle>(h);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ((*check)->contrlMax, 1);
  EXPECT_EQ((*check)->procID, checkBoxProc);
  char title[256];
  GetCTitle(check, title);
  EXPECT_STREQ(title, "Sons");
  GetDItem(d, 4, &type, &h, &box);
  EXPECT_EQ(type, ctrlItem + radCtrl + itemDisable);
  // The disable bit of the item type also shows in the control itself, as its inactive highlight.
  EXPECT_EQ((*reinterpret_cast<ControlHandle>(h))->contrlHilite, kInactiveHilite);
  GetDItem(d, 5, &type, &h, &box);
  // A user item starts without a handle, but its box is still filled in.
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(box.bottom, 130);
  // Out of range: no item.
  h = reinterpret_cast<Handle>(&type);
  GetDItem(d, 6, &type, &h, &box);
  EXPECT_EQ(h, nullptr);
  GetDItem(d, 0, &type, &h, &box);
  EXPECT_EQ(h, nullptr);
  // SetDItem stores what it is given.
  const Rect moved = R(1, 2, 3, 4);
  SetDItem(d, 5, userItem, UserItemHandle([](DialogPtr, SInt16) {}), &moved);
  GetDItem(d, 5, &type, &h, &box);
  EXPECT_NE(h, nullptr);
  EXPECT_EQ(box.right, 4);
  // The point is vertical first: 45, 50 lies in the check box, item 2. FindDItem counts from zero,
  // unlike GetDItem, so the answer is 1, and -1 means no item.
  EXPECT_EQ(FindDItem(d, Point{45, 50}), 1);
  EXPECT_EQ(FindDItem(d, Point{200, 50}), -1);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(ItemListTest, AnOddLongestTextIsFollowedCorrectly) {
  // 255 is the most a one-byte length can hold. Being odd, it is followed by a padding byte, so
  // the second item starts 256 bytes after this text begins.
  const std::string longest(255, 'L');
  DialogPtr d = MakeDialog({Text(statText, R(10, 10, 30, 100), longest), Text(statText, R(40, 10, 60, 100), "apres")});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(ItemText(d, 1), longest);
  EXPECT_EQ(ItemText(d, 2), "apres");
  SInt16 type;
  Handle h;
  Rect box;
  GetDItem(d, 2, &type, &h, &box);
  EXPECT_EQ(box.top, 40);
}

TEST_F(ItemListTest, EveryTruncationOfATemplateIsRefused) {
  // The whole template is 52 bytes: a 2-byte count, then 14 bytes of header per item plus 2, 3 + 1
  // padding and 2 bytes of data. The loop below tries each length from 0 to 51.
  const std::vector<UInt8> whole = Ditl(
      {
          Text(ctrlItem + btnCtrl, R(10, 10, 30, 80), "OK"),
          Text(statText, R(40, 10, 60, 80), "abc"),
          WithId(picItem, R(70, 10, 90, 80), 300),
      },
      false);
  // The last item's padding byte may be left out; anything shorter is damaged.
  EXPECT_EQ(orva_compte_items_ditl(whole.data(), Size(whole.size())), 3);
  for (std::size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(orva_compte_items_ditl(whole.data(), Size(n)), -1);
    Handle h = NewHandle(Size(n));
    if (n) std::memcpy(*h, whole.data(), n);
    // Cleared on each pass, so the error checked below can only come from this NewDialog.
    ClearRecordedSystemErrors();
    const Rect bounds = R(100, 100, 200, 200);
    DialogPtr d = NewDialog(nullptr, &bounds, "", true, dBoxProc, reinterpret_cast<WindowPtr>(-1), false, 0, h);
    EXPECT_EQ(d, nullptr);
    ASSERT_FALSE(RecordedSystemErrors().empty());
    EXPECT_EQ(RecordedSystemErrors().back(), kDlogNoDitlError);
    // The handle is the caller's again, as it was.
    EXPECT_EQ(GetHandleSize(h), Size(n));
    DisposHandle(h);
  }
  // A refused template must not leave a half-built window in the list.
  EXPECT_EQ(WindowList, nullptr);
  // A count below -1, and a resource item whose data is too short for its ID.
  const UInt8 negative[] = {0xFF, 0xFE};
  // The count word holds the number of items less one: 0xFFFE is -2, which would mean -1 items,
  // while 0xFFFF is a valid empty list. A result of -1 therefore means damaged and 0 means empty.
  EXPECT_EQ(orva_compte_items_ditl(negative, 2), -1);
  const std::vector<UInt8> shortId = Ditl({Item{iconItem, R(0, 0, 32, 32), {0x01}}});
  // Ditl adds a padding byte, so two bytes are present, but the item's length byte says 1 and that
  // is what counts.
  EXPECT_EQ(orva_compte_items_ditl(shortId.data(), Size(shortId.size())), -1);
  const UInt8 empty[] = {0xFF, 0xFF};
  EXPECT_EQ(orva_compte_items_ditl(empty, 2), 0);
}

TEST_F(ItemListTest, IconItemsTakeTheColourIconFirst) {
  DialogPtr d = MakeDialog({WithId(iconItem, R(10, 10, 12, 14), 500), WithId(iconItem, R(20, 10, 52, 42), 501)});
  ASSERT_NE(d, nullptr);
  SInt16 type;
  Handle h;
  Rect box;
  GetDItem(d, 1, &type, &h, &box);
  EXPECT_EQ(type, iconItem | kColorIconBit);
  ASSERT_NE(h, nullptr);
  GetDItem(d, 2, &type, &h, &box);
  EXPECT_EQ(type, iconItem);  // only a one-bit icon of that number
  // 32 rows of 32 one-bit pixels: 32 x 4 = 128 bytes.
  EXPECT_EQ(GetHandleSize(h), 128);
  // The colour icon is plotted through its mask at its own size.
  const Rect g = GlobalPortRect(Peek(d));
  EXPECT_EQ(wm_test::Pixel(g.left + 10, g.top + 10), 191);  // red
  // The second pixel of the top row is black in the icon but 0 in the mask, so the dialog's face
  // colour must show through.
  EXPECT_EQ(wm_test::Pixel(g.left + 11, g.top + 10), UInt8(ClassicColorToIndex(kDialogContentColor)));
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(ItemListTest, MissingPicturesAndIconsAreReportedAndLeaveNoItem) {
  DialogPtr d = MakeDialog({WithId(picItem, R(10, 10, 50, 50), 4321), WithId(iconItem, R(10, 60, 42, 92), 77)});
  // Unlike a damaged template, a missing resource does not stop the dialog: each one is reported,
  // in item order, and the rest is built.
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(RecordedSystemErrors().size(), 2u);
  // The literal is split because a hex escape takes every hex digit after it, and the final "e"
  // would be read as part of \xE9.
  EXPECT_EQ(RecordedSystemErrors()[0],
            "Ressource id 4321 non trouv\xE9"
            "e");
  EXPECT_EQ(RecordedSystemErrors()[1],
            "Ressource id 77 non trouv\xE9"
            "e");
  SInt16 type;
  Handle h = reinterpret_cast<Handle>(&type);
  Rect box;
  GetDItem(d, 1, &type, &h, &box);
  EXPECT_EQ(h, nullptr);
  DrawDialog(d);  // nothing to draw, and no fault
}

TEST_F(ItemListTest, GetNewDialogReadsTheTemplate) {
  DialogPtr d = GetNewDialog(200, nullptr, reinterpret_cast<WindowPtr>(-1));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Peek(d)->windowKind, dialogKind);
  EXPECT_STREQ(Peek(d)->title, "Titre");
  EXPECT_TRUE(Peek(d)->visible);
  EXPECT_EQ(Peek(d)->contentColor, 224);
  EXPECT_EQ(Peek(d)->fieldColor, 30);
  // The 7 is the word 00 07 in 'wicn' 200 of this fixture.
  EXPECT_EQ(Peek(d)->smallIconID, 7);
  EXPECT_EQ(Peek(d)->largeIconID, -9997);
  EXPECT_EQ(CountDITL(d), 2);
  EXPECT_EQ(ItemText(d, 2), "Bonjour");
  // Unplaced: where the template says.
  EXPECT_EQ(GlobalPortRect(Peek(d)).top, 0);
  // A missing 'DLOG' gives null without an error; a 'DLOG' whose 'DITL' is missing gives null and
  // reports one. The empty check between the two calls keeps the cases apart.
  EXPECT_EQ(GetNewDialog(999, nullptr, reinterpret_cast<WindowPtr>(-1)), nullptr);
  EXPECT_TRUE(RecordedSystemErrors().empty());
  EXPECT_EQ(GetNewDialog(205, nullptr, reinterpret_cast<WindowPtr>(-1)), nullptr);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], kDlogNoDitlError);
}

TEST_F(ItemListTest, ThePositioningWordPlacesTheDialog) {
  MBarHeight = 20;
  // Screen 640 x 480, area below the menu bar: 20..480. Dialog 200 x 90.
  struct Case {
    SInt16 id;
    SInt16 top, left;
  };
  // Centred: 20 + 185 = 205 from the top, and (640 - 200) / 2 = 220 from the left. The alert
  // position puts the dialog's middle a third of the way down: 20 + 153 - 45 = 128.
  const Case cases[] = {
      {201, 20 + (460 - 90) / 2, 220},  // centred
      {202, 20 + 460 / 3 - 45, 220},    // alert position
      {203, 20, 0},                     // top-left corner
  };
  for (const Case& c : cases) {
    DialogPtr d = GetNewDialog(c.id, nullptr, reinterpret_cast<WindowPtr>(-1));
    ASSERT_NE(d, nullptr) << c.id;
    const Rect g = GlobalPortRect(Peek(d));
    EXPECT_EQ(g.top, c.top) << c.id;
    EXPECT_EQ(g.left, c.left) << c.id;
    EXPECT_EQ(g.bottom - g.top, 90);
    DisposDialog(d);
  }
  // Relative to the front window's content.
  WindowPtr w = Document(R(100, 50, 300, 450));
  // The document must be up before this call, since its content is the reference: the top is 100 +
  // 55 = 155 and the left 50 + 100 = 150.
  DialogPtr d = GetNewDialog(204, nullptr, reinterpret_cast<WindowPtr>(-1));
  ASSERT_NE(d, nullptr);
  const Rect g = GlobalPortRect(Peek(d));
  EXPECT_EQ(g.top, 100 + (200 - 90) / 2);
  EXPECT_EQ(g.left, 50 + (400 - 200) / 2);
  DisposDialog(d);
  DisposeWindow(w);
}

TEST(DialogTemplateTest, FieldsAndTheSkippedByte) {
  DialogTemplate t;
  // The skipped byte follows the title whatever its length, so the word starts at offset 22, 23 or
  // 24; it is not padding to an even address.
  for (const std::string title : {"", "a", "ab"}) {
    std::vector<UInt8> v = Dlog(R(1, 2, 3, 4), 77, false, -5, title, 0x1234, 4);
    ASSERT_TRUE(orva_lit_dlog(v.data(), Size(v.size()), &t));
    EXPECT_STREQ(t.title, title.c_str());
    EXPECT_EQ(t.refCon, -5);
    EXPECT_EQ(t.itemsID, 77);
    EXPECT_EQ(t.procID, 4);
    EXPECT_FALSE(t.visible);
    EXPECT_TRUE(t.hasPosition);
    EXPECT_EQ(t.position, 0x1234);
    // One byte short of the word: no positioning.
    ASSERT_TRUE(orva_lit_dlog(v.data(), Size(v.size() - 1), &t));
    // The same t held true a moment ago, so the reader must reset the flag and not merely leave it
    // unset.
    EXPECT_FALSE(t.hasPosition);
  }
  // A title running past the end is cut there; the fixed part must be whole.
  std::vector<UInt8> v = Dlog(R(1, 2, 3, 4), 77, true, 0, "long title");
  // The fixed fields take 20 bytes and the title's length byte is the 21st, so 24 bytes leave room
  // for three characters. With 20 bytes even the length is missing, and the read fails.
  ASSERT_TRUE(orva_lit_dlog(v.data(), 24, &t));
  EXPECT_STREQ(t.title, "lon");
  EXPECT_FALSE(orva_lit_dlog(v.data(), 20, &t));
  AlertTemplate a;
  std::vector<UInt8> alrt = Alrt(R(1, 2, 3, 4), 9, 0xDDDD, 0x5000);
  // Bounds, item list number and stages take 12 bytes and the positioning word 2 more: 14 is
  // complete, 13 loses only the position, and 11 is refused.
  ASSERT_TRUE(orva_lit_alrt(alrt.data(), 14, &a));
  EXPECT_TRUE(a.hasPosition);
  EXPECT_EQ(a.position, 0x5000);
  ASSERT_TRUE(orva_lit_alrt(alrt.data(), 13, &a));
  EXPECT_FALSE(a.hasPosition);
  EXPECT_FALSE(orva_lit_alrt(alrt.data(), 11, &a));
  EXPECT_EQ(orva_item_par_defaut_alerte(0xDDDD), 2);
  EXPECT_EQ(orva_item_par_defaut_alerte(0x5555), 1);
  // The top bit alone is enough to make item 2 the default; 0x5555 has it clear and gives item 1.
  EXPECT_EQ(orva_item_par_defaut_alerte(0x8000), 2);
}

}  // namespace
}  // namespace dialog_test
