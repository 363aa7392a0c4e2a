/*
 * Finds the bitmap strike for the current port's font and size and makes it currentStrike.
 * LoadBitmapFont tries the records already decoded, then has FindFontResourceId choose a 'FONT'
 * resource, decodes it and keeps a copy for later requests. The records refer to resource memory,
 * so the hooks set by InstallFontReleaseHooks must clear them all before that memory goes away.
 */
#include <cstring>

#include "graphics/font_slots.h"
#include "graphics/grafport.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_file_records.h"
#include "memory_resources/resource_manager.h"

FontStrike currentStrike{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, nullptr, nullptr, nullptr, nullptr};
FontStrike systemStrike = currentStrike;
FontStrike strikeSlots[kFontSlotCount] = {currentStrike, currentStrike, currentStrike};
SInt16 nextStrikeSlot = 0;

namespace {

const ResType kFontType = FourCC("FONT");
constexpr SInt16 kSystemFont12Id = systemFont * 128 + kSystemFontSize;

// Compares the size asked for, not the one loaded, so a substitute strike is found again without
// another search.
bool Holds(const FontStrike& s, SInt16 font, SInt16 size) {
  return s.requestedFont == font && s.requestedSize == size && s.bitImage != nullptr;
}

// The Memory Manager's compaction releases every 'FONT' resource: the records must not keep
// pointers into them.
void ReleaseFontsForCompaction() {
  ForgetAllStrikes();
  orva_libere_type_ressource(kFontType);
}

}  // namespace

void ForgetAllStrikes() {
  ForgetStrike(&currentStrike);
  ForgetStrike(&systemStrike);
  for (FontStrike& s : strikeSlots) ForgetStrike(&s);
}

void InstallFontReleaseHooks() {
  SetCompactionFontReleaseHook(ReleaseFontsForCompaction);
  SetResFontCacheInvalidateHook(ForgetAllStrikes);
}

SInt16 FindFontResourceId(SInt16 font, SInt16 size) {
  const Boolean savedLoad = ResLoad;
  SInt16 chosen = 0;
  if (size <= 127 && font >= 0 && font < 256) {
    // With loading off, GetResource only tests whether the exact strike exists, without reading
    // its data.
    SetResLoad(false);
    Handle h = GetResource(kFontType, SInt16(font * 128 + size));
    SetResLoad(savedLoad);
    if (h) return SInt16(font * 128 + size);
  }
  // The nearest smaller strike, larger ones only when there is no smaller one.
  int best = -1;
  bool fallback = false;
  const short count = CountResources(kFontType);
  for (short i = 1; i <= count && best != 0; ++i) {
    short id = 0;
    orva_info_ressource_indexee(kFontType, i, &id, nullptr);
    const int part = id & 0x7F;
    if ((id >> 7) == font && part != 0) {
      // For size 13, strike 12 scores 1, strike 9 scores 4 and strike 14 scores 101; the lowest
      // score wins.
      const int distance = size - part >= 0 ? size - part : 100 + (part - size);
      if (best < 0 || distance < best) {
        best = distance;
        chosen = id;
      }
    } else if (best < 0 && id == kSystemFont12Id) {
      fallback = true;
    }
  }
  if (best < 0 && fallback) chosen = kSystemFont12Id;
  return chosen;
}

bool LoadBitmapFont() {
  if (!thePort) return false;
  const SInt16 font = thePort->txFont;
  const SInt16 size = thePort->txSize == 0 ? 12 : thePort->txSize;
  if (Holds(currentStrike, font, size)) return true;
  if (Holds(systemStrike, font, size)) {
    currentStrike = systemStrike;
    return true;
  }
  for (const FontStrike& s : strikeSlots) {
    if (Holds(s, font, size)) {
      currentStrike = s;
      return true;
    }
  }
  // Cleared before the search, so a failed load does not leave the previous font's strike current.
  ForgetStrike(&currentStrike);
  if (size <= 0) return false;
  const SInt16 id = FindFontResourceId(font, size);
  if (id == 0) return false;  // size part 0 is never a strike, so 0 means none
  const Boolean savedLoad = ResLoad;
  SetResLoad(true);
  Handle h = GetResource(kFontType, id);
  SetResLoad(savedLoad);
  if (!h || !*h) return false;
  // The decoder receives the address of the block itself, so the block must not move while the
  // strike is in use.
  HLock(h);
  FontStrike s;
  ForgetStrike(&s);
  if (DecodeFontStrike(reinterpret_cast<UInt8*>(*h), GetHandleSize(h), &s) != FontDecodeResult::ok) {
    return false;
  }
  s.resource = h;
  s.resourceId = id;
  // The two sizes differ for a substitute: size 13 served by strike 12 has loadedSize 12 and
  // requestedSize 13.
  s.loadedSize = SInt16(id & 0x7F);
  s.requestedFont = font;
  s.requestedSize = size;
  currentStrike = s;
  if (font == systemFont && size == kSystemFontSize) {
    systemStrike = s;
  } else {
    // The slots are overwritten in turn, oldest load first; the system strike has its own record,
    // so other fonts cannot push it out.
    strikeSlots[nextStrikeSlot] = s;
    nextStrikeSlot = SInt16((nextStrikeSlot + 1) % kFontSlotCount);
  }
  return true;
}
