/*
 * Finds, adds and drops glyph images through one array whose first glyphCacheCount entries are
 * sorted by key and whose other slots stay zeroed. Lookups search it by halves, while inserts and
 * removals shift its tail and adjust the count and byte total with it. ResetGlyphCache must come
 * first: without the array, lookups miss and inserts and purges do nothing. Callers pass the time
 * in, and it steers both eviction and purging.
 */
#include "graphics/glyph_cache.h"

#include <cstring>

#include "memory_resources/memory_manager.h"
#include "platform/ticks.h"

Handle glyphCache = nullptr;
SInt16 glyphCacheCount = 0;
SInt32 glyphCacheTotal = 0;
SInt32 glyphCacheLastPurge = 0;
SInt16 glyphCacheHighCount = 0;
SInt32 glyphCacheHighTotal = 0;

namespace {

SInt32 DefaultClock() { return TickCount(); }
GlyphClock theClock = DefaultClock;

GlyphCacheEntry* Entries() { return glyphCache ? reinterpret_cast<GlyphCacheEntry*>(*glyphCache) : nullptr; }

// The first place whose key is not below key (binary search over the used entries).
int SearchPlace(const GlyphCacheEntry* e, SInt32 key) {
  // With keys 5, 9, 12 and key 9, hi drops to 1, then lo rises to 1. If every key is lower the
  // result is glyphCacheCount, so callers test the bound before reading.
  int lo = 0, hi = glyphCacheCount;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (e[mid].key < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

void RemoveAt(GlyphCacheEntry* e, int i) {
  if (e[i].image) {
    glyphCacheTotal -= GetHandleSize(e[i].image);
    DisposHandle(e[i].image);
  }
  std::memmove(e + i, e + i + 1, sizeof(GlyphCacheEntry) * std::size_t(glyphCacheCount - i - 1));
  --glyphCacheCount;
  // The vacated slot still holds a copy of the last handle; ResetGlyphCache walks all slots and
  // would dispose of it twice.
  e[glyphCacheCount] = GlyphCacheEntry{0, 0, nullptr};
}

// The least recently used entry (the first one on ties).
void EvictOldest(GlyphCacheEntry* e) {
  int oldest = -1;
  for (int i = 0; i < glyphCacheCount; ++i)
    if (e[i].key != 0 && (oldest < 0 || e[i].lastUse < e[oldest].lastUse)) oldest = i;
  // Guarantees that a non-empty cache loses an entry, so the loop in GlyphCacheInsert ends.
  if (oldest < 0 && glyphCacheCount > 0) oldest = 0;
  if (oldest >= 0) RemoveAt(e, oldest);
}

}  // namespace

GlyphClock SetGlyphClock(GlyphClock clock) {
  GlyphClock previous = theClock;
  theClock = clock ? clock : DefaultClock;
  return previous;
}

SInt32 GlyphTicks() { return theClock(); }

void ResetGlyphCache() {
  if (GlyphCacheEntry* e = Entries()) {
    for (int i = 0; i < kGlyphCacheEntries; ++i)
      if (e[i].image) DisposHandle(e[i].image);
    DisposHandle(glyphCache);
  }
  glyphCache = NewHandle(Size(sizeof(GlyphCacheEntry) * kGlyphCacheEntries));
  if (glyphCache) std::memset(*glyphCache, 0, sizeof(GlyphCacheEntry) * kGlyphCacheEntries);
  glyphCacheCount = 0;
  glyphCacheTotal = 0;
  glyphCacheHighCount = 0;
  glyphCacheHighTotal = 0;
  glyphCacheLastPurge = GlyphTicks();
}

bool GlyphCacheLookup(SInt32 key, UInt8* out, SInt32 size, SInt32 now) {
  GlyphCacheEntry* e = Entries();
  // Key 0 marks an empty slot, so font 0, size 0, character 0 is never cached.
  if (!e || key == 0) return false;
  const int i = SearchPlace(e, key);
  if (i >= glyphCacheCount || e[i].key != key || !e[i].image) return false;
  if (GetHandleSize(e[i].image) != size) return false;
  std::memcpy(out, *e[i].image, std::size_t(size));
  e[i].lastUse = now;
  return true;
}

void GlyphCacheInsert(SInt32 key, const UInt8* image, SInt32 size, SInt32 now) {
  GlyphCacheEntry* e = Entries();
  if (!e || key == 0 || size <= 0 || size > kGlyphCacheMaxImage) return;
  int place = SearchPlace(e, key);
  if (place < glyphCacheCount && e[place].key == key) return;  // already there
  // With 49000 bytes held and 3000 offered, entries go until at most 47000 remain. Each removal
  // shifts the array, hence the new search.
  while (glyphCacheCount > 0 && glyphCacheTotal + size > kGlyphCacheBytes) {
    EvictOldest(e);
    place = SearchPlace(e, key);
  }
  if (glyphCacheCount >= kGlyphCacheEntries) {
    EvictOldest(e);
    place = SearchPlace(e, key);
  }
  // Allocated before the array changes, so a failure loses only the evicted entries.
  Handle block = NewHandle(size);
  if (!block) return;
  e = Entries();  // the array does not move, but read it again after an allocation all the same
  std::memcpy(*block, image, std::size_t(size));
  std::memmove(e + place + 1, e + place, sizeof(GlyphCacheEntry) * std::size_t(glyphCacheCount - place));
  e[place] = GlyphCacheEntry{key, now, block};
  ++glyphCacheCount;
  glyphCacheTotal += size;
  if (glyphCacheCount > glyphCacheHighCount) glyphCacheHighCount = glyphCacheCount;
  if (glyphCacheTotal > glyphCacheHighTotal) glyphCacheHighTotal = glyphCacheTotal;
}

void GlyphCachePurge(SInt32 now) {
  GlyphCacheEntry* e = Entries();
  if (!e) return;
  // Unsigned subtraction keeps the interval right when the tick count wraps.
  if (SInt32(UInt32(now) - UInt32(glyphCacheLastPurge)) <= kGlyphCachePurgeTicks) return;
  int kept = 0;
  for (int i = 0; i < glyphCacheCount; ++i) {
    // If the last purge was at 1000, an entry used at 999 goes and one used at 1000 stays.
    if (SInt32(UInt32(e[i].lastUse) - UInt32(glyphCacheLastPurge)) < 0) {
      if (e[i].image) {
        glyphCacheTotal -= GetHandleSize(e[i].image);
        DisposHandle(e[i].image);
      }
    } else {
      // Moving survivors down in order keeps the array sorted.
      e[kept++] = e[i];
    }
  }
  for (int i = kept; i < glyphCacheCount; ++i) e[i] = GlyphCacheEntry{0, 0, nullptr};
  glyphCacheCount = SInt16(kept);
  glyphCacheLastPurge = now;
}
