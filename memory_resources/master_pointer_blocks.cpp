/*
 * Keeps a linked list of blocks of master pointers, each block threading its unused entries into
 * its own free list. Taking an entry pops the first free one, adding a block through NewPtr when
 * none is left; returning it pushes it back onto its block. Lookups tell entries from other
 * addresses. A failed allocation in NewPtr calls the compaction here, so a block can be freed
 * while another is being created.
 */
#include "memory_resources/master_pointer_blocks.h"

#include <cstdlib>
#include <cstring>

#include "memory_resources/memory_manager.h"

namespace {

MasterPointerBlock* gMasterBlocks = nullptr;
CompactionFontRelease gCompactionFontRelease = nullptr;
// The block the last lookup found: most handle calls touch the block of the call before. Blocks are
// freed only by compaction, which forgets it.
MasterPointerBlock* gLastBlockFound = nullptr;

// Works on integers because the address may lie in no block at all. The upper bound is exclusive:
// 32 entries of 14 bytes accept offsets 0 to 447.
bool BlockHolds(MasterPointerBlock* block, std::uintptr_t a) {
  const auto first = reinterpret_cast<std::uintptr_t>(MasterPointerBlockEntries(block));
  return a >= first && a < first + std::uintptr_t(block->count) * sizeof(MasterPointer);
}

// Meaningful only after BlockHolds has accepted the address, since the unsigned subtraction wraps
// for lower ones. With 14-byte entries, offset 28 is the third entry and offset 30 is refused.
bool OnEntryBoundary(MasterPointerBlock* block, std::uintptr_t a) {
  return (a - reinterpret_cast<std::uintptr_t>(MasterPointerBlockEntries(block))) % sizeof(MasterPointer) == 0;
}

MasterPointer* NextFree(const MasterPointer* entry) { return reinterpret_cast<MasterPointer*>(entry->masterPointer); }

MasterPointerBlock* NewMasterPointerBlock() {
  const UInt16 count = gMasterBlocks == nullptr ? kFirstMasterBlockCount : kLaterMasterBlockCount;
  Ptr raw = NewPtr(Size(sizeof(MasterPointerBlock) + count * sizeof(MasterPointer)));
  if (raw == nullptr) return nullptr;
  std::memset(raw, 0, sizeof(MasterPointerBlock) + count * sizeof(MasterPointer));
  auto* block = reinterpret_cast<MasterPointerBlock*>(raw);
  block->count = count;
  block->mark = 1;
  MasterPointer* entries = MasterPointerBlockEntries(block);
  for (UInt16 i = 0; i < count; ++i) {
    entries[i].masterPointer = i + 1 < count ? reinterpret_cast<Ptr>(&entries[i + 1]) : nullptr;
    entries[i].freeLink = i > 0 ? &entries[i - 1] : nullptr;
  }
  block->firstFree = &entries[0];
  // NewPtr may have compacted, so find the tail only now.
  if (gMasterBlocks == nullptr) {
    gMasterBlocks = block;
  } else {
    MasterPointerBlock* tail = gMasterBlocks;
    while (tail->next != nullptr) tail = tail->next;
    tail->next = block;
  }
  return block;
}

bool BlockHasEntryInUse(MasterPointerBlock* block) {
  const MasterPointer* entries = MasterPointerBlockEntries(block);
  for (UInt16 i = 0; i < block->count; ++i)
    if (entries[i].flags & kMasterInUse) return true;
  return false;
}

}  // namespace

MasterPointerBlock* FirstMasterPointerBlock() { return gMasterBlocks; }

CompactionFontRelease SetCompactionFontReleaseHook(CompactionFontRelease hook) {
  CompactionFontRelease previous = gCompactionFontRelease;
  gCompactionFontRelease = hook;
  return previous;
}

MasterPointer* TakeMasterPointer() {
  MasterPointerBlock* block = gMasterBlocks;
  while (block != nullptr && block->firstFree == nullptr) block = block->next;
  if (block == nullptr) block = NewMasterPointerBlock();
  if (block == nullptr) return nullptr;
  MasterPointer* entry = block->firstFree;
  MasterPointer* next = NextFree(entry);
  block->firstFree = next;
  // The new head has no predecessor; its old back link would point at an entry now in use.
  if (next != nullptr) next->freeLink = nullptr;
  entry->masterPointer = nullptr;
  entry->logicalSize = 0;
  entry->flags = kMasterInUse;
  entry->spare = 0;
  entry->freeLink = nullptr;
  return entry;
}

MasterPointerBlock* MasterPointerBlockOf(const void* address) {
  const auto a = reinterpret_cast<std::uintptr_t>(address);
  // Blocks do not overlap, so a misaligned address inside this one is refused without searching
  // the others.
  if (gLastBlockFound != nullptr && BlockHolds(gLastBlockFound, a))
    return OnEntryBoundary(gLastBlockFound, a) ? gLastBlockFound : nullptr;
  for (MasterPointerBlock* block = gMasterBlocks; block != nullptr; block = block->next) {
    if (!BlockHolds(block, a)) continue;
    if (!OnEntryBoundary(block, a)) return nullptr;
    gLastBlockFound = block;
    return block;
  }
  return nullptr;
}

bool HandleInUse(const void* h) {
  // The order matters: flags are read only once the lookup has shown that h is an entry.
  return h != nullptr && MasterPointerBlockOf(h) != nullptr &&
         (static_cast<const MasterPointer*>(h)->flags & kMasterInUse) != 0;
}

// The caller must pass the owning block and release the data first, because the data pointer is
// overwritten with the free link. Clearing the flags lets compaction free the block.
void ReturnMasterPointer(MasterPointerBlock* block, MasterPointer* entry) {
  MasterPointer* oldFirst = block->firstFree;
  entry->masterPointer = reinterpret_cast<Ptr>(oldFirst);
  entry->freeLink = nullptr;
  entry->logicalSize = 0;
  entry->flags = 0;
  if (oldFirst != nullptr) oldFirst->freeLink = entry;
  block->firstFree = entry;
}

void orva_compacte_memoire() {
  if (gCompactionFontRelease != nullptr) gCompactionFontRelease();
  // Cleared after the hook, whose handle calls could set it again, and before a block it names can
  // be freed.
  gLastBlockFound = nullptr;
  // Holding the address of the link lets the head be removed like any other block. The link
  // advances only past blocks that stay.
  MasterPointerBlock** link = &gMasterBlocks;
  while (*link != nullptr) {
    MasterPointerBlock* block = *link;
    if (BlockHasEntryInUse(block)) {
      link = &block->next;
    } else {
      *link = block->next;
      std::free(block);
    }
  }
}
