// ParamText: the substitution of ^0..^3 into static texts, as text and as drawn pixels, and the
// colours and bevelled frame of a drawn dialog.
#include "toolbox_ui/tests/dialog_test_support.h"

namespace dialog_test {
namespace {

std::string Expand(const std::string& text) {
  char out[kExpandedTextLength];
  const std::size_t n = orva_developpe_param_text(text.data(), text.size(), out);
  return std::string(out, n);
}

TEST(ParamTextTest, Substitution) {
  ParamText("a", "b", "", "longer");
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"^0 ^1", "a b"}, {"^2", ""}, {"x^3y", "xlongery"}, {"^4^", "^4^"}, {"^^0", "^a"}, {"^", "^"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Expand(c.text), c.expanded) << c.text;
  // Null arguments leave their slots alone.
  ParamText(nullptr, "B", nullptr, nullptr);
  EXPECT_EQ(Expand("^0^1^3"), "aBlonger");
  // A slot keeps 255 bytes; the expanded text stops at 240.
  const std::string big(300, 'p');
  ParamText(big.c_str(), nullptr, nullptr, nullptr);
  EXPECT_EQ(std::strlen(DAStrings[0]), 255u);
  EXPECT_EQ(Expand("^0^0"), std::string(240, 'p'));
  orva_vide_param_text();
  EXPECT_EQ(Expand("^0^1"), "");
}

class DialogDrawingTest : public DialogTest {
 protected:
  // The pixels of a static text item's box drawn with the given text.
  UInt32 StaticTextHash(const std::string& text) {
    DialogPtr d = MakeDialog({Text(statText, R(10, 10, 30, 200), text)});
    EXPECT_NE(d, nullptr);
    const Rect g = GlobalPortRect(Peek(d));
    const Rect box = R(g.top + 10, g.left + 10, g.top + 30, g.left + 200);
    const UInt32 h = menu_test::ScreenHash(box);
    DisposDialog(d);
    return h;
  }
};

TEST_F(DialogDrawingTest, ParametersAreDrawnInPlaceOfTheirMarks) {
  ParamText("a", "b", nullptr, nullptr);
  const UInt32 typed = StaticTextHash("a b");
  EXPECT_EQ(StaticTextHash("^0 ^1"), typed);
  EXPECT_NE(StaticTextHash(""), typed);  // the font draws something
  // An empty slot draws nothing.
  EXPECT_EQ(StaticTextHash("^2"), StaticTextHash(""));
}

TEST_F(DialogDrawingTest, FaceColourAndTheEditFieldsFrame) {
  DialogPtr d = MakeDialog({Text(editText, R(40, 40, 56, 200), "x"), Text(statText, R(10, 10, 30, 200), "")});
  ASSERT_NE(d, nullptr);
  const UInt8 white = UInt8(ClassicColorToIndex(whiteColor));
  const UInt8 gray = UInt8(ClassicColorToIndex(160));
  const UInt8 black = UInt8(ClassicColorToIndex(blackColor));
  const UInt8 face = UInt8(ClassicColorToIndex(kDialogContentColor));
  const Rect g = GlobalPortRect(Peek(d));
  auto at = [&](int h, int v) { return wm_test::Pixel(g.left + h, g.top + v); };
  // The static text's box is drawn on the face colour, the edit field's inside white.
  EXPECT_EQ(at(100, 20), face);
  EXPECT_EQ(at(150, 48), white);
  // Rings 3, 2 and 1 pixels outside the field: light/dark outer, gray middle, dark/light inner.
  EXPECT_EQ(at(37, 48), white);  // outer left
  EXPECT_EQ(at(38, 48), gray);
  EXPECT_EQ(at(39, 48), black);   // inner left
  EXPECT_EQ(at(100, 37), white);  // outer top
  EXPECT_EQ(at(100, 39), black);  // inner top
  EXPECT_EQ(at(202, 48), black);  // outer right
  EXPECT_EQ(at(201, 48), gray);
  EXPECT_EQ(at(200, 48), white);  // inner right
  EXPECT_EQ(at(100, 58), black);  // outer bottom
  EXPECT_EQ(at(100, 56), white);  // inner bottom
  EXPECT_EQ(at(100, 60), face);   // beyond the frame
  // Afterwards the port's background is the field colour again.
  EXPECT_EQ(d->bkColor, whiteColor);
}

TEST_F(DialogDrawingTest, UserItemsAreCalledWithTheirNumber) {
  static std::vector<SInt16> calls;
  calls.clear();
  DialogPtr d = MakeDialog({Item{userItem, R(10, 10, 30, 30), {}}, Item{userItem, R(40, 10, 60, 30), {}}},
                           R(100, 100, 200, 200), false);
  ASSERT_NE(d, nullptr);
  const Rect box = R(10, 10, 30, 30);
  for (SInt16 n : {1, 2}) {
    Rect b = box;
    OffsetRect(&b, 0, SInt16(30 * (n - 1)));
    SetDItem(d, n, userItem, UserItemHandle([](DialogPtr, SInt16 item) { calls.push_back(item); }), &b);
  }
  DrawDialog(d);  // invisible: nothing
  EXPECT_TRUE(calls.empty());
  ShowWindow(d);
  DrawDialog(d);
  EXPECT_EQ(calls, (std::vector<SInt16>{1, 2}));
  // UpdtDialog draws only what meets the region.
  calls.clear();
  RgnHandle rgn = NewRgn();
  const Rect second = R(45, 0, 50, 100);
  RectRgn(rgn, &second);
  {
    GrafPtr saved;
    GetPort(&saved);
    SetPort(d);
    UpdtDialog(d, rgn);
    SetPort(saved);
  }
  DisposeRgn(rgn);
  EXPECT_EQ(calls, (std::vector<SInt16>{2}));
}

}  // namespace
}  // namespace dialog_test
