// The records behind handles: master pointers, handed out from blocks the Memory Manager allocates
// itself (512 entries in the first block, 32 in each later one). A Handle is the address of an
// entry's first field.
#pragma once

#include <cstdint>

#include "memory_resources/toolbox_types.h"

// The 32-bit build keeps the documented 14-byte entry, so entries are packed to 2 bytes there; a
// 64-bit build widens the pointer fields and keeps them naturally aligned.
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct MasterPointer {
  Ptr masterPointer;        // the data block, null when empty; while free: the next free entry
  Size logicalSize;         // size last requested
  UInt8 flags;              // kMasterInUse, kMasterLocked
  UInt8 spare;              // 0
  MasterPointer* freeLink;  // while free: the previous free entry; otherwise null
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
#endif

struct MasterPointerBlock {
  UInt16 count;              // entries that follow the header
  UInt16 mark;               // always 1
  MasterPointerBlock* next;  // the next block, in creation order
  MasterPointer* firstFree;  // head of this block's doubly linked free list
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(MasterPointer) == 14, "master pointer record is 14 bytes");
static_assert(sizeof(MasterPointerBlock) == 12, "master-pointer block header is 12 bytes");
#endif

constexpr UInt8 kMasterInUse = 0x80;
constexpr UInt8 kMasterLocked = 0x01;
constexpr UInt16 kFirstMasterBlockCount = 512;
constexpr UInt16 kLaterMasterBlockCount = 32;

inline MasterPointer* MasterPointerBlockEntries(MasterPointerBlock* block) {
  return reinterpret_cast<MasterPointer*>(reinterpret_cast<char*>(block) + sizeof(MasterPointerBlock));
}

// The head of the block list (null until the first NewHandle), for inspection.
MasterPointerBlock* FirstMasterPointerBlock();

// What an allocation failure does before its single retry: release the cached fonts through the
// hook and free every master-pointer block with no entry in use. No data block moves.
void orva_compacte_memoire();

// For the Memory Manager's own use.
// Takes the first free entry of the first block that has one, creating a block when none has; null
// when no block can be allocated. The entry comes back marked in use, empty and unlocked.
MasterPointer* TakeMasterPointer();
// The block whose entries hold this address on an entry boundary, or null.
MasterPointerBlock* MasterPointerBlockOf(const void* entry);
// True when h is an entry of a master-pointer block and in use; the last error is left alone.
bool HandleInUse(const void* h);
// Puts an entry of `block` at the front of its free list.
void ReturnMasterPointer(MasterPointerBlock* block, MasterPointer* entry);
