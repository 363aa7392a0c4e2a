// Cut, copy and paste: the private scrap and the desk scrap kept in step, an empty copy, paste
// of what the clipboard import put there, paste with no text, and the styled copy's two entries.
#include "toolbox_ui/tests/textedit_test_support.h"

namespace te_test {
namespace {

using ScrapTest = TextEditTest;

std::string DeskText() {
  Handle h = NewHandle(0);
  SInt32 offset = -1;
  const SInt32 n = GetScrap(h, FourCC("TEXT"), &offset);
  std::string out = n >= 0 ? std::string(*h, std::size_t(n)) : "<none>";
  DisposHandle(h);
  return out;
}

TEST_F(ScrapTest, CopyCutAndPasteGoThroughTheDeskScrap) {
  Canvas c(60, 12);
  TEHandle a = Record(R(0, 0, 6, 60), "hello world");
  TEHandle b = Record(R(6, 0, 12, 60), "<>");
  ZeroScrap();
  PutScrap(1, FourCC("PICT"), "p");
  TESetSelect(6, 11, a);
  TECopy(a);
  ASSERT_NE(TEScrpHandle, nullptr);
  EXPECT_EQ(TEScrpLength, 5);
  EXPECT_EQ(std::string(*TEScrpHandle, 5), "world");
  // Appended, not zeroed: the picture is still there.
  SInt32 offset = -1;
  EXPECT_EQ(GetScrap(nullptr, FourCC("PICT"), &offset), 1);
  EXPECT_EQ(DeskText(), "world");

  TESetSelect(1, 1, b);
  TEPaste(b);
  EXPECT_EQ(Text(b), "<world>");
  EXPECT_EQ(Sel(b), std::make_pair(6, 6));

  TESetSelect(0, 6, a);
  ZeroScrap();
  TECut(a);
  EXPECT_EQ(Text(a), "world");
  EXPECT_EQ(DeskText(), "hello ");
  // Paste replaces the selection.
  TESetSelect(1, 6, b);
  TEPaste(b);
  EXPECT_EQ(Text(b), "<hello >");
  TEDispose(a);
  TEDispose(b);
}

TEST_F(ScrapTest, CopyOfNothingEmptiesThePrivateScrapOnly) {
  Canvas c(60, 6);
  TEHandle h = Record(R(0, 0, 6, 60), "abc");
  TESetSelect(0, 2, h);
  TECopy(h);
  EXPECT_EQ(TEScrpLength, 2);
  TESetSelect(1, 1, h);
  TECopy(h);
  EXPECT_EQ(TEScrpHandle, nullptr);
  EXPECT_EQ(TEScrpLength, 0);
  EXPECT_EQ(DeskText(), "ab");
  // A later paste takes the desk scrap's text again.
  TEPaste(h);
  EXPECT_EQ(Text(h), "aabbc");
  EXPECT_EQ(TEGetScrapLength(), 2);
  TEDispose(h);
}

TEST_F(ScrapTest, PasteTakesTheClipboardImportAndNothingWithoutText) {
  Canvas c(60, 12);
  TEHandle h = Record(R(0, 0, 12, 60), "xy");
  orva_scrap_ecrit_texte("a\rb", 3);  // what the shell's import does
  TESetSelect(1, 1, h);
  TEPaste(h);
  EXPECT_EQ(Text(h), "xa\rby");
  EXPECT_EQ((*h)->nLines, 2);
  ZeroScrap();
  TESetSelect(0, 2, h);
  TEPaste(h);
  EXPECT_EQ(Text(h), "\rby");
  EXPECT_EQ(TEScrpLength, 0);
  // And a copy is what the export reads.
  TESetSelect(1, 3, h);
  ZeroScrap();
  TECopy(h);
  std::int32_t length = 0;
  char* text = orva_scrap_lit_texte(&length);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "by");
  DisposPtr(text);
  TEDispose(h);
}

TEST_F(ScrapTest, StyledCopyPutsTheStylesBeforeTheText) {
  Canvas c(60, 12);
  const Rect r = R(0, 0, 12, 60);
  TEHandle h = TEStylNew(&r, &r);
  ASSERT_NE(h, nullptr);
  TESetText("styled", 6, h);
  TESetSelect(1, 4, h);
  ZeroScrap();
  TECopy(h);
  SInt32 stylOffset = -1, textOffset = -1;
  Handle s = NewHandle(0);
  ASSERT_EQ(GetScrap(s, FourCC("styl"), &stylOffset), SInt32(2 + sizeof(ScrpSTElement)));
  ASSERT_EQ(GetScrap(nullptr, FourCC("TEXT"), &textOffset), 3);
  EXPECT_LT(stylOffset, textOffset);
  const StScrpRec* rec = reinterpret_cast<const StScrpRec*>(*s);
  EXPECT_EQ(rec->scrpNStyles, 1);
  EXPECT_EQ(SInt32(rec->scrpStyleTab[0].scrpStartChar), 0);
  EXPECT_EQ(rec->scrpStyleTab[0].scrpFont, kFont);
  EXPECT_EQ(rec->scrpStyleTab[0].scrpSize, kSize);
  DisposHandle(s);
  TEDispose(h);
}

}  // namespace
}  // namespace te_test
