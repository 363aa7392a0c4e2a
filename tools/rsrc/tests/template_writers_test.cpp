// Every template writer's output, read back through the Resource Manager and walked field by field
// the way the layer's readers walk it.
#include <gtest/gtest.h>

#include "tools/rsrc/tests/compiled_resources.h"

namespace {

using Rect4 = std::array<int, 4>;

// The count word comes first, then each string as a length byte and its characters, without
// padding between or after them. An empty string is therefore one zero byte.
TEST(StringListWriter, CountThenLengthPrefixedStrings) {
  TempFolder folder;
  OpenedSource file(R"(
resources:
  - type: STR#
    id: 100
    strings: ["L'ordinateur réfléchit…", "", "%d graines"]
)",
                    folder);
  const Bytes data = file.Get("STR#", 100);
  FieldReader r(data);
  EXPECT_EQ(r.U16(), 3u);
  // In Mac Roman é is 8E and … is C9. The literals are split where the letter after an escape is a
  // hex digit, such as f or c, because it would be read into the escape.
  EXPECT_EQ(r.PString(),
            "L'ordinateur r\x8E"
            "fl\x8E"
            "chit\xC9");
  EXPECT_EQ(r.PString(), "");
  EXPECT_EQ(r.PString(), "%d graines");
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(MenuWriter, FieldsItemsAndEnableFlags) {
  TempFolder folder;
  // The raw string leaves \x14 as typed, and the YAML parser turns it into a single character.
  OpenedSource file(R"(
resources:
  - type: MENU
    id: 10129
    menu_id: 129
    title: Partie
    items:
      - Règles standard
      - "-"
      - {text: Nouvelle partie, key: N, style: [bold, underline], icon: 3}
      - {text: Marquée, mark: 0x12, enabled: false}
      - {text: Plus, submenu: 200}
  - type: MENU
    id: 130
    title: "\x14"
    enabled: false
    items: [A propos…]
  - type: MENU
    id: 131
    title: Flags
    enable_flags: 0x0000000B
    items: [a, "-", c]
)",
                    folder);
  {
    const Bytes data = file.Get("MENU", 10129);
    FieldReader r(data);
    // An explicit menu_id wins over the resource id, 10129.
    EXPECT_EQ(r.S16(), 129);
    EXPECT_EQ(r.U16(), 0u);  // width, height, procID, filler: skipped by the reader
    EXPECT_EQ(r.U16(), 0u);
    EXPECT_EQ(r.U16(), 0u);
    EXPECT_EQ(r.U16(), 0u);
    // Bit 0 stands for the menu and bit n for item n, so clearing bits 2 and 4 gives 0xFFFFFFEB.
    // Bits past the last item stay set.
    EXPECT_EQ(r.U32(), 0xFFFFFFFFu & ~(1u << 2) & ~(1u << 4));  // the separator and item 4 disabled
    EXPECT_EQ(r.PString(), "Partie");
    // Bold and underline combine as 1 | 4. A submenu has no field of its own: key 0x1B announces
    // it and the mark byte holds its id, 200.
    const struct {
      std::string text;
      unsigned icon, key, mark, style;
    } items[] = {
        {"R\x8Fgles standard", 0, 0, 0, 0},
        {"-", 0, 0, 0, 0},
        {"Nouvelle partie", 3, 'N', 0, 1 | 4},
        {"Marqu\x8E"
         "e",
         0, 0, 0x12, 0},
        {"Plus", 0, 0x1B, 200, 0},
    };
    for (const auto& item : items) {
      EXPECT_EQ(r.PString(), item.text);
      EXPECT_EQ(r.U8(), item.icon) << item.text;
      EXPECT_EQ(r.U8(), item.key) << item.text;
      EXPECT_EQ(r.U8(), item.mark) << item.text;
      EXPECT_EQ(r.U8(), item.style) << item.text;
    }
    EXPECT_EQ(r.U8(), 0u);  // the zero length that ends the items
    EXPECT_EQ(r.remaining(), 0u);
  }
  {
    const Bytes data = file.Get("MENU", 130);
    FieldReader r(data);
    EXPECT_EQ(r.S16(), 130);  // the menu id defaults to the resource id
    r.Skip(8);
    // Disabling the menu clears bit 0 alone and leaves the item bits set.
    EXPECT_EQ(r.U32(), 0xFFFFFFFEu);
    EXPECT_EQ(r.PString(), "\x14");
    EXPECT_EQ(r.PString(), "A propos\xC9");
  }
  {
    const Bytes data = file.Get("MENU", 131);
    FieldReader r(data);
    r.Skip(10);
    // 0x0B sets bits 0, 1 and 3: the menu, a and c. The bits past item 3 are clear, where the
    // default would leave them set.
    EXPECT_EQ(r.U32(), 0x0000000Bu);  // explicit flags win over the separator rule
  }
}

// The ids are signed words, so -130 must come back with its sign.
TEST(MenuBarWriter, CountThenIds) {
  TempFolder folder;
  OpenedSource file("resources:\n  - {type: MBAR, id: 128, menus: [128, 129, -130]}\n", folder);
  const Bytes data = file.Get("MBAR", 128);
  FieldReader r(data);
  EXPECT_EQ(r.U16(), 3u);
  EXPECT_EQ(r.S16(), 128);
  EXPECT_EQ(r.S16(), 129);
  EXPECT_EQ(r.S16(), -130);
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(WindowWriter, FieldsThenTitleAndOptionalPosition) {
  TempFolder folder;
  OpenedSource file(R"(
resources:
  - {type: WIND, id: 128, bounds: [40, 4, 440, 644], proc_id: 4, visible: false, go_away: true,
     ref_con: 0x12345678, title: Tolka}
  - {type: WIND, id: 129, bounds: [0, 0, 10, 10], title: Odd, position: center_main_screen}
)",
                    folder);
  {
    const Bytes data = file.Get("WIND", 128);
    FieldReader r(data);
    EXPECT_EQ(r.Rect(), (Rect4{40, 4, 440, 644}));
    EXPECT_EQ(r.S16(), 4);
    // Each flag takes one byte and is followed by a zero byte, which keeps the next field on a
    // word boundary.
    EXPECT_EQ(r.U8(), 0u);  // visible
    EXPECT_EQ(r.U8(), 0u);
    EXPECT_EQ(r.U8(), 1u);  // goAwayFlag
    EXPECT_EQ(r.U8(), 0u);
    EXPECT_EQ(r.U32(), 0x12345678u);
    EXPECT_EQ(r.PString(), "Tolka");
    EXPECT_EQ(r.remaining(), 0u);
  }
  {
    const Bytes data = file.Get("WIND", 129);
    FieldReader r(data);
    // Rectangle, procID, two flag words and refCon take 18 bytes. The title adds 4, so the
    // position word starts at 22.
    r.Skip(18);
    EXPECT_EQ(r.PString(), "Odd");
    EXPECT_EQ(r.remaining(), 2u);  // title ends on a word boundary: no pad byte
    EXPECT_EQ(r.U16(), 0x280Au);
  }
}

// The dialog reader skips exactly one byte after the title, whatever its length, then takes a
// positioning word when two bytes are left.
TEST(DialogWriter, OneSkippedByteAfterTheTitleThenThePosition) {
  TempFolder folder;
  OpenedSource file(R"(
resources:
  - {type: DLOG, id: 2000, bounds: [50, 60, 350, 580], proc_id: 5, visible: false, go_away: true,
     ref_con: -1, items_id: 2001, title: Feuille, position: alert_parent_window}
  - {type: DLOG, id: 2002, bounds: [1, 2, 3, 4], title: Fin}
  - {type: DLOG, id: 2003, bounds: [1, 2, 3, 4], title: Qui commence, position: 0}
)",
                    folder);
  {
    const Bytes data = file.Get("DLOG", 2000);
    FieldReader r(data);
    EXPECT_EQ(r.Rect(), (Rect4{50, 60, 350, 580}));
    EXPECT_EQ(r.S16(), 5);
    EXPECT_EQ(r.U8(), 0u);
    EXPECT_EQ(r.U8(), 0u);
    EXPECT_EQ(r.U8(), 1u);
    EXPECT_EQ(r.U8(), 0u);
    EXPECT_EQ(r.S32(), -1);
    EXPECT_EQ(r.S16(), 2001);
    EXPECT_EQ(r.PString(), "Feuille");  // odd total: the skipped byte also pads
    // The title begins at 20 and takes 8 bytes, so the skipped byte is at 28 and the position word
    // at 29.
    r.Skip(1);
    ASSERT_GE(r.remaining(), 2u);
    EXPECT_EQ(r.U16(), 0xB00Au);
    EXPECT_EQ(r.remaining(), 0u);
  }
  {
    const Bytes data = file.Get("DLOG", 2002);
    FieldReader r(data);
    r.Skip(8);
    EXPECT_EQ(r.S16(), 1);  // default procID
    EXPECT_EQ(r.U8(), 1u);  // visible by default
    r.Skip(1);
    EXPECT_EQ(r.U8(), 0u);  // no go-away box by default
    // These are the zero byte after the flag and the four bytes of refCon.
    r.Skip(5);
    EXPECT_EQ(r.S16(), 2002);  // items id defaults to the resource id
    EXPECT_EQ(r.PString(), "Fin");
    r.Skip(1);
    EXPECT_LT(r.remaining(), 2u);  // no positioning word: the layer leaves the bounds alone
  }
  {
    const Bytes data = file.Get("DLOG", 2003);
    FieldReader r(data);
    r.Skip(20);
    EXPECT_EQ(r.PString(), "Qui commence");  // even total length: the skipped byte is extra
    r.Skip(1);
    ASSERT_EQ(r.remaining(), 2u);
    // A position of 0 is still written as a word, unlike a position left out. The title's 13 bytes
    // put the skipped byte at 33 and this word at 34.
    EXPECT_EQ(r.U16(), 0u);
  }
}

// Rectangle, items id and stages word make 12 bytes, and a position adds two, so the length alone
// tells whether a position is present.
TEST(AlertWriter, TwelveBytesOrFourteenWithPosition) {
  TempFolder folder;
  OpenedSource file(R"(
resources:
  - {type: ALRT, id: 128, bounds: [80, 100, 200, 420], items_id: 129, default_item: 2}
  - {type: ALRT, id: 1001, bounds: [1, 2, 3, 4], position: alert_main_screen}
  - {type: ALRT, id: 1002, bounds: [1, 2, 3, 4], stages: 0x1234}
)",
                    folder);
  {
    const Bytes data = file.Get("ALRT", 128);
    ASSERT_EQ(data.size(), 12u);
    FieldReader r(data);
    EXPECT_EQ(r.Rect(), (Rect4{80, 100, 200, 420}));
    EXPECT_EQ(r.S16(), 129);
    // The top bit of the stages word carries the default item: set for 2, clear for 1. The check
    // leaves the other stage bits open.
    EXPECT_EQ(r.U16() & 0x8000u, 0x8000u);  // default item 2
  }
  {
    const Bytes data = file.Get("ALRT", 1001);
    ASSERT_EQ(data.size(), 14u);
    FieldReader r(data);
    r.Skip(8);
    EXPECT_EQ(r.S16(), 1001);
    EXPECT_EQ(r.U16() & 0x8000u, 0u);  // default item 1
    EXPECT_EQ(r.U16(), 0x300Au);
  }
  {
    const Bytes data = file.Get("ALRT", 1002);
    FieldReader r(data);
    r.Skip(10);
    // 'stages' gives the whole word, which is stored as written in the source.
    EXPECT_EQ(r.U16(), 0x1234u);
  }
}

TEST(ItemListWriter, EveryItemKindWithWordAlignedData) {
  TempFolder folder;
  OpenedSource file(R"(
resources:
  - type: DITL
    id: 2003
    items:
      - {kind: button, rect: [90, 230, 110, 300], text: OK}
      - {kind: check_box, rect: [1, 2, 3, 4], text: Son}
      - {kind: radio_button, rect: [1, 2, 3, 4], text: Mode 0, enabled: false}
      - {kind: control, rect: [5, 6, 7, 8], resource: 300}
      - {kind: static_text, rect: [10, 70, 80, 300], text: "^0 é", enabled: false}
      - {kind: edit_text, rect: [1, 2, 3, 4]}
      - {kind: icon, rect: [10, 20, 42, 52], resource: -134}
      - {kind: picture, rect: [0, 0, 95, 95], resource: 0}
      - {kind: user, rect: [-1, -2, 30000, 4]}
  - {type: DITL, id: 1, items: []}
)",
                    folder);
  const Bytes data = file.Get("DITL", 2003);
  FieldReader r(data);
  // Nine items give 8. By the same rule an empty list gives -1, stored as FF FF, which the last
  // check of this test expects.
  EXPECT_EQ(r.U16(), 8u);  // count minus one
  // A disabled item adds 128 to its type. Items that name a resource hold its id as a signed
  // big-endian word: 300 is 01 2C and -134 is FF 7A. Those strings are built with an explicit
  // length, so that zero bytes are kept.
  const struct {
    Rect4 rect;
    unsigned type;
    std::string text;  // the raw data
  } items[] = {
      {{90, 230, 110, 300}, 4, "OK"},
      {{1, 2, 3, 4}, 5, "Son"},
      {{1, 2, 3, 4}, 6 + 128, "Mode 0"},
      {{5, 6, 7, 8}, 7, std::string("\x01\x2C", 2)},
      {{10, 70, 80, 300}, 8 + 128, "^0 \x8E"},
      {{1, 2, 3, 4}, 16, ""},
      {{10, 20, 42, 52}, 32, std::string("\xFF\x7A", 2)},
      {{0, 0, 95, 95}, 64, std::string("\0\0", 2)},
      {{-1, -2, 30000, 4}, 0, ""},
  };
  for (const auto& item : items) {
    // An item has 14 fixed bytes and then its data. The first starts at 2 and ends at 18 with OK;
    // the second ends at 35 with Son, so a pad byte moves the third to 36.
    EXPECT_EQ(r.pos() % 2, 0u) << "items start on a word";
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_EQ(r.Rect(), item.rect);
    EXPECT_EQ(r.U8(), item.type);
    const unsigned length = r.U8();
    EXPECT_EQ(length, item.text.size());
    std::string text;
    for (unsigned i = 0; i < length; ++i) text += char(r.U8());
    EXPECT_EQ(text, item.text);
    // The length byte does not count the pad byte, so a reader has to work it out from an odd
    // length.
    if (length % 2 != 0) {
      EXPECT_EQ(r.U8(), 0u);  // the pad byte after odd data
    }
  }
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_EQ(file.Get("DITL", 1), (Bytes{0xFF, 0xFF}));
}

TEST(ControlWriter, Fields) {
  TempFolder folder;
  OpenedSource file(R"(
resources:
  - {type: CNTL, id: 300, bounds: [10, 10, 26, 200], value: 5, visible: false, max: 255, min: -3,
     proc_id: 16, ref_con: 7, title: Rouge}
)",
                    folder);
  const Bytes data = file.Get("CNTL", 300);
  FieldReader r(data);
  EXPECT_EQ(r.Rect(), (Rect4{10, 10, 26, 200}));
  EXPECT_EQ(r.S16(), 5);
  EXPECT_EQ(r.U8(), 0u);
  EXPECT_EQ(r.U8(), 0u);
  // max is stored before min, and the two different values would show a swap.
  EXPECT_EQ(r.S16(), 255);
  EXPECT_EQ(r.S16(), -3);
  EXPECT_EQ(r.S16(), 16);
  EXPECT_EQ(r.S32(), 7);
  EXPECT_EQ(r.PString(), "Rouge");
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(WindowIconIdWriter, OneWord) {
  TempFolder folder;
  OpenedSource file("resources:\n  - {type: wicn, id: 128, icon_id: -9999}\n  - {type: wcic, id: 128, icon_id: 134}\n",
                    folder);
  // As a 16-bit word -9999 is 65536 - 9999 = 55537, or D8F1, stored high byte first.
  EXPECT_EQ(file.Get("wicn", 128), (Bytes{0xD8, 0xF1}));
  EXPECT_EQ(file.Get("wcic", 128), (Bytes{0x00, 0x86}));
}

TEST(GenericData, HexAndFileForAnyType) {
  TempFolder folder;
  folder.Write("blob.bin", Bytes{1, 2, 3, 0, 255});
  OpenedSource file(R"(
resources:
  - {type: wicn, id: 128, hex: "FF 7a"}   # hex works for types with a writer too
  - {type: PICT, id: 0, file: blob.bin}
  - {type: STR#, id: 5, hex: "0000"}
  - {type: TEXT, id: 1, hex: ""}
)",
                    folder);
  // Hex digits may be separated by spaces and written in either case.
  EXPECT_EQ(file.Get("wicn", 128), (Bytes{0xFF, 0x7A}));
  EXPECT_EQ(file.Get("PICT", 0), (Bytes{1, 2, 3, 0, 255}));
  // The given bytes bypass the string list writer, so no 'strings' field is needed here.
  EXPECT_EQ(file.Get("STR#", 5), (Bytes{0, 0}));
  EXPECT_EQ(file.Get("TEXT", 1), Bytes{});
}

}  // namespace
