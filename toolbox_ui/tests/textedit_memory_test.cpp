// Running out of memory: a text that cannot be copied leaves the record empty and every call
// still works on it; a line table that cannot grow keeps the lines it has; the text box of a
// record that cannot be made draws nothing.
#include "toolbox_ui/tests/textedit_test_support.h"

#include "memory_resources/tests/failing_heap.h"

namespace te_test {
namespace {

class MemoryTest : public TextEditTest {
 protected:
  void SetUp() override {
    TextEditTest::SetUp();
    FailingHeap::Install();
  }
  void TearDown() override {
    FailingHeap::Remove();
    TextEditTest::TearDown();
  }
};

TEST_F(MemoryTest, FailedCopyLeavesAWorkingEmptyRecord) {
  Canvas c(40, 12);
  TEHandle h = Record(R(0, 0, 12, 40), "abc");
  std::string big(20000, 'x');
  FailingHeap::failFrom = 15000;
  TESetText(big.data(), SInt32(big.size()), h);
  FailingHeap::failFrom = SIZE_MAX;
  EXPECT_GT(FailingHeap::refused, 0);
  EXPECT_EQ((*h)->hText, nullptr);
  EXPECT_EQ((*h)->teLength, 0);
  EXPECT_EQ((*h)->nLines, 0);
  TEActivate(h);
  TEKey('a', h);
  TEKey(kTEBackspaceKey, h);
  TEKey(kTEDownArrow, h);
  TEClick(Point{2, 2}, false, h);
  TESetSelect(0, 5, h);
  TECopy(h);
  PutScrap(2, FourCC("TEXT"), "zz");
  TEPaste(h);
  TEUpdate(&(*h)->viewRect, h);
  TEIdle(h);
  EXPECT_EQ((*h)->teLength, 0);
  EXPECT_EQ(Sel(h), std::make_pair(0, 0));
  // A later TESetText that succeeds gives the record its text back.
  TESetText("ok", 2, h);
  EXPECT_EQ(Text(h), "ok");
  TEDispose(h);
}

TEST_F(MemoryTest, FailedInsertChangesNothing) {
  Canvas c(40, 12);
  TEHandle h = Record(R(0, 0, 12, 40), "abc");
  TESetSelect(1, 1, h);
  std::string big(20000, 'y');
  FailingHeap::failFrom = 15000;
  TEInsert(big.data(), SInt32(big.size()), h);
  FailingHeap::failFrom = SIZE_MAX;
  EXPECT_EQ(Text(h), "abc");
  EXPECT_EQ(Sel(h), std::make_pair(1, 1));
  TEDispose(h);
}

TEST_F(MemoryTest, TextBoxWithoutMemory) {
  Canvas c(20, 6);
  PaintRect(&c.port.portRect);
  const std::string before = c.Text();
  const Rect box = R(0, 0, 6, 20);
  FailingHeap::failFrom = 0;  // the record cannot be made
  TETextBox("ab", 2, &box, teJustLeft);
  FailingHeap::failFrom = SIZE_MAX;
  EXPECT_EQ(c.Text(), before);
}

}  // namespace
}  // namespace te_test
