// Styled records: the style record at creation, insertion with a style scrap splitting runs and
// sharing identical styles, deletion merging runs and dropping unused styles, line heights from
// the tallest style, styled paste, and stored style scraps turned to native order.
#include "toolbox_ui/tests/textedit_test_support.h"

namespace te_test {
namespace {

constexpr SInt16 kBigSize = 9;

// A taller strike of the same font: ascent 7, descent 2, letters 3 wide with advance 4.
font_test::StrikeDef TallStrike() {
  font_test::StrikeDef d{32, 'z', 7, 2, 0, {}};
  d.glyphs.push_back({' ', {"", "", "", "", "", "", "", "", ""}, 2});
  for (int c = 33; c <= 'z'; ++c)
    d.glyphs.push_back({c, {"###", "###", "###", "###", "###", "###", "###", "...", "..."}, 4});
  d.glyphs.push_back({256, {"#.#", ".#.", "#.#", ".#.", "#.#", ".#.", "#.#", "...", "..."}, 4});
  return d;
}

class StylesTest : public TextEditTest {
 protected:
  font_test::FontFile tall_{{font_test::FontResource(kFont, kBigSize, TallStrike())}, "tall.rsr"};
};

struct RunAt {
  int start, style;
  bool operator==(const RunAt&) const = default;
};
std::ostream& operator<<(std::ostream& o, const RunAt& r) { return o << "(" << r.start << "," << r.style << ")"; }

std::vector<RunAt> Runs(TEHandle h) {
  TEStyleHandle st = GetStylHandle(h);
  std::vector<RunAt> out;
  for (int i = 0; i <= (*st)->nRuns; ++i) out.push_back({(*st)->runs[i].startChar, (*st)->runs[i].styleIndex});
  return out;
}

const STElement& Style(TEHandle h, int i) {
  return reinterpret_cast<const STElement*>(*(*GetStylHandle(h))->styleTab)[i];
}

// A style scrap of (start, size) elements in the block font.
StScrpHandle Scrap(std::initializer_list<std::pair<int, SInt16>> elements) {
  Handle h = NewHandle(Size(2 + elements.size() * sizeof(ScrpSTElement)));
  auto* rec = reinterpret_cast<StScrpRec*>(*h);
  rec->scrpNStyles = SInt16(elements.size());
  int i = 0;
  for (auto [start, size] : elements) rec->scrpStyleTab[i++] = ScrpSTElement{start, 0, 0, kFont, 0, 0, size, {0, 0, 0}};
  return reinterpret_cast<StScrpHandle>(h);
}

TEST_F(StylesTest, NewStyledRecordHasOneRunAndOneStyleFromThePort) {
  Canvas c(40, 20);
  const Rect r = R(0, 0, 20, 40);
  TEHandle h = TEStylNew(&r, &r);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ((*h)->lineHeight, -1);
  EXPECT_EQ((*h)->fontAscent, -1);
  EXPECT_EQ((*h)->txSize, -1);
  TESetText("abc", 3, h);
  EXPECT_EQ(Runs(h), (std::vector<RunAt>{{0, 0}, {4, -1}}));
  EXPECT_EQ((*GetStylHandle(h))->nStyles, 1);
  EXPECT_EQ(Style(h, 0).stSize, kSize);
  EXPECT_EQ(Style(h, 0).stHeight, kLine);
  EXPECT_EQ(Style(h, 0).stAscent, 4);
  TEDispose(h);
}

TEST_F(StylesTest, InsertionSplitsRunsAndDeletionMergesThemAgain) {
  Canvas c(60, 20);
  const Rect r = R(0, 0, 20, 60);
  TEHandle h = TEStylNew(&r, &r);
  TESetText("abcd", 4, h);
  TESetSelect(2, 2, h);
  StScrpHandle scrap = Scrap({{0, kBigSize}, {1, kSize}, {2, kBigSize}});
  TEStylInsert("XYZ", 3, scrap, h);
  DisposHandle(reinterpret_cast<Handle>(scrap));
  EXPECT_EQ(Text(h), "abXYZcd");
  // "X" and "Z" share the tall style; "Y" joins the runs of the plain style.
  EXPECT_EQ(Runs(h), (std::vector<RunAt>{{0, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 0}, {8, -1}}));
  EXPECT_EQ((*GetStylHandle(h))->nStyles, 2);
  EXPECT_EQ(Style(h, 0).stCount, 3);
  EXPECT_EQ(Style(h, 1).stCount, 2);
  EXPECT_EQ(Style(h, 1).stHeight, 9);
  EXPECT_EQ(TEGetHeight(1, 0, h), 9);  // the line takes its tallest style
  EXPECT_EQ(TEGetPoint(0, h).v, 7);    // and its largest ascent
  // Widths come from each run's font: "ab" 6, "X" 4, "Y" 3.
  EXPECT_EQ(TEGetPoint(4, h).h, 13);

  TESetSelect(3, 4, h);  // "Y": the tall runs around it merge
  TEDelete(h);
  EXPECT_EQ(Runs(h), (std::vector<RunAt>{{0, 0}, {2, 1}, {4, 0}, {7, -1}}));
  TESetSelect(2, 4, h);  // the tall style is no longer used and goes
  TEDelete(h);
  EXPECT_EQ(Text(h), "abcd");
  EXPECT_EQ(Runs(h), (std::vector<RunAt>{{0, 0}, {5, -1}}));
  EXPECT_EQ((*GetStylHandle(h))->nStyles, 1);
  EXPECT_EQ(Style(h, 0).stCount, 1);
  EXPECT_EQ(TEGetHeight(1, 0, h), kLine);
  EXPECT_TRUE(RecordedSystemErrors().empty());
  TEDispose(h);
}

TEST_F(StylesTest, StyledPasteCarriesTheStylesAndPlainPasteDoesNot) {
  Canvas c(60, 30);
  const Rect r1 = R(0, 0, 10, 60), r2 = R(10, 0, 20, 60), r3 = R(20, 0, 30, 60);
  TEHandle source = TEStylNew(&r1, &r1);
  TESetText("ab", 2, source);
  TESetSelect(2, 2, source);
  StScrpHandle big = Scrap({{0, kBigSize}});
  TEStylInsert("QQ", 2, big, source);
  DisposHandle(reinterpret_cast<Handle>(big));
  TESetSelect(1, 4, source);  // "bQQ"
  ZeroScrap();
  TECopy(source);

  // Copying measured with the tall style; the port keeps its own size for the next record.
  EXPECT_EQ(c.port.txSize, kSize);
  TEHandle styled = TEStylNew(&r2, &r2);
  TEStylPaste(styled);
  EXPECT_EQ(Text(styled), "bQQ");
  EXPECT_EQ(Runs(styled), (std::vector<RunAt>{{0, 0}, {1, 1}, {4, -1}}));
  EXPECT_EQ(Style(styled, 1).stSize, kBigSize);

  TEHandle plainPaste = TEStylNew(&r3, &r3);
  TEPaste(plainPaste);
  EXPECT_EQ(Runs(plainPaste), (std::vector<RunAt>{{0, 0}, {4, -1}}));
  for (TEHandle h : {source, styled, plainPaste}) TEDispose(h);
}

TEST_F(StylesTest, StoredStyleScrapIsTurnedToNativeOrder) {
  const std::vector<UInt8> stored = {0x00, 0x01,                           // one element
                                     0x00, 0x00, 0x01, 0x02,               // start 258
                                     0x00, 0x0C, 0x00, 0x09,               // height 12, ascent 9
                                     0x00, 0x03, 0x01, 0x00, 0x00, 0x0A,   // font 3, face bold, size 10
                                     0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01};  // colour
  Handle h = NewHandle(Size(stored.size()));
  std::memcpy(*h, stored.data(), stored.size());
  ASSERT_TRUE(orva_style_scrap_natif(h));
  const StScrpRec* rec = reinterpret_cast<const StScrpRec*>(*h);
  EXPECT_EQ(rec->scrpNStyles, 1);
  const ScrpSTElement e = rec->scrpStyleTab[0];  // a copy: packed on 2 bytes
  EXPECT_EQ(SInt32(e.scrpStartChar), 258);
  EXPECT_EQ(e.scrpHeight, 12);
  EXPECT_EQ(e.scrpAscent, 9);
  EXPECT_EQ(e.scrpFont, 3);
  EXPECT_EQ(e.scrpFace, bold);
  EXPECT_EQ(e.scrpSize, 10);
  EXPECT_EQ(e.scrpColor.red, 0xFFFF);
  EXPECT_EQ(e.scrpColor.green, 0x8000);
  EXPECT_EQ(e.scrpColor.blue, 1);
  // A count its length does not hold is refused and nothing changes.
  std::vector<UInt8> shortOne(stored.begin(), stored.end() - 1);
  SetHandleSize(h, Size(shortOne.size()));
  std::memcpy(*h, shortOne.data(), shortOne.size());
  EXPECT_FALSE(orva_style_scrap_natif(h));
  EXPECT_EQ(std::vector<UInt8>(*h, *h + shortOne.size()), shortOne);
  DisposHandle(h);
}

}  // namespace
}  // namespace te_test
