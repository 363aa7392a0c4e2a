/*
 * Lists font families, measures text and draws it into an 8-bit buffer, using fontconfig to choose
 * a font file and FreeType to read it. The metrics, extent and drawing functions all get their
 * face from FaceFor, which keeps each sized face for later calls, and return false when it gives
 * null. Text is read byte by byte as code page 1252. The kept faces and their glyph slots are
 * shared without a lock, so calls must not overlap.
 */
#include "shell/sdl/sdl_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "shell/text_encoding.h"

namespace {

struct Library {
  FT_Library freetype = nullptr;
  bool fontconfig = false;
  bool ok = false;
};

// Both libraries are started on first use and the outcome is kept, so a failed start is not tried
// again.
Library& Lib() {
  static Library lib = [] {
    Library l;
    l.fontconfig = FcInit() == FcTrue;
    // fontconfig keeps its configuration until FcFini; a later use starts it again.
    if (l.fontconfig) std::atexit(FcFini);
    l.ok = l.fontconfig && FT_Init_FreeType(&l.freetype) == 0;
    return l;
  }();
  return lib;
}

// One sized face for a font spec; faces are kept for the program's life (a handful are used).
struct SizedFace {
  // Null in a kept entry marks a spec that has already failed.
  FT_Face face = nullptr;
  int pixelSize = 0;
  int ascent = 0;
  int descent = 0;
  int maxWidth = 0;
  int leading = 0;
  // Bold was asked for but the matched font is lighter: each dot is also drawn one pixel to the
  // right, and each advance grows by one.
  bool synthesizeBold = false;
};

using FaceKey = std::tuple<std::string, int, bool, bool>;

// FreeType sizes are in 64ths of a pixel; this rounds up, so 64 gives 1 and 65 gives 2.
int CeilPixels(FT_Pos v) { return int((v + 63) >> 6); }

// The returned pointer stays valid: entries are not removed, and a std::map does not move them
// when it grows.
SizedFace* FaceFor(const HostFontSpec* spec) {
  Library& lib = Lib();
  if (!lib.ok || spec == nullptr || spec->height == 0) return nullptr;
  static std::map<FaceKey, SizedFace> faces;
  FaceKey key{spec->faceName != nullptr ? spec->faceName : "", spec->height, spec->bold, spec->italic};
  auto found = faces.find(key);
  if (found != faces.end()) return found->second.face != nullptr ? &found->second : nullptr;
  // Entered before the search, so that each failing return below leaves a null face behind and the
  // same spec is not searched for again.
  SizedFace& sized = faces[key];

  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::get<0>(key).c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, spec->bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, spec->italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects a pattern that has been through both substitutions; this one applies the
  // configured aliases.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  // file points into match, so the face is opened before match is destroyed.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (FT_New_Face(lib.freetype, reinterpret_cast<const char*>(file), index, &sized.face) != 0) sized.face = nullptr;
  }
  FcPatternDestroy(match);
  if (sized.face == nullptr) return nullptr;

  FT_Face face = sized.face;
  int units = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  // The descender is negative, so this is a sum. With 1000 units per em, ascender 900 and
  // descender -300, the cell is 1200: height 24 gives 24 * 1000 / 1200 = 20 pixels, while height
  // -24 gives 24.
  int cell = face->ascender - face->descender;
  // As a Windows logical font: a negative height is the character (em) height, a positive one the
  // cell height (ascent + descent).
  int pixels = spec->height < 0 ? -spec->height : std::max(1, spec->height * units / std::max(1, cell));
  sized.pixelSize = std::clamp(pixels, 1, 512);
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(sized.pixelSize)) != 0) {
    FT_Done_Face(face);
    sized.face = nullptr;
    return nullptr;
  }
  const FT_Size_Metrics& m = face->size->metrics;
  sized.ascent = CeilPixels(m.ascender);
  sized.descent = CeilPixels(-m.descender);
  sized.maxWidth = CeilPixels(m.max_advance);
  // Ascent and descent are rounded up separately and can together exceed the line height, hence
  // the floor of 0.
  sized.leading = std::max(0, CeilPixels(m.height) - sized.ascent - sized.descent);
  sized.synthesizeBold = spec->bold && weight < FC_WEIGHT_BOLD;
  return &sized;
}

// The advance of one character in whole pixels, as GDI lays out text (no kerning).
int Advance(SizedFace* f, std::uint8_t c) {
  // A character that cannot be loaded counts as 0 wide; SdlDrawText likewise skips it without
  // moving the pen.
  if (FT_Load_Char(f->face, Cp1252ToUnicode(c), FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return 0;
  // Rounded to the nearest pixel: 480 (7.5 pixels) gives 8. SdlDrawText repeats this sum, and the
  // two have to stay alike for measured and drawn widths to match.
  return int((f->face->glyph->advance.x + 32) >> 6) + (f->synthesizeBold ? 1 : 0);
}

int PitchAndFamilyOf(const std::string& family, int spacing) {
  // Windows: pitch in the low bits (1 fixed, 2 variable), family in the high nibble (0x10 roman,
  // 0x20 swiss, 0x30 modern).
  if (spacing == FC_MONO || spacing == FC_DUAL || family.find("Mono") != std::string::npos ||
      family.find("Courier") != std::string::npos) {
    return 0x31;
  }
  // Reached only when the fixed-pitch test has failed, so a name with both "Mono" and "Serif"
  // counts as fixed.
  for (const char* serif : {"Serif", "Times", "Roman", "Georgia", "Bookman", "Schoolbook"}) {
    if (family.find(serif) != std::string::npos) return 0x12;
  }
  return 0x22;
}

}  // namespace

bool SdlFontsAvailable() { return Lib().ok; }

std::size_t SdlFontFamilies(HostFontFamily* out, std::size_t capacity) {
  if (!Lib().ok || out == nullptr) return 0;
  std::map<std::string, int> families;  // name -> spacing
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch || name == nullptr) continue;
    // Stays in force when the font states no spacing.
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
    std::string family = Utf8ToCp1252(reinterpret_cast<const char*>(name));
    // The strict comparison leaves room for the terminating zero copied below. emplace keeps the
    // first entry, so further styles of a family do not change its spacing.
    if (!family.empty() && family.size() < sizeof out->faceName) families.emplace(family, spacing);
  }
  if (set != nullptr) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  // The Windows faces that fontconfig substitutes with metric-compatible fonts.
  families.emplace("Arial", FC_PROPORTIONAL);
  families.emplace("Times New Roman", FC_PROPORTIONAL);
  families.emplace("Courier New", FC_MONO);
  std::size_t n = 0;
  for (const auto& [name, spacing] : families) {
    // Families come in name order, so a short array loses the last names.
    if (n >= capacity) break;
    HostFontFamily& f = out[n++];
    f = HostFontFamily{};
    f.kind = 1;
    f.pitchAndFamily = std::uint8_t(PitchAndFamilyOf(name, spacing));
    std::memcpy(f.faceName, name.c_str(), name.size() + 1);
  }
  return n;
}

bool SdlFontMetrics(const HostFontSpec* font, HostFontMetrics* out) {
  SizedFace* f = FaceFor(font);
  if (f == nullptr || out == nullptr) return false;
  out->ascent = std::int16_t(f->ascent);
  out->descent = std::int16_t(f->descent);
  out->maxWidth = std::int16_t(f->maxWidth);
  out->leading = std::int16_t(f->leading);
  return true;
}

bool SdlTextExtent(const HostFontSpec* font, const char* text, int count, std::int16_t* width, std::int16_t* height) {
  SizedFace* f = FaceFor(font);
  if (f == nullptr || (text == nullptr && count > 0)) return false;
  long w = 0;
  for (int i = 0; i < count; ++i) w += Advance(f, std::uint8_t(text[i]));
  // A wider text is reported as 32767, since the cast could otherwise turn it negative.
  if (width != nullptr) *width = std::int16_t(std::min(w, 32767L));
  if (height != nullptr) *height = std::int16_t(f->ascent + f->descent);
  return true;
}

bool SdlDrawText(const HostFontSpec* font, const char* text, int count, HostPixelBuffer* buffer, std::int16_t x,
                 std::int16_t y, std::uint8_t colorIndex) {
  SizedFace* f = FaceFor(font);
  if (f == nullptr || buffer == nullptr || buffer->bits == nullptr || (text == nullptr && count > 0)) return false;
  // Clips each dot to the buffer, so the loops below may run past any edge.
  auto plot = [&](int px, int py) {
    if (px >= 0 && py >= 0 && px < buffer->width && py < buffer->height) {
      buffer->bits[std::size_t(py) * std::size_t(buffer->stride) + std::size_t(px)] = colorIndex;
    }
  };
  int pen = x;
  // y is the top of the text cell: with y 40 and ascent 15 the baseline is row 55.
  const int baseline = y + f->ascent;
  for (int i = 0; i < count; ++i) {
    std::uint8_t c = std::uint8_t(text[i]);
    if (FT_Load_Char(f->face, Cp1252ToUnicode(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
      continue;
    }
    // The slot belongs to the face and is overwritten by the next load, so it is used up within
    // this turn.
    FT_GlyphSlot g = f->face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
      const unsigned char* bits = bm.buffer + std::ptrdiff_t(row) * bm.pitch;
      for (unsigned col = 0; col < bm.width; ++col) {
        // Monochrome rows hold eight dots per byte, leftmost in the high bit: column 10 is bit
        // 0x20 of byte 1. Otherwise a byte is one dot, on from 128.
        bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (bits[col >> 3] & (0x80 >> (col & 7))) != 0 : bits[col] >= 128;
        if (!on) continue;
        int px = pen + g->bitmap_left + int(col);
        // bitmap_top counts upwards from the baseline, while buffer rows count downwards.
        int py = baseline - g->bitmap_top + int(row);
        plot(px, py);
        if (f->synthesizeBold) plot(px + 1, py);
      }
    }
    pen += int((g->advance.x + 32) >> 6) + (f->synthesizeBold ? 1 : 0);
  }
  // Drawn last, because only now does pen hold the end of the text. At pixel size 28 the line is 2
  // rows thick.
  if (font->underline) {
    int thickness = std::max(1, f->pixelSize / 14);
    int position = baseline + std::max(1, f->descent / 2);
    for (int t = 0; t < thickness; ++t) {
      for (int px = x; px < pen; ++px) plot(px, position + t);
    }
  }
  return true;
}
