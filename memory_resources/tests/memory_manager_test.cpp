/*
 * Exercises pointers, handles, locking, saved states and the copy routines, checking both what
 * callers see and the master-pointer list behind it. A handle is the address of an entry in a
 * master-pointer block, so tests cast handles to entry pointers to check where they came from and
 * how the free list is linked. MemError holds the outcome of the latest call, so it has to be read
 * before another Memory Manager call replaces it. The fixture keeps the handles made through it
 * and ties each test's cleanup to that record.
 */
#include "memory_resources/memory_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "memory_resources/master_pointer_blocks.h"

namespace {

int CountBlocks() {
  int n = 0;
  for (MasterPointerBlock* b = FirstMasterPointerBlock(); b != nullptr; b = b->next) ++n;
  return n;
}

// Every handle a test made is disposed of and the empty blocks freed, so each test starts from an
// empty master-pointer list.
class MemoryManager : public ::testing::Test {
 protected:
  // Compaction frees blocks without an entry in use, so a list that is still not empty here means
  // an earlier test left a handle behind.
  void SetUp() override {
    orva_compacte_memoire();
    ASSERT_EQ(FirstMasterPointerBlock(), nullptr);
  }
  // Disposal has to come before compaction, which keeps a block as long as one of its entries is
  // in use.
  void TearDown() override {
    for (Handle h : handles_) DisposHandle(h);
    orva_compacte_memoire();
  }
  // A test that disposes of a handle made here must also take it out of handles_, or TearDown
  // disposes of it a second time.
  Handle Make(Size n) {
    Handle h = NewHandle(n);
    if (h != nullptr) handles_.push_back(h);
    return h;
  }
  std::vector<Handle> handles_;
};

TEST_F(MemoryManager, PointersOfSizeZeroAreNullWithoutError) {
  // Null is also the result of a failed allocation; MemError tells the two apart.
  EXPECT_EQ(NewPtr(0), nullptr);
  EXPECT_EQ(MemError(), noErr);
  Ptr p = NewPtr(10);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(MemError(), noErr);
  DisposPtr(p);
  DisposPtr(nullptr);
  EXPECT_EQ(MemError(), noErr);
}

TEST_F(MemoryManager, EmptyHandleHasNullMasterPointerAndGrowsOnResize) {
  Handle h = Make(0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(*h, nullptr);
  EXPECT_EQ(GetHandleSize(h), 0);
  // Growing from empty changes the master pointer inside the entry; the handle itself stays the
  // same.
  SetHandleSize(h, 20);
  EXPECT_EQ(MemError(), noErr);
  ASSERT_NE(*h, nullptr);
  EXPECT_EQ(GetHandleSize(h), 20);
  std::memset(*h, 0x5A, 20);
  SetHandleSize(h, 0);
  EXPECT_EQ(*h, nullptr);
  EXPECT_EQ(GetHandleSize(h), 0);
}

TEST_F(MemoryManager, ResizeKeepsContents) {
  Handle h = Make(4);
  std::memcpy(*h, "abcd", 4);
  SetHandleSize(h, 4000);
  EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);
  SetHandleSize(h, 2);
  EXPECT_EQ(GetHandleSize(h), 2);
  EXPECT_EQ(std::memcmp(*h, "ab", 2), 0);
}

TEST_F(MemoryManager, FirstBlockHas512EntriesAndThe513thHandleStartsA32EntryBlock) {
  for (int i = 0; i < 512; ++i) ASSERT_NE(Make(1), nullptr);
  ASSERT_EQ(CountBlocks(), 1);
  MasterPointerBlock* first = FirstMasterPointerBlock();
  EXPECT_EQ(first->count, 512);
  EXPECT_EQ(first->mark, 1);
  // A null head means the block is full, which is what makes the next handle start another block.
  EXPECT_EQ(first->firstFree, nullptr);
  // Handles come from the entries in order.
  EXPECT_EQ(reinterpret_cast<MasterPointer*>(handles_[0]), MasterPointerBlockEntries(first));
  EXPECT_EQ(reinterpret_cast<MasterPointer*>(handles_[511]), MasterPointerBlockEntries(first) + 511);

  Handle h513 = Make(1);
  ASSERT_EQ(CountBlocks(), 2);
  MasterPointerBlock* second = first->next;
  EXPECT_EQ(second->count, 32);
  EXPECT_EQ(reinterpret_cast<MasterPointer*>(h513), MasterPointerBlockEntries(second));
  // Entry 0 went to handle 513, so entry 1 is now the head of the free list, with no entry before
  // it.
  EXPECT_EQ(second->firstFree, MasterPointerBlockEntries(second) + 1);
  EXPECT_EQ(second->firstFree->freeLink, nullptr);

  handles_.pop_back();
  DisposHandle(h513);
  EXPECT_EQ(MemError(), noErr);
  // The free list is linked both ways: in a free entry, masterPointer holds the next free entry
  // and freeLink the previous one. The freed entry 0 becomes the head, points on to entry 1, and
  // entry 1 points back to it.
  EXPECT_EQ(second->firstFree, reinterpret_cast<MasterPointer*>(h513));
  EXPECT_EQ(second->firstFree->freeLink, nullptr);
  EXPECT_EQ(reinterpret_cast<MasterPointer*>(second->firstFree->masterPointer), MasterPointerBlockEntries(second) + 1);
  EXPECT_EQ((MasterPointerBlockEntries(second) + 1)->freeLink, reinterpret_cast<MasterPointer*>(h513));
  // The next handle reuses it; an entry freed in the first block is taken before the second's.
  Handle again = Make(1);
  EXPECT_EQ(again, h513);
  // This entry lies in the first block. Once freed, it is handed out again although the second
  // block still has free entries.
  Handle third = handles_[3];
  DisposHandle(third);
  handles_.erase(handles_.begin() + 3);
  EXPECT_EQ(Make(1), third);
}

TEST_F(MemoryManager, CompactionFreesOnlyBlocksWithNoEntryInUseAndCallsTheFontHook) {
  static int fontReleases = 0;
  CompactionFontRelease previous = SetCompactionFontReleaseHook([] { ++fontReleases; });
  // Handles of size 0 take an entry but no data block, which is enough to fill 512 entries and
  // spill into a second block.
  for (int i = 0; i < 513; ++i) Make(0);
  ASSERT_EQ(CountBlocks(), 2);
  // Empty the first block: only the second (holding handle 513) survives.
  for (int i = 0; i < 512; ++i) DisposHandle(handles_[std::size_t(i)]);
  // Handle 513 is now handles_[0], the one still to be disposed of by TearDown.
  handles_.erase(handles_.begin(), handles_.begin() + 512);
  fontReleases = 0;
  orva_compacte_memoire();
  EXPECT_EQ(fontReleases, 1);
  ASSERT_EQ(CountBlocks(), 1);
  // The 32-entry block has become the head of the list, and the handle inside it still works.
  EXPECT_EQ(FirstMasterPointerBlock()->count, 32);
  EXPECT_EQ(GetHandleSize(handles_[0]), 0);
  EXPECT_EQ(MemError(), noErr);
  SetCompactionFontReleaseHook(previous);
}

TEST_F(MemoryManager, LockedHandleRefusesEveryResize) {
  Handle h = Make(8);
  std::memcpy(*h, "12345678", 8);
  Ptr before = *h;
  HLock(h);
  EXPECT_EQ(MemError(), noErr);
  // Shrinking, keeping, growing and emptying are all refused, so the lock has to be tested before
  // any shortcut for an unchanged size.
  for (Size n : {Size(4), Size(8), Size(64), Size(0)}) {
    SetHandleSize(h, n);
    EXPECT_EQ(MemError(), memLockedErr) << n;  // even at the same size
    EXPECT_EQ(GetHandleSize(h), 8);
    EXPECT_EQ(*h, before);
  }
  EXPECT_EQ(std::memcmp(*h, "12345678", 8), 0);
}

TEST_F(MemoryManager, LockTwiceAndUnlockTwiceReportLockedError) {
  Handle h = Make(1);
  HLock(h);
  HLock(h);
  EXPECT_EQ(MemError(), memLockedErr);
  // The second HLock reports an error but leaves the handle locked; -128 is the byte 0x80, the
  // lock bit alone.
  EXPECT_EQ(HGetState(h), SignedByte(-128));
  HUnlock(h);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_EQ(HGetState(h), 0);
  HUnlock(h);
  EXPECT_EQ(MemError(), memLockedErr);
}

TEST_F(MemoryManager, NullHandlesReportNilHandleError) {
  struct Case {
    const char* what;
    void (*call)();
  };
  const Case cases[] = {
      {"GetHandleSize", [] { GetHandleSize(nullptr); }},
      {"SetHandleSize", [] { SetHandleSize(nullptr, 4); }},
      {"HLock", [] { HLock(nullptr); }},
      {"HUnlock", [] { HUnlock(nullptr); }},
      {"HGetState", [] { HGetState(nullptr); }},
      {"HSetState", [] { HSetState(nullptr, 0); }},
      {"DisposHandle", [] { DisposHandle(nullptr); }},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(MemError(), nilHandleErr) << c.what;
  }
}

TEST_F(MemoryManager, DisposingTwiceReportsNotInUseAndChangesNothing) {
  Handle keep = Make(4);
  // Made with NewHandle and not Make, because the test disposes of it itself and TearDown must not
  // do so again.
  Handle h = NewHandle(16);
  DisposHandle(h);
  EXPECT_EQ(MemError(), noErr);
  MasterPointerBlock* block = FirstMasterPointerBlock();
  MasterPointer* head = block->firstFree;
  DisposHandle(h);
  EXPECT_EQ(MemError(), memWZErr);
  EXPECT_EQ(block->firstFree, head);
  EXPECT_EQ(GetHandleSize(h), 0);
  EXPECT_EQ(MemError(), memWZErr);
  SetHandleSize(h, 5);
  EXPECT_EQ(MemError(), memWZErr);
  EXPECT_EQ(GetHandleSize(keep), 4);
}

TEST_F(MemoryManager, AddressesOutsideEveryBlockAreRefusedUnread) {
  Make(1);
  // Neither a stray address nor one inside a block but off an entry boundary is a handle.
  Ptr stray = NewPtr(64);
  // With all bits set, the in-use flag would appear set too, so code that read this memory as an
  // entry would take it for a live handle.
  std::memset(stray, 0xFF, 64);
  Handle fake = reinterpret_cast<Handle>(stray);
  // Two bytes past the start of a real entry: within the block's address range, but not the start
  // of an entry.
  Handle offBoundary = reinterpret_cast<Handle>(reinterpret_cast<char*>(handles_[0]) + 2);
  for (Handle h : {fake, offBoundary}) {
    EXPECT_EQ(GetHandleSize(h), 0);
    EXPECT_EQ(MemError(), memWZErr);
    DisposHandle(h);
    EXPECT_EQ(MemError(), memWZErr);
    HLock(h);
    EXPECT_EQ(MemError(), memWZErr);
  }
  DisposPtr(stray);
}

TEST_F(MemoryManager, SavedStateRestoresAroundLock) {
  Handle h = Make(2);
  // In the second round the inner HLock finds the handle already locked and reports an error;
  // HSetState must still end with noErr and leave it locked.
  for (bool lockedBefore : {false, true}) {
    if (lockedBefore) HLock(h);
    const SignedByte saved = HGetState(h);
    HLock(h);
    HSetState(h, saved);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(HGetState(h) != 0, lockedBefore);
  }
}

TEST_F(MemoryManager, StatesWithPurgeOrResourceBitsOnlyUnlock) {
  Handle h = Make(2);
  struct Case {
    UInt8 state;
    OSErr error;
  };
  // 0xC0 includes the lock bit 0x80 and still unlocks. 0x01 and 0x81 report memAdrErr, yet the
  // handle ends up unlocked as well. Locking before each case makes the final state of 0
  // meaningful.
  for (Case c : {Case{0x40, noErr}, Case{0xC0, noErr}, Case{0x01, memAdrErr}, Case{0x81, memAdrErr}}) {
    HLock(h);
    HSetState(h, SignedByte(c.state));
    EXPECT_EQ(MemError(), c.error) << int(c.state);
    EXPECT_EQ(HGetState(h), 0) << int(c.state);
  }
}

TEST_F(MemoryManager, RecoverHandleFindsTheOwnerOnly) {
  Handle a = Make(10);
  Handle b = Make(10);
  // Puts an entry with a null master pointer in the list, one that a plain comparison would
  // wrongly match when null is looked up below.
  Make(0);
  EXPECT_EQ(RecoverHandle(*b), b);
  EXPECT_EQ(RecoverHandle(*a), a);
  EXPECT_EQ(MemError(), noErr);
  Ptr loose = NewPtr(10);
  EXPECT_EQ(RecoverHandle(loose), nullptr);
  EXPECT_EQ(MemError(), noErr);
  // An address inside the block is not enough; it has to be the block's start.
  EXPECT_EQ(RecoverHandle(*a + 1), nullptr);
  // Empty handles own no block, so a null pointer has no owner.
  EXPECT_EQ(RecoverHandle(nullptr), nullptr);
  DisposPtr(loose);
}

TEST_F(MemoryManager, CopyRoutinesAppendAndReplace) {
  Handle h = Make(3);
  std::memcpy(*h, "abc", 3);
  EXPECT_EQ(PtrAndHand("de", h, 2), noErr);
  ASSERT_EQ(GetHandleSize(h), 5);
  EXPECT_EQ(std::memcmp(*h, "abcde", 5), 0);

  Handle other = Make(2);
  std::memcpy(*other, "XY", 2);
  EXPECT_EQ(HandAndHand(other, h), noErr);
  ASSERT_EQ(GetHandleSize(h), 7);
  EXPECT_EQ(std::memcmp(*h, "abcdeXY", 7), 0);

  // Appending a handle to itself reads the data from where the resize left it.
  EXPECT_EQ(HandAndHand(other, other), noErr);
  ASSERT_EQ(GetHandleSize(other), 4);
  EXPECT_EQ(std::memcmp(*other, "XYXY", 4), 0);

  EXPECT_EQ(PtrToXHand("hello", h, 5), noErr);
  ASSERT_EQ(GetHandleSize(h), 5);
  EXPECT_EQ(std::memcmp(*h, "hello", 5), 0);
  // The source is "ello" at offsets 1 to 4, and the new size is 4, so its last byte lies beyond
  // the shrunken block. The bytes have to be moved before the resize gives that space up.
  EXPECT_EQ(PtrToXHand(*h + 1, h, 4), noErr);  // source inside the destination
  EXPECT_EQ(std::memcmp(*h, "ello", 4), 0);
}

TEST_F(MemoryManager, CopyRoutinesReturnTheResizeErrorAndCopyNothing) {
  Handle h = Make(3);
  std::memcpy(*h, "abc", 3);
  HLock(h);
  // The copy routines return the error of the resize they start with, so a refused resize leaves
  // both size and contents alone.
  EXPECT_EQ(PtrAndHand("de", h, 2), memLockedErr);
  EXPECT_EQ(PtrToXHand("zz", h, 2), memLockedErr);
  Handle other = Make(1);
  EXPECT_EQ(HandAndHand(other, h), memLockedErr);
  EXPECT_EQ(GetHandleSize(h), 3);
  EXPECT_EQ(std::memcmp(*h, "abc", 3), 0);
  EXPECT_EQ(PtrAndHand("x", nullptr, 1), nilHandleErr);
  EXPECT_EQ(HandAndHand(nullptr, other), nilHandleErr);
  EXPECT_EQ(GetHandleSize(other), 1);
}

TEST_F(MemoryManager, BlockMoveIsOverlapSafe) {
  char buf[] = "0123456789";
  // "012345" lands on offsets 2 to 7. A plain forward copy would overwrite its own source and
  // repeat "01"; the next move checks the opposite direction.
  BlockMove(buf, buf + 2, 6);
  EXPECT_STREQ(buf, "0101234589");
  BlockMove(buf + 2, buf, 6);
  EXPECT_STREQ(buf, "0123454589");
  BlockMove(buf, buf + 5, 0);
  EXPECT_STREQ(buf, "0123454589");
}

TEST_F(MemoryManager, PurgeSpaceReportsAConsistentPair) {
  // Starting from -1 shows that both results are written. The amounts depend on the host, so only
  // their relation is tested.
  SInt32 total = -1, contig = -1;
  PurgeSpace(&total, &contig);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_GE(total, 0);
  EXPECT_GE(contig, 0);
  EXPECT_LE(contig, total);
}

}  // namespace
