// Rows, columns and cell data: insertion beyond the bounds, data moved by a longer cell, reading
// into a short buffer, deleting, the data limit of the 15-bit offsets, searching and walking.
#include <cstring>

#include "memory_resources/memory_manager.h"
#include "toolbox_ui/lists/tests/list_test_support.h"

namespace list_test {
namespace {

// Checks the list's table and data through the public calls, and reads the record directly where
// the layout itself matters. Most tests build a small list of known texts, change it, then compare
// the texts, offsets and selection that result. Refused operations are checked twice over: by the
// errors recorded and by the cells staying as they were. The last test grows a list row by row to
// a size where both the table and the 15-bit offsets come under load.
class ListCells : public ListTest {};

TEST_F(ListCells, AddingARowBeyondTheBoundsAppendsIt) {
  ListHandle l = Column(R(10, 10, 110, 150), {"a", "b", "c"});
  EXPECT_EQ(LAddRow(1, 1000, l), 3);
  EXPECT_EQ((*l)->dataBounds.bottom, 4);
  // Four cells and the end entry.
  EXPECT_EQ((*l)->maxIndex, 5);
  EXPECT_EQ(Text(l, Cell{2, 0}), "c");
  EXPECT_EQ(Text(l, Cell{3, 0}), "");
  EXPECT_EQ(LAddRow(2, -5, l), 4) << "a row before the top appends too";
  EXPECT_EQ((*l)->dataBounds.bottom, 6);
}

// The texts start at 0, 4 and 7 and end at 10. Both new rows get offset 4, where "one" starts,
// which makes them empty without moving any data.
TEST_F(ListCells, RowsInsertedInTheMiddleAreEmptyAndTheRestFollows) {
  ListHandle l = Column(R(10, 10, 110, 150), {"zero", "one", "two"});
  LSetSelect(true, Cell{2, 0}, l);
  EXPECT_EQ(LAddRow(2, 1, l), 1);
  const char* expect[] = {"zero", "", "", "one", "two"};
  for (SInt16 r = 0; r < 5; ++r) EXPECT_EQ(Text(l, Cell{r, 0}), expect[r]) << r;
  EXPECT_EQ(Selected(l), "4") << "the selected bit moves with its cell";
  EXPECT_NE((*l)->lReserved, 1) << "the recomputation ran";
}

TEST_F(ListCells, ALongerCellMovesTheDataOfEveryLaterCell) {
  ListHandle l = Column(R(10, 10, 110, 150), {"ab", "cd", "ef", "gh"});
  SInt16 offset = 0, len = 0;
  ASSERT_TRUE(LFind(&offset, &len, Cell{3, 0}, l));
  EXPECT_EQ(offset, 6);
  LSetCell("a much longer text", 18, Cell{1, 0}, l);
  ASSERT_TRUE(LFind(&offset, &len, Cell{3, 0}, l));
  // 2 bytes of "ab", 18 of the new text and 2 of "ef" come before "gh".
  EXPECT_EQ(offset, 22);
  EXPECT_EQ(len, 2);
  EXPECT_EQ(Text(l, Cell{0, 0}), "ab");
  EXPECT_EQ(Text(l, Cell{1, 0}), "a much longer text");
  EXPECT_EQ(Text(l, Cell{2, 0}), "ef");
  EXPECT_EQ(Text(l, Cell{3, 0}), "gh");
  // Now the cell shrinks, so the later data has to move down: "gh" starts at 2 + 1 + 2 = 5.
  LSetCell("x", 1, Cell{1, 0}, l);
  EXPECT_EQ(Text(l, Cell{1, 0}), "x");
  EXPECT_EQ(Text(l, Cell{3, 0}), "gh");
  ASSERT_TRUE(LFind(&offset, &len, Cell{3, 0}, l));
  EXPECT_EQ(offset, 5);
  LAddToCell("yz", 2, Cell{1, 0}, l);
  EXPECT_EQ(Text(l, Cell{1, 0}), "xyz");
  EXPECT_EQ(Text(l, Cell{2, 0}), "ef");
  LClrCell(Cell{0, 0}, l);
  EXPECT_EQ(Text(l, Cell{0, 0}), "");
  EXPECT_EQ(Text(l, Cell{1, 0}), "xyz");
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(ListCells, ReadingIntoASmallerBufferGivesOnlyTheBuffersLength) {
  ListHandle l = Column(R(10, 10, 110, 150), {"abcdefgh"});
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  // The length is passed in as the buffer's room and comes back as the bytes copied; the fourth
  // byte must still be the filler.
  SInt16 len = 3;
  LGetCell(buf, &len, Cell{0, 0}, l);
  EXPECT_EQ(len, 3);
  EXPECT_EQ(std::string(buf, 4), "abc#");
  len = 3;
  LGetCell(buf, &len, Cell{5, 0}, l);
  EXPECT_EQ(len, 0) << "a cell outside the bounds has nothing";
}

TEST_F(ListCells, CellsOutsideTheBoundsAreIgnored) {
  ListHandle l = Column(R(10, 10, 110, 150), {"a"});
  LSetCell("zz", 2, Cell{1, 0}, l);
  LSetCell("zz", 2, Cell{0, 1}, l);
  LAddToCell("zz", 2, Cell{-1, 0}, l);
  LSetSelect(true, Cell{0, 3}, l);
  EXPECT_EQ((*l)->maxIndex, 2);
  // With one cell, entry 1 is the data end. Cells {1, 0} and {0, 1} would both compute index 1, so
  // an unchecked write would show here, as an offset or as the selected bit.
  EXPECT_EQ((*l)->cellArray[1], 1);
  EXPECT_EQ(Selected(l), "");
}

TEST_F(ListCells, ColumnsAddedKeepEachRowsData) {
  ListHandle l = Column(R(10, 10, 110, 150), {"r0", "r1"});
  EXPECT_EQ(LAddColumn(1, 0, l), 0);
  // The list has two columns by now, so 99 is out of range and the new one is appended as column
  // 2.
  EXPECT_EQ(LAddColumn(1, 99, l), 2);
  LSetCell("m1", 2, Cell{1, 2}, l);
  EXPECT_EQ(Text(l, Cell{0, 1}), "r0");
  EXPECT_EQ(Text(l, Cell{1, 1}), "r1");
  EXPECT_EQ(Text(l, Cell{1, 2}), "m1");
  EXPECT_EQ(Text(l, Cell{0, 0}), "");
  // 2 rows x 3 columns + 1.
  EXPECT_EQ((*l)->maxIndex, 7);
}

TEST_F(ListCells, DeletingRowsAndColumnsRemovesTheirData) {
  ListHandle l = Column(R(10, 10, 110, 150), {"a", "bb", "ccc", "dddd", "e"});
  LSetSelect(true, Cell{3, 0}, l);
  // Drops "bb" and "ccc"; the selected "dddd" moves from row 3 to row 1, and 1 + 4 + 1 = 6 bytes
  // remain.
  LDelRow(2, 1, l);
  EXPECT_EQ((*l)->dataBounds.bottom, 3);
  EXPECT_EQ(Text(l, Cell{0, 0}), "a");
  EXPECT_EQ(Text(l, Cell{1, 0}), "dddd");
  EXPECT_EQ(Text(l, Cell{2, 0}), "e");
  EXPECT_EQ(Selected(l), "1");
  EXPECT_EQ((*l)->cellArray[3] & 0x7FFF, 6) << "the data end";
  LDelRow(1, 7, l);
  EXPECT_EQ((*l)->dataBounds.bottom, 3) << "a row outside the bounds deletes nothing";
  LDelRow(10, 2, l);
  EXPECT_EQ((*l)->dataBounds.bottom, 2) << "the count is limited to the rows there are";

  // Two rows are left, "a" and "dddd". The columns go in after them, so deleting column 0 next
  // removes those texts and shifts "x" and "yy" one column left.
  LAddColumn(2, 1, l);
  LSetCell("x", 1, Cell{0, 1}, l);
  LSetCell("yy", 2, Cell{1, 2}, l);
  LDelColumn(1, 0, l);
  EXPECT_EQ((*l)->dataBounds.right, 2);
  EXPECT_EQ(Text(l, Cell{0, 0}), "x");
  EXPECT_EQ(Text(l, Cell{1, 1}), "yy");
  EXPECT_EQ(Text(l, Cell{1, 0}), "");
  LDelColumn(0, 0, l);
  EXPECT_EQ((*l)->dataBounds.right, 0) << "count 0 deletes every column";
  // No cells remain, though both rows do: 2 x 0 + 1 entries.
  EXPECT_EQ((*l)->maxIndex, 1);
  LAddColumn(1, 0, l);
  LDelRow(0, 0, l);
  EXPECT_EQ((*l)->dataBounds.bottom, 0) << "count 0 deletes every row";
  EXPECT_EQ((*l)->cellArray[0], 0);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

// The errors are compared in order, and the bounds must not change for either call.
TEST_F(ListCells, ACountBelowOneIsReported) {
  ListHandle l = Column(R(10, 10, 110, 150), {"a"});
  LAddRow(0, 0, l);
  LAddColumn(-2, 0, l);
  EXPECT_EQ(RecordedSystemErrors(), (std::vector<std::string>{kLAddRowCountError, kLAddColumnCountError}));
  EXPECT_EQ((*l)->dataBounds.bottom, 1);
  EXPECT_EQ((*l)->dataBounds.right, 1);
}

// The offsets hold 15 bits: data that would pass 32767 bytes is refused, the cells unchanged.
TEST_F(ListCells, DataBeyondWhatTheOffsetsHoldIsRefusedAndNothingIsLost) {
  ListHandle l = Column(R(10, 10, 110, 150), {"first", "last"});
  LDoDraw(false, l);
  std::string big(16000, 'x');
  LSetCell(big.data(), SInt16(big.size()), Cell{0, 0}, l);
  // Cell 0 reaches 32000 bytes, 32004 with "last", which still fits.
  LAddToCell(big.data(), SInt16(big.size()), Cell{0, 0}, l);
  EXPECT_TRUE(RecordedSystemErrors().empty());
  // Appending would make 33004 bytes and replacing "last" would make 34000, both above 32767. Each
  // call reports its own message.
  LAddToCell(big.data(), 1000, Cell{1, 0}, l);
  LSetCell(big.data(), 2000, Cell{1, 0}, l);
  EXPECT_EQ(RecordedSystemErrors(), (std::vector<std::string>{kLAddToCellError, kLSetCellError1}));
  EXPECT_EQ(Text(l, Cell{1, 0}), "last");
  SInt16 offset = 0, len = 0;
  LFind(&offset, &len, Cell{0, 0}, l);
  EXPECT_EQ(len, 32000);
}

TEST_F(ListCells, ACellsOwnDataCanBeAppendedToItself) {
  ListHandle l = Column(R(10, 10, 110, 150), {"abc", "z"});
  SInt16 offset = 0, len = 0;
  LFind(&offset, &len, Cell{0, 0}, l);
  // The source points into the very block being changed: "z" has to move up to make room, and the
  // block may be resized, yet the bytes appended must be the original "abc".
  LAddToCell(*(*l)->cells + offset, len, Cell{0, 0}, l);
  EXPECT_EQ(Text(l, Cell{0, 0}), "abcabc");
  EXPECT_EQ(Text(l, Cell{1, 0}), "z");
}

TEST_F(ListCells, DefaultComparisonIgnoresCasePrefixFirst) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"Readme", "README", 0}, {"abc", "abd", -1}, {"abd", "ABC", 1}, {"ab", "abc", -1}, {"abc", "ab", 1}, {"", "", 0},
  };
  for (const Case& c : cases) {
    // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 before comparing.
    const SInt16 r = orva_compare_cellule(c.a, c.b, SInt16(std::strlen(c.a)), SInt16(std::strlen(c.b)));
    EXPECT_EQ(r < 0 ? -1 : r > 0 ? 1 : 0, c.sign) << c.a << " / " << c.b;
  }
}

TEST_F(ListCells, SearchFindsACellDifferingOnlyInLetterCase) {
  ListHandle l = Column(R(10, 10, 110, 150), {"alpha", "Readme", "beta", "README"});
  Cell c{0, 0};
  ASSERT_TRUE(LSearch("rEADME", 6, nullptr, &c, l));
  EXPECT_EQ(c.v, 1);
  c.v = 2;
  ASSERT_TRUE(LSearch("readme", 6, nullptr, &c, l));
  EXPECT_EQ(c.v, 3) << "the search starts at the given cell";
  c.v = 0;
  // The default comparison wants the whole cell to match, so "read" does not find "Readme".
  EXPECT_FALSE(LSearch("read", 4, nullptr, &c, l));
  EXPECT_EQ(c.v, 0) << "the cell is left as it was when nothing matches";
  // A caller's comparison gets the cell's data first and the searched bytes second; this one
  // accepts any cell that begins with them.
  auto prefix = [](const char* a, const char* b, SInt16 aLen, SInt16 bLen) -> SInt16 {
    return SInt16(aLen >= bLen && std::memcmp(a, b, std::size_t(bLen)) == 0 ? 0 : 1);
  };
  ASSERT_TRUE(LSearch("be", 2, prefix, &c, l));
  EXPECT_EQ(c.v, 2);
}

TEST_F(ListCells, SelectedCellsAndTheNextCellWalkRowMajor) {
  ListHandle l = Column(R(10, 10, 110, 150), {"a", "b", "c"}, 0, true, 2);
  LSetSelect(true, Cell{0, 1}, l);
  LSetSelect(true, Cell{2, 0}, l);
  Cell c{0, 0};
  ASSERT_TRUE(LGetSelect(true, &c, l));
  EXPECT_EQ(c.v, 0);
  EXPECT_EQ(c.h, 1);
  c = Cell{1, 0};
  ASSERT_TRUE(LGetSelect(true, &c, l));
  EXPECT_EQ(c.v, 2);
  EXPECT_EQ(c.h, 0);
  c = Cell{2, 1};
  EXPECT_FALSE(LGetSelect(true, &c, l));
  c = Cell{2, 0};
  // Without next, only the given cell is tested: {2, 0} is selected, {1, 1} is not, and no search
  // follows.
  EXPECT_TRUE(LGetSelect(false, &c, l));
  c = Cell{1, 1};
  EXPECT_FALSE(LGetSelect(false, &c, l));

  // Both flags walk row by row, wrapping from {0, 1} to {1, 0}. One flag alone stays in its row or
  // column and fails at the edge. A failed step leaves the cell as it was.
  struct Step {
    bool h, v;
    Cell from;
    bool ok;
    Cell to;
  } steps[] = {
      {true, true, {0, 1}, true, {1, 0}},   {true, true, {2, 1}, false, {2, 1}}, {true, false, {0, 0}, true, {0, 1}},
      {true, false, {0, 1}, false, {0, 1}}, {false, true, {1, 1}, true, {2, 1}}, {false, true, {2, 0}, false, {2, 0}},
  };
  for (const Step& s : steps) {
    Cell cell = s.from;
    EXPECT_EQ(LNextCell(s.h, s.v, &cell, l), s.ok) << s.from.v << "," << s.from.h;
    EXPECT_EQ(cell.v, s.to.v);
    EXPECT_EQ(cell.h, s.to.h);
  }
}

TEST_F(ListCells, TenThousandRowsKeepTheirData) {
  ListHandle l = Column(R(10, 10, 110, 150), {});
  LDoDraw(false, l);
  for (int i = 0; i < 10000; ++i) {
    const SInt16 row = LAddRow(1, 32000, l);
    ASSERT_EQ(row, i);
    // The remainder keeps the data within the offsets' reach: each thousand rows takes 10 + 180 +
    // 2700 = 2890 bytes, 28900 in all. Full row numbers would need 38890, above the 32767 limit.
    const std::string t = std::to_string(i % 1000);
    LSetCell(t.data(), SInt16(t.size()), Cell{row, 0}, l);
  }
  EXPECT_EQ((*l)->dataBounds.bottom, 10000);
  EXPECT_EQ(Text(l, Cell{0, 0}), "0");
  EXPECT_EQ(Text(l, Cell{4567, 0}), "567");
  EXPECT_EQ(Text(l, Cell{9999, 0}), "999");
  // Six whole rows fit the view. The bar must be right even with drawing off.
  EXPECT_EQ(GetCtlMax((*l)->vScroll), 10000 - 6);
  LScroll(0, 9000, l);
  EXPECT_EQ((*l)->visible.top, 9000);
  // From row 9000 this asks for row 39000, beyond what 16 bits hold, and must still stop at 9994.
  LScroll(0, 30000, l);
  EXPECT_EQ((*l)->visible.top, 10000 - 6) << "scrolling stops with the last row in view";
  EXPECT_EQ(GetCtlValue((*l)->vScroll), 10000 - 6);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

}  // namespace
}  // namespace list_test
