// What the Memory Manager does when the heap runs out: compact and retry once, then fail with
// memFullErr, and only NewPtr shows its message.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "memory_resources/master_pointer_blocks.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "memory_resources/tests/failing_heap.h"

namespace {

// Counts compactions through the font release hook; a global, because the hook is a lambda without
// captures.
int gCompactions = 0;

// Walks all blocks and counts the entries marked in use, so a test can compare before and after a
// failed call to detect a lost entry.
int EntriesInUse() {
  int n = 0;
  for (MasterPointerBlock* b = FirstMasterPointerBlock(); b != nullptr; b = b->next)
    for (UInt16 i = 0; i < b->count; ++i) n += (MasterPointerBlockEntries(b)[i].flags & kMasterInUse) ? 1 : 0;
  return n;
}

class MemoryExhaustion : public ::testing::Test {
 protected:
  void SetUp() override {
    FailingHeap::Install();
    ClearRecordedSystemErrors();
    gCompactions = 0;
    previous_ = SetCompactionFontReleaseHook([] { ++gCompactions; });
  }
  void TearDown() override {
    FailingHeap::Remove();
    SetCompactionFontReleaseHook(previous_);
  }
  CompactionFontRelease previous_ = nullptr;
};

TEST_F(MemoryExhaustion, NewPtrCompactsAndRetriesOnce) {
  // Only the first request is refused, so the retry after compaction succeeds and no message is
  // recorded.
  FailingHeap::failNext = 1;
  Ptr p = NewPtr(100);
  EXPECT_NE(p, nullptr);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_EQ(gCompactions, 1);
  EXPECT_TRUE(RecordedSystemErrors().empty());
  DisposPtr(p);

  // This limit stays in force, so the retry fails as well: a second compaction in total, then the
  // message.
  FailingHeap::failFrom = 100;
  EXPECT_EQ(NewPtr(100), nullptr);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(gCompactions, 2);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], "NewPtr: plus de place memoire");
}

TEST_F(MemoryExhaustion, NewHandleWithoutRoomForItsDataGivesItsEntryBack) {
  // Makes sure a master-pointer block exists before the limit is set, so that the refused request
  // is the one for the data.
  Handle keep = NewHandle(1);
  const int inUse = EntriesInUse();
  // The entry taken for the failed handle must return to the head of the free list, leaving the
  // list as it was.
  MasterPointer* head = FirstMasterPointerBlock()->firstFree;
  FailingHeap::failFrom = 1000;
  EXPECT_EQ(NewHandle(1000), nullptr);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(EntriesInUse(), inUse);
  EXPECT_EQ(FirstMasterPointerBlock()->firstFree, head);
  EXPECT_EQ(RecordedSystemErrors().size(), 1u);
  DisposHandle(keep);
}

TEST_F(MemoryExhaustion, NoRoomForTheFirstMasterPointerBlock) {
  orva_compacte_memoire();
  ASSERT_EQ(FirstMasterPointerBlock(), nullptr);
  // A block of 512 entries needs at least this many bytes, so it is refused. The handle has size 0
  // and asks for no data of its own.
  FailingHeap::failFrom = 512 * sizeof(MasterPointer);
  EXPECT_EQ(NewHandle(0), nullptr);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(FirstMasterPointerBlock(), nullptr);
}

TEST_F(MemoryExhaustion, SetHandleSizeKeepsTheOldBlockWhenItCannotGrow) {
  Handle h = NewHandle(8);
  std::memcpy(*h, "keepthis", 8);
  Ptr before = *h;
  FailingHeap::failFrom = 4096;
  SetHandleSize(h, 5000);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(*h, before);
  EXPECT_EQ(GetHandleSize(h), 8);
  EXPECT_EQ(std::memcmp(*h, "keepthis", 8), 0);
  EXPECT_EQ(gCompactions, 1);
  EXPECT_TRUE(RecordedSystemErrors().empty());  // no message from a resize
  // 8 bytes held plus 4992 appended makes 5000, above the 4096 limit, so the append fails in its
  // resize and the size stays 8.
  EXPECT_EQ(PtrAndHand(std::string(5000, 'x').c_str(), h, 4992), memFullErr);
  EXPECT_EQ(GetHandleSize(h), 8);

  // With the lasting limit lifted, a single refusal is cured by the retry, and the old 8 bytes
  // survive the move.
  FailingHeap::failFrom = SIZE_MAX;
  FailingHeap::failNext = 1;
  SetHandleSize(h, 5000);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_EQ(GetHandleSize(h), 5000);
  EXPECT_EQ(std::memcmp(*h, "keepthis", 8), 0);
  DisposHandle(h);
}

}  // namespace
