/*
 * Gives Windows font families 16-bit numbers and looks families up by number or by name.
 * RebuildFontFamilies takes the font service's list, numbers each face from the profile or from a
 * hash of its name, and stores the entries in a handle. Lookups go through Families, which builds
 * the table only when there is none, so a service installed later shows up after another rebuild.
 */
#include "graphics/font_numbers.h"

#include <cstdio>
#include <cstring>

#include "graphics/font_service.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "platform/host.h"

Handle fontFamilies = nullptr;
SInt16 fontFamilyCount = 0;

namespace {

std::size_t HostProfileReader(const char* section, const char* key, const char* defaultValue, char* out,
                              std::size_t size) {
  if (TOLKA_HOST_HAS(profileGetString)) {
    return theHost->profileGetString(section, key, defaultValue, out, size, "ZUROR.INI");
  }
  if (size == 0) return 0;
  std::snprintf(out, size, "%s", defaultValue);
  return std::strlen(out);
}

FontProfileReader profileReader = HostProfileReader;

// Folds ASCII letters only; other bytes must match exactly. The loop ends on a zero byte in both
// strings, so a prefix is no match.
bool SameFace(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const unsigned char ca = UInt8(*a), cb = UInt8(*b);
    const unsigned char la = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
    const unsigned char lb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
    if (la != lb) return false;
    if (ca == 0) return true;
  }
}

FontFamilyEntry* Families() {
  if (!fontFamilies) RebuildFontFamilies();
  return fontFamilies ? reinterpret_cast<FontFamilyEntry*>(*fontFamilies) : nullptr;
}

}  // namespace

// Numbers already in the table keep the old reader's values until RebuildFontFamilies runs.
FontProfileReader SetFontProfileReader(FontProfileReader reader) {
  FontProfileReader previous = profileReader;
  profileReader = reader ? reader : HostProfileReader;
  return previous;
}

UInt16 MapFontNumber(SInt16 font) {
  const UInt16 n = UInt16(font);
  if (n >= kFirstWindowsFont) return n;
  switch (n) {
    case 2:
      return 0xE100;
    case 5:
      return 0xE480;
    case 6:
      return 0xE400;
    case 12:
      return 0xE201;
    case 20:
      return 0xE180;
    case 21:
      return 0xE281;
    case 22:
      return 0xE300;
    case 23:
      return 0xE101;
    default:
      return n;
  }
}

// Below 0xE000 this undoes the packing of ComputedFontNumber: 0x626A gives 3 - 1 = 2. From 0xE000
// up the class sits in bits 8 to 10: 0xE281 gives 2 - 1 = 1.
SInt16 FamilyClassOfNumber(UInt16 n) { return n < 0xE000 ? SInt16((n >> 13) - 1) : SInt16(((n >> 8) & 7) - 1); }

// Packs class + 1 above a 7-bit and a 6-bit hash. For the name A, value length 1 and class 2, a
// goes from 1 to 9 and b from 62 to 42, giving 0x626A. Characters other than letters and digits
// count only through the length.
UInt16 ComputedFontNumber(const char* name, std::size_t valueLength, SInt16 familyClass) {
  const std::size_t length = std::strlen(name);
  unsigned a = unsigned(length) & 0x7F;
  unsigned b = (unsigned(valueLength) ^ 63u) & 63u;
  for (const char* p = name; *p; ++p) {
    const unsigned char ch = UInt8(*p);
    unsigned c;
    if (ch >= '0' && ch <= '9')
      c = ch - '0' + 1u;
    else if (ch >= 'A' && ch <= 'Z')
      c = ch - 'A' + 11u;
    else if (ch >= 'a' && ch <= 'z')
      c = ch - 'a' + 11u;
    else
      continue;
    a = (((a << 1) | (a >> 6)) & 0x7F) ^ c;
    // Rotates b within six bits; a sum past 63 has its carry folded back in, so 70 becomes 7.
    b = (((b >> 1) | ((b & 1) << 5)) & 63u) + c;
    while (b > 63) b = ((b >> 6) + b) & 63u;
  }
  return UInt16(b | (a << 6) | (unsigned(familyClass + 1) << 13));
}

UInt16 FontNumberFromName(const char* name, SInt16 familyClass) {
  if (!name) name = "";
  char value[64] = "";
  profileReader("Fontes", name, "0", value, sizeof value);
  unsigned short explicitNumber = 0;
  // The default 0 lies below 0xE000 and so leads to the computed number, which still depends on
  // the length of the value text.
  if (std::sscanf(value, "%hx", &explicitNumber) == 1 && explicitNumber >= 0xE000) return explicitNumber;
  return ComputedFontNumber(name, std::strlen(value), familyClass);
}

void RebuildFontFamilies() {
  if (fontFamilies) DisposHandle(fontFamilies);
  fontFamilies = nullptr;
  fontFamilyCount = 0;
  constexpr std::size_t kMostFamilies = 512;
  static HostFontFamily listed[kMostFamilies];
  std::size_t n = 0;
  if (TheFontService().fontFamilies != nullptr) n = TheFontService().fontFamilies(listed, kMostFamilies);
  if (n > kMostFamilies) n = kMostFamilies;
  // Room for one entry even with no families: a non-null handle keeps Families from enumerating
  // again at each lookup.
  fontFamilies = NewHandle(Size(sizeof(FontFamilyEntry) * (n ? n : 1)));
  if (!fontFamilies) return;
  for (std::size_t i = 0; i < n; ++i) {
    FontFamilyEntry entry{};
    entry.kind = listed[i].kind;
    entry.pitchAndFamily = listed[i].pitchAndFamily;
    entry.familyClass = SInt16(listed[i].pitchAndFamily >> 4);
    std::memcpy(entry.faceName, listed[i].faceName, sizeof entry.faceName);
    entry.faceName[sizeof entry.faceName - 1] = 0;
    entry.fontNumber = FontNumberFromName(entry.faceName, entry.familyClass);
    // Dereferenced after the profile reader has run, so a block that moved meanwhile isn't written
    // through an old address.
    auto* table = reinterpret_cast<FontFamilyEntry*>(*fontFamilies);
    bool known = false;
    // The first family to get a number keeps it; a later one with the same number is dropped, even
    // under another name.
    for (int k = 0; k < fontFamilyCount && !known; ++k) known = table[k].fontNumber == entry.fontNumber;
    if (!known) table[fontFamilyCount++] = entry;
  }
}

const FontFamilyEntry* FindFontFamily(UInt16 fontNumber) {
  const FontFamilyEntry* table = Families();
  for (int i = 0; table && i < fontFamilyCount; ++i)
    if (table[i].fontNumber == fontNumber) return &table[i];
  return nullptr;
}

void GetFNum(const char* name, SInt16* num) {
  if (!num) return;
  *num = 0;
  const FontFamilyEntry* table = Families();
  for (int i = 0; name && table && i < fontFamilyCount; ++i) {
    // A family class of 3 sets bit 15, so the number handed out can be negative; MapFontNumber
    // casts it back.
    if (SameFace(table[i].faceName, name)) {
      *num = SInt16(table[i].fontNumber);
      return;
    }
  }
}

void GetFontName(SInt16 num, char* name) {
  if (!name) return;
  name[0] = 0;
  // name needs room for 32 bytes, the size of faceName.
  if (const FontFamilyEntry* f = FindFontFamily(MapFontNumber(num))) std::strcpy(name, f->faceName);
}
