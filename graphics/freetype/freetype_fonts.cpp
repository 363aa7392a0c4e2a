/*
 * Lists, measures and draws text in outline fonts found by fontconfig and rendered by FreeType. A
 * spec goes through Resolve, which starts the libraries on demand and caches the matching face,
 * then SetSize, then LoadGlyph for each character. Specs can share one FT_Face, whose size and
 * glyph slot are overwritten by the next use, so measuring and drawing set the size again on each
 * call. ReleaseFreeTypeFonts empties the shared state, and a later call starts it anew.
 */
#include "graphics/freetype/freetype_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/font_charset.h"

namespace {

// Windows' family classes (the pitch-and-family byte's high nibble).
constexpr int kFamilyRoman = 1;
constexpr int kFamilySwiss = 2;
constexpr int kFamilyModern = 3;

// The face is borrowed from state.faces. The synthetic flags live here, not with the face, because
// a plain and a bold spec may resolve to the same file.
struct ResolvedFace {
  FT_Face face = nullptr;
  bool syntheticBold = false;
  bool syntheticItalic = false;
  std::string file;
};

struct FontState {
  FT_Library library = nullptr;
  bool fontconfigReady = false;
  bool exitRegistered = false;
  std::map<std::string, FT_Face> faces;          // by file and index
  std::map<std::string, ResolvedFace> resolved;  // by face name, class, weight and slant
};
// ReleaseFreeTypeFonts resets all of this but exitRegistered, so the exit handler is registered
// once however often the libraries restart.
FontState state;

bool Ready() {
  if (!state.exitRegistered) {
    // When registered after state is constructed, the handler runs before state's destructor and
    // still finds the maps intact.
    std::atexit(ReleaseFreeTypeFonts);
    state.exitRegistered = true;
  }
  if (!state.library && FT_Init_FreeType(&state.library) != 0) {
    state.library = nullptr;
    return false;
  }
  if (!state.fontconfigReady) state.fontconfigReady = FcInit() == FcTrue;
  return state.fontconfigReady;
}

FT_Face OpenFace(const std::string& file, int index) {
  // One file can hold several faces, so the index is part of the key.
  const std::string key = file + "#" + std::to_string(index);
  auto found = state.faces.find(key);
  if (found != state.faces.end()) return found->second;
  FT_Face face = nullptr;
  if (FT_New_Face(state.library, file.c_str(), index, &face) != 0) face = nullptr;
  // A failed open is stored as null too, so the file isn't tried again until a release.
  state.faces[key] = face;
  return face;
}

// Height and underline are left out of the key since they don't affect the file: bold DejaVu Sans
// of class 2 has the key DejaVu Sans|2|b at any size. The returned pointer stays good while other
// specs are added, as map nodes don't move, but not past ReleaseFreeTypeFonts.
const ResolvedFace* Resolve(const HostFontSpec* spec) {
  if (!spec || !Ready()) return nullptr;
  const std::string name = spec->faceName ? spec->faceName : "";
  const int familyClass = spec->pitchAndFamily >> 4;
  const std::string key =
      name + "|" + std::to_string(familyClass) + (spec->bold ? "|b" : "|") + (spec->italic ? "i" : "");
  auto found = state.resolved.find(key);
  if (found != state.resolved.end()) return found->second.face ? &found->second : nullptr;

  ResolvedFace result;
  FcPattern* pattern = FcPatternCreate();
  // Families are tried in the order added, so the generic one comes second; with an empty name it
  // decides alone.
  if (!name.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  const char* generic = familyClass == kFamilyRoman ? "serif" : "sans-serif";
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
  FcPatternAddInteger(pattern, FC_WEIGHT, spec->bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, spec->italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // FcFontMatch expects both substitutions to have been applied to the pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult outcome = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &outcome);
  if (match) {
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(match, FC_SLANT, 0, &slant);
      // The string belongs to match, so it is copied before match is destroyed.
      result.file = reinterpret_cast<const char*>(file);
      result.face = OpenFace(result.file, index);
      // Synthesised only when the matched face lacks the style. A match that reports no weight or
      // slant counts as regular and upright.
      result.syntheticBold = spec->bold && weight < FC_WEIGHT_DEMIBOLD;
      result.syntheticItalic = spec->italic && slant == FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  // Failures are stored as well, with a null face, so an unmatched spec costs one search.
  ResolvedFace& stored = state.resolved[key] = result;
  return stored.face ? &stored : nullptr;
}

// Sets the face's size from a logical font height: negative is the character (em) height,
// positive the cell height, 0 the default of 12.
bool SetSize(const ResolvedFace& r, std::int16_t height) {
  FT_Face face = r.face;
  int em = 12;
  if (height < 0) {
    em = -height;
  } else if (height > 0) {
    const int cell = face->ascender - face->descender;
    // Scales the cell height to an em height, rounded to nearest: ascender 1900, descender -500,
    // 2048 units per em and height 24 give (49152 + 1200) / 2400 = 20.
    em = cell > 0 ? int((long(height) * face->units_per_EM + cell / 2) / cell) : height;
  }
  if (em < 1) em = 1;
  if (em > 2000) em = 2000;
  return FT_Set_Pixel_Sizes(face, 0, FT_UInt(em)) == 0;
}

// Rounds 26.6 fixed point up to whole pixels: 64 gives 1, 65 gives 2.
int Ceil26(FT_Pos v) { return int((v + 63) >> 6); }

// Leaves the glyph in the face's slot, where the next load replaces it, so Advance and rendering
// must come first. Glyphs that aren't outlines are accepted without synthetic styles.
bool LoadGlyph(const ResolvedFace& r, unsigned char code) {
  FT_Face face = r.face;
  const FT_ULong u = Cp1252CharToUnicode(code);
  if (FT_Load_Char(face, u, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
  // 64 is one pixel in 26.6; Advance adds the matching pixel because emboldening the outline
  // leaves the slot's advance alone.
  if (r.syntheticBold) FT_Outline_Embolden(&slot->outline, 64);
  if (r.syntheticItalic) {
    // The shear is 0x3800 / 0x10000, about 0.22: a point 64 units above the baseline moves 14 to
    // the right.
    FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  return true;
}

int Advance(const ResolvedFace& r) { return int((r.face->glyph->advance.x + 32) >> 6) + (r.syntheticBold ? 1 : 0); }

// FreeType's descender is negative below the baseline; it is negated so that descent comes out
// positive.
void Metrics(const ResolvedFace& r, int* ascent, int* descent, int* height) {
  const FT_Size_Metrics& m = r.face->size->metrics;
  *ascent = Ceil26(m.ascender);
  *descent = Ceil26(-m.descender);
  *height = Ceil26(m.height);
}

// Monospacing is tested first, so a name with both Serif and Mono is modern. The class ends up in
// the top bits of the computed font number, so a change here renumbers families.
int FamilyClassOf(const std::string& name, int spacing) {
  if (spacing == FC_MONO || name.find("Mono") != std::string::npos) return kFamilyModern;
  static const char* const serifs[] = {"Serif", "Roman", "Times", "Georgia", "Bookman", "C059", "P052", "Schoolbook"};
  for (const char* s : serifs)
    if (name.find(s) != std::string::npos) return kFamilyRoman;
  return kFamilySwiss;
}

}  // namespace

std::size_t FreeTypeFontFamilies(HostFontFamily* out, std::size_t capacity) {
  if (!out || capacity == 0 || !Ready()) return 0;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  // The map drops repeated names, keeping the first class found, and sorts them, so the order
  // doesn't depend on fontconfig.
  std::map<std::string, int> families;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
    std::string name = reinterpret_cast<const char*>(family);
    // faceName holds 31 characters and the final zero; longer names are skipped, as a shortened
    // one would not match the family.
    if (name.empty() || name.size() > 31) continue;
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
    families.emplace(name, FamilyClassOf(name, spacing));
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::size_t n = 0;
  for (const auto& [name, familyClass] : families) {
    if (n == capacity) break;
    HostFontFamily& f = out[n++];
    f = HostFontFamily{};
    f.kind = 1;
    // The low bits give the pitch, 1 fixed and 2 variable: a modern family gets 0x31, a swiss one
    // 0x22.
    f.pitchAndFamily = std::uint8_t((familyClass << 4) | (familyClass == kFamilyModern ? 1 : 2));
    std::memcpy(f.faceName, name.c_str(), name.size() + 1);
  }
  return n;
}

bool FreeTypeFontMetrics(const HostFontSpec* font, HostFontMetrics* out) {
  const ResolvedFace* r = Resolve(font);
  if (!r || !out || !SetSize(*r, font->height)) return false;
  int ascent, descent, height;
  Metrics(*r, &ascent, &descent, &height);
  out->ascent = std::int16_t(ascent);
  out->descent = std::int16_t(descent);
  out->maxWidth = std::int16_t(Ceil26(r->face->size->metrics.max_advance));
  // Ascent and descent are each rounded up and can together exceed the line height: 11.1, 2.8 and
  // 13.9 pixels become 12, 3 and 14, hence the floor of 0.
  out->leading = std::int16_t(std::max(0, height - ascent - descent));
  return true;
}

bool FreeTypeTextExtent(const HostFontSpec* font, const char* text, int count, std::int16_t* width,
                        std::int16_t* height) {
  const ResolvedFace* r = Resolve(font);
  if (!r || !SetSize(*r, font->height)) return false;
  int total = 0;
  for (int i = 0; text && i < count; ++i)
    if (LoadGlyph(*r, static_cast<unsigned char>(text[i]))) total += Advance(*r);
  int ascent, descent, lineHeight;
  Metrics(*r, &ascent, &descent, &lineHeight);
  if (width) *width = std::int16_t(std::min(total, 32767));
  if (height) *height = std::int16_t(ascent + descent);
  return true;
}

bool FreeTypeDrawText(const HostFontSpec* font, const char* text, int count, HostPixelBuffer* buffer, std::int16_t x,
                      std::int16_t y, std::uint8_t colorIndex) {
  if (!buffer || !buffer->bits || buffer->width <= 0 || buffer->height <= 0 || buffer->stride < buffer->width) {
    return false;
  }
  const ResolvedFace* r = Resolve(font);
  if (!r || !SetSize(*r, font->height)) return false;
  int ascent, descent, lineHeight;
  Metrics(*r, &ascent, &descent, &lineHeight);
  const int baseline = y + ascent;
  // Clips each pixel, so text may start or run outside the buffer.
  const auto plot = [&](int px, int py) {
    if (px >= 0 && py >= 0 && px < buffer->width && py < buffer->height)
      buffer->bits[std::size_t(py) * std::size_t(buffer->stride) + std::size_t(px)] = colorIndex;
  };
  int pen = x;
  for (int i = 0; text && i < count; ++i) {
    if (!LoadGlyph(*r, static_cast<unsigned char>(text[i]))) continue;
    FT_GlyphSlot slot = r->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      const FT_Bitmap& bm = slot->bitmap;
      for (unsigned row = 0; row < bm.rows; ++row) {
        const unsigned char* bits = bm.buffer + long(row) * bm.pitch;
        // The leftmost pixel is the high bit: column 10 is byte 1, mask 0x20.
        for (unsigned col = 0; col < bm.width; ++col)
          if (bits[col >> 3] & (0x80 >> (col & 7)))
            plot(pen + slot->bitmap_left + int(col), baseline - slot->bitmap_top + int(row));
      }
    }
    // Reached even when rendering gave no pixels, so a space still moves the pen.
    pen += Advance(*r);
  }
  if (font->underline && pen > x) {
    const FT_Fixed scale = r->face->size->metrics.y_scale;
    const int position = int((-FT_MulFix(r->face->underline_position, scale) + 32) >> 6);
    const int thickness = std::max(1, int((FT_MulFix(r->face->underline_thickness, scale) + 32) >> 6));
    for (int t = 0; t < thickness; ++t)
      for (int px = x; px < pen; ++px) plot(px, baseline + std::max(1, position) + t);
  }
  return true;
}

// The text belongs to the cached record and lasts until ReleaseFreeTypeFonts.
const char* FreeTypeFontFile(const HostFontSpec* font) {
  const ResolvedFace* r = Resolve(font);
  return r ? r->file.c_str() : "";
}

void InstallFreeTypeFonts() {
  // Static because SetFontService keeps only the pointer.
  static const FontService service{FreeTypeFontFamilies, FreeTypeFontMetrics, FreeTypeTextExtent, FreeTypeDrawText};
  SetFontService(&service);
}

void ReleaseFreeTypeFonts() {
  // Faces go before the library that owns them, and both maps are cleared because resolved holds
  // the same face pointers. A second call finds nothing left to close.
  for (auto& [key, face] : state.faces)
    if (face) FT_Done_Face(face);
  state.faces.clear();
  state.resolved.clear();
  if (state.library) FT_Done_FreeType(state.library);
  state.library = nullptr;
  if (state.fontconfigReady) FcFini();
  state.fontconfigReady = false;
}
