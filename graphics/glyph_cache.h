// glyphCache: the unstyled 8-bit images of bitmap-font glyphs at their requested size, kept so that
// glyphs scaled from another size are built once. A sorted array of at most 200 entries in one
// relocatable block, 50000 bytes of images at most, the least recently used evicted first, and the
// entries not used since the last purge dropped every 1800 ticks.
#pragma once

#include "graphics/quickdraw_types.h"

constexpr int kGlyphCacheEntries = 200;
constexpr SInt32 kGlyphCacheBytes = 50000;
constexpr SInt32 kGlyphCacheMaxImage = kGlyphCacheBytes / 16;  // 3125
constexpr SInt32 kGlyphCachePurgeTicks = 1800;

struct GlyphCacheEntry {
  SInt32 key;  // 0: empty
  SInt32 lastUse;
  Handle image;
};
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(GlyphCacheEntry) == 12);
#endif

extern Handle glyphCache;  // GlyphCacheEntry[kGlyphCacheEntries]
extern SInt16 glyphCacheCount;
extern SInt32 glyphCacheTotal;      // bytes of all images
extern SInt32 glyphCacheLastPurge;  // ticks
extern SInt16 glyphCacheHighCount;  // statistics only
extern SInt32 glyphCacheHighTotal;

// (font * 128 + size) << 16, plus the character code, as a signed 32-bit key.
inline SInt32 GlyphKey(SInt16 font, SInt16 size, UInt8 ch) {
  return SInt32((((UInt32(UInt16(font)) * 128u + UInt32(UInt16(size))) << 16)) + ch);
}

// Disposes of every image and the array, and allocates a fresh zeroed array.
void ResetGlyphCache();
// Copies a cached image of size bytes into out and marks the entry used; false on a miss.
bool GlyphCacheLookup(SInt32 key, UInt8* out, SInt32 size, SInt32 now);
// Offers an image just built (nothing happens when it is too large or memory is short).
void GlyphCacheInsert(SInt32 key, const UInt8* image, SInt32 size, SInt32 now);
// Drops the entries unused since the last purge once 1800 ticks have passed since it.
void GlyphCachePurge(SInt32 now);

// The clock of the cache (TickCount); tests replace it. Returns the previous one.
using GlyphClock = SInt32 (*)();
GlyphClock SetGlyphClock(GlyphClock clock);
SInt32 GlyphTicks();
