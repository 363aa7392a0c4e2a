// Pointers and relocatable handles over the standard heap, with Macintosh semantics and error codes.
#pragma once

#include "memory_resources/toolbox_types.h"

constexpr OSErr memFullErr = -108;
constexpr OSErr nilHandleErr = -109;
constexpr OSErr memAdrErr = -110;
constexpr OSErr memWZErr = -111;
constexpr OSErr memLockedErr = -117;

// Every handle routine first checks that the handle is an entry of a master-pointer block; any other
// address gives memWZErr and is never read. Negative sizes give memFullErr.
Ptr NewPtr(Size size);
void DisposPtr(Ptr p);
Handle NewHandle(Size size);
void DisposHandle(Handle h);
Size GetHandleSize(Handle h);
void SetHandleSize(Handle h, Size size);
void HLock(Handle h);
void HUnlock(Handle h);
SignedByte HGetState(Handle h);
void HSetState(Handle h, SignedByte state);
// Null for a null pointer: empty handles own no block.
Handle RecoverHandle(Ptr p);
// The copy routines accept a source inside the destination handle itself.
OSErr PtrAndHand(const void* p, Handle h, Size size);
OSErr HandAndHand(Handle a, Handle b);
OSErr PtrToXHand(const void* p, Handle h, Size size);
void PurgeSpace(SInt32* total, SInt32* contig);
OSErr MemError();
void BlockMove(const void* src, void* dst, Size n);

// Compaction (the single retry after a failed allocation) first asks the text layer to release its
// cached fonts. The text code installs the hook; null (the default) releases nothing. Returns the
// previous hook.
using CompactionFontRelease = void (*)();
CompactionFontRelease SetCompactionFontReleaseHook(CompactionFontRelease hook);
