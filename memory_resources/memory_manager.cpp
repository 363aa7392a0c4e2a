/*
 * Implements pointers and handles over the replaceable heap calls and the master-pointer blocks. A
 * handle is the address of an entry whose first field points at the data, so a resize may move the
 * data while the handle stays valid. Handle calls look the address up before reading the entry and
 * leave their result in the shared MemErr. A failed allocation or resize compacts once and tries
 * again before giving memFullErr.
 */
#include "memory_resources/memory_manager.h"

#include <cstdlib>
#include <cstring>

#include "memory_resources/heap_allocation.h"
#include "memory_resources/heap_free_space.h"
#include "memory_resources/master_pointer_blocks.h"
#include "memory_resources/memory_error.h"
#include "memory_resources/system_error.h"

OSErr MemErr = noErr;

namespace {

MasterPointer* EntryOf(Handle h) { return reinterpret_cast<MasterPointer*>(h); }

// A handle the Memory Manager never handed out is refused before any of its bytes are read.
MasterPointer* KnownEntry(Handle h) {
  // MemErr is written only on refusal; after a success the caller sets it or keeps its own value.
  if (h == nullptr) {
    MemErr = nilHandleErr;
    return nullptr;
  }
  if (MasterPointerBlockOf(h) == nullptr) {
    MemErr = memWZErr;
    return nullptr;
  }
  return EntryOf(h);
}

}  // namespace

OSErr MemError() { return MemErr; }

Ptr NewPtr(Size size) {
  MemErr = noErr;
  // Null with noErr: a null result alone does not mean failure.
  if (size == 0) return nullptr;
  if (size < 0) {
    MemErr = memFullErr;
    return nullptr;
  }
  void* p = HeapAllocateBlock(std::size_t(size));
  if (p == nullptr) {
    orva_compacte_memoire();
    p = HeapAllocateBlock(std::size_t(size));
  }
  if (p == nullptr) {
    orva_erreur_systeme("NewPtr: plus de place memoire");
    MemErr = memFullErr;
    return nullptr;
  }
  // Set again because the font hook run by compaction may have changed it.
  MemErr = noErr;
  return static_cast<Ptr>(p);
}

void DisposPtr(Ptr p) {
  std::free(p);
  MemErr = noErr;
}

Handle NewHandle(Size size) {
  MemErr = noErr;
  if (size < 0) {
    MemErr = memFullErr;
    return nullptr;
  }
  // Marked in use at once, so a compaction inside NewPtr keeps its block.
  MasterPointer* entry = TakeMasterPointer();
  // MemErr already holds memFullErr, left by the NewPtr call that failed to get a new block.
  if (entry == nullptr) return nullptr;
  Ptr data = nullptr;
  // Size 0 still gives a valid handle, with a null data pointer.
  if (size > 0) {
    data = NewPtr(size);
    if (data == nullptr) {
      const OSErr err = MemErr;
      // Gives the entry back so that a failed call does not use one up. Its block still exists,
      // because an entry in use keeps it through compaction.
      ReturnMasterPointer(MasterPointerBlockOf(entry), entry);
      MemErr = err;
      return nullptr;
    }
  }
  entry->masterPointer = data;
  entry->logicalSize = size;
  entry->flags = kMasterInUse;
  MemErr = noErr;
  return reinterpret_cast<Handle>(entry);
}

void DisposHandle(Handle h) {
  MemErr = noErr;
  if (h == nullptr) {
    MemErr = nilHandleErr;
    return;
  }
  MasterPointerBlock* block = MasterPointerBlockOf(h);
  if (block == nullptr) {
    MemErr = memWZErr;
    return;
  }
  MasterPointer* entry = EntryOf(h);
  // Refuses a second disposal. In a free entry the first field links to the next free entry, and
  // passing that to std::free would corrupt the heap.
  if ((entry->flags & kMasterInUse) == 0) {
    MemErr = memWZErr;
    return;
  }
  // Must come before the return of the entry, which overwrites this pointer. A lock does not
  // prevent disposal.
  std::free(entry->masterPointer);
  ReturnMasterPointer(block, entry);
}

Size GetHandleSize(Handle h) {
  MasterPointer* entry = KnownEntry(h);
  if (entry == nullptr) return 0;
  // An empty handle also gives 0, so MemErr is what tells it from a refused one.
  if ((entry->flags & kMasterInUse) == 0) {
    MemErr = memWZErr;
    return 0;
  }
  MemErr = noErr;
  return entry->logicalSize;
}

void SetHandleSize(Handle h, Size size) {
  MemErr = noErr;
  MasterPointer* entry = KnownEntry(h);
  if (entry == nullptr) return;
  if ((entry->flags & kMasterInUse) == 0) {
    MemErr = memWZErr;
    return;
  }
  // Tested before the sizes are compared, so a locked handle refuses even its current size.
  if (entry->flags & kMasterLocked) {
    MemErr = memLockedErr;
    return;
  }
  if (size < 0) {
    MemErr = memFullErr;
    return;
  }
  if (size == entry->logicalSize) return;
  Ptr old = entry->masterPointer;
  // Handled apart because realloc with size 0 may return null, which would look like a failure
  // below.
  if (size == 0) {
    std::free(old);
    entry->masterPointer = nullptr;
    entry->logicalSize = 0;
    return;
  }
  // A failed realloc leaves the old block intact, so the same call can be repeated after
  // compaction.
  auto attempt = [&]() -> Ptr {
    return static_cast<Ptr>(old == nullptr ? HeapAllocateBlock(std::size_t(size))
                                           : HeapReallocateBlock(old, std::size_t(size)));
  };
  Ptr moved = attempt();
  if (moved == nullptr) {
    orva_compacte_memoire();
    moved = attempt();
  }
  if (moved == nullptr) {
    MemErr = memFullErr;  // the old block and size stay
    return;
  }
  entry->masterPointer = moved;
  entry->logicalSize = size;
  MemErr = noErr;
}

void HLock(Handle h) {
  MasterPointer* entry = KnownEntry(h);
  if (entry == nullptr) return;
  // Locks do not nest: a second HLock gives memLockedErr, and a single HUnlock still unlocks.
  if (entry->flags & kMasterLocked) {
    MemErr = memLockedErr;
    return;
  }
  entry->flags = UInt8(entry->flags | kMasterLocked);
  MemErr = noErr;
}

void HUnlock(Handle h) {
  MasterPointer* entry = KnownEntry(h);
  if (entry == nullptr) return;
  if ((entry->flags & kMasterLocked) == 0) {
    MemErr = memLockedErr;
    return;
  }
  entry->flags = UInt8(entry->flags & ~kMasterLocked);
  MemErr = noErr;
}

SignedByte HGetState(Handle h) {
  MasterPointer* entry = KnownEntry(h);
  if (entry == nullptr) return 0;
  MemErr = noErr;
  // -128 is the byte 0x80, the bit HSetState tests, so a saved state can be passed back to restore
  // the lock.
  return (entry->flags & kMasterLocked) ? SignedByte(-128) : SignedByte(0);
}

void HSetState(Handle h, SignedByte state) {
  MemErr = noErr;
  MasterPointer* entry = KnownEntry(h);
  if (entry == nullptr) return;
  const auto bits = UInt8(state);
  // These bits win over the lock bit: state -64 is 0xC0, which holds both 0x80 and 0x40, and it
  // unlocks the handle.
  if (bits & 0x41) {
    // Purgeable (bit 6) and resource (bit 0) states have no meaning here: the block is only unlocked.
    entry->flags = UInt8(entry->flags & ~kMasterLocked);
    if (bits & 0x01) MemErr = memAdrErr;
    return;
  }
  if (bits & 0x80)
    entry->flags = UInt8(entry->flags | kMasterLocked);
  else
    entry->flags = UInt8(entry->flags & ~kMasterLocked);
}

Handle RecoverHandle(Ptr p) {
  MemErr = noErr;
  if (p == nullptr) return nullptr;  // an empty handle owns no block
  // Scans the entries block by block and matches only the start of a data block. The in-use test
  // is needed because free entries keep a link in the same field. No match gives null with noErr.
  for (MasterPointerBlock* block = FirstMasterPointerBlock(); block != nullptr; block = block->next) {
    MasterPointer* entries = MasterPointerBlockEntries(block);
    for (UInt16 i = 0; i < block->count; ++i)
      if ((entries[i].flags & kMasterInUse) && entries[i].masterPointer == p)
        return reinterpret_cast<Handle>(&entries[i]);
  }
  return nullptr;
}

void PurgeSpace(SInt32* total, SInt32* contig) {
  HeapFreeSpace(total, contig);
  MemErr = noErr;
}

void BlockMove(const void* src, void* dst, Size n) {
  // Bad arguments are ignored and MemErr is left alone; memmove allows the ranges to overlap.
  if (n <= 0 || src == dst || src == nullptr || dst == nullptr) return;
  std::memmove(dst, src, std::size_t(n));
}
