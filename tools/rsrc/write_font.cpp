// 'FONT': a bitmap strike rendered from an outline font with FreeType, one bit a pixel, no
// anti-aliasing, for the Macintosh character set from first_char to last_char.
//   family: DejaVu Sans      # found with fontconfig (exact family name), or
//   font_file: fonts/x.ttf   # a font file, relative to the source
//   size: 12                 # pixels per em; optional, defaults to id & 0x7F (the classic numbering,
//                            # id = font number * 128 + size), and must agree with it
//   bold: false              # optional: the family's bold face
//   first_char: 32           # optional, 0..255 (default 32)
//   last_char: 255           # optional (default 255)
//   symbol_family: DejaVu Sans  # optional: where the command sign (code 17, drawn after menu
//                            # items with a key) and the check mark (code 18) come from when the
//                            # font itself has no U+2318 or U+2713; needs first_char 17 or lower
// Codes the font has no glyph for are left to the strike's missing glyph (a hollow box), but the
// accented letters of French texts must all be present. The first word (fontType) is written
// without bit 15, which the layer keeps as its mark of an already converted location table.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/font_charset.h"
#include "tools/rsrc/writer_registry.h"

namespace {

struct Glyph {
  bool present = false;
  int columns = 0;
  int left = 0;  // bitmap left relative to the pen
  int advance = 0;
  int top = 0;  // rows above the baseline
  std::vector<std::vector<bool>> rows;
};

std::string FindFamilyFile(const std::string& family, bool bold, std::string* found) {
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* name = nullptr;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) *found = reinterpret_cast<char*>(name);
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcFini();
  return file;
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// The two symbols of the Macintosh system font below the space.
constexpr int kCommandSign = 0x11;
constexpr int kCheckMark = 0x12;

const char kFrenchLetters[] = "àâäçéèêëîïôöùûüÿÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŒœÆæ«»";

}  // namespace

Bytes WriteFont(Fields& fields, const WriterContext& ctx) {
  const int id = ctx.currentId();
  if (id <= 0 || (id & 0x7F) == 0)
    ctx.Fail(fields.node(), "a FONT id is font number * 128 + size, with a size of 1 to 127");
  const int size = int(fields.IntegerOr("size", 1, 127, id & 0x7F));
  if (size != (id & 0x7F)) {
    ctx.Fail(fields.Get("size"), "size " + std::to_string(size) + " does not match the id " + std::to_string(id) +
                                     " (font number * 128 + size gives size " + std::to_string(id & 0x7F) + ")");
  }
  const bool bold = fields.BoolOr("bold", false);
  const int firstChar = int(fields.IntegerOr("first_char", 0, 255, 32));
  const int lastChar = int(fields.IntegerOr("last_char", 0, 255, 255));
  if (firstChar > lastChar) ctx.Fail(fields.node(), "first_char is above last_char");

  std::string path;
  if (fields.Has("font_file")) {
    if (fields.Has("family")) ctx.Fail(fields.Get("family"), "give either family or font_file");
    path = ctx.InputPath(fields.Get("font_file")).string();
  } else {
    const YAML::Node familyNode = fields.Require("family");
    const std::string family = familyNode.as<std::string>();
    std::string found;
    path = FindFamilyFile(family, bold, &found);
    if (path.empty() || !SameName(found, family)) {
      ctx.Fail(familyNode, "no font of family '" + family + "' is installed" +
                               (found.empty() ? std::string() : " (fontconfig offers '" + found + "')"));
    }
  }

  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) ctx.Fail(fields.node(), "FreeType cannot start");
  struct Closer {
    FT_Library& l;
    FT_Face& f;
    ~Closer() {
      if (f) FT_Done_Face(f);
      if (l) FT_Done_FreeType(l);
    }
  } closer{library, face};
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) ctx.Fail(fields.node(), "cannot read the font file " + path);
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0)
    ctx.Fail(fields.node(), "the font has no size " + std::to_string(size));
  if (bold && !(face->style_flags & FT_STYLE_FLAG_BOLD)) ctx.Fail(fields.Get("bold"), "the font file has no bold face");

  // French letters must all be there (Mac Roman codes through the character table).
  for (const std::string& letter : {std::string(kFrenchLetters)}) {
    for (std::size_t i = 0; i < letter.size();) {
      unsigned cp = 0;
      const unsigned char c = static_cast<unsigned char>(letter[i]);
      const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
      cp = n == 1 ? c : n == 2 ? (c & 0x1F) : (c & 0x0F);
      for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(letter[i + std::size_t(k)]) & 0x3F);
      i += std::size_t(n);
      if (FT_Get_Char_Index(face, cp) == 0) {
        ctx.Fail(fields.node(), "the font has no glyph for U+" + std::to_string(cp) + ", needed by French texts");
      }
    }
  }

  // The symbol face, opened only when the main face lacks a symbol the strike covers.
  const bool hasSymbolFamily = fields.Has("symbol_family");
  const YAML::Node symbolNode = hasSymbolFamily ? fields.Get("symbol_family") : YAML::Node();
  const std::string symbolFamily = hasSymbolFamily ? symbolNode.as<std::string>() : std::string();
  FT_Face symbolFace = nullptr;
  struct SymbolCloser {
    FT_Face& f;
    ~SymbolCloser() {
      if (f) FT_Done_Face(f);
    }
  } symbolCloser{symbolFace};
  auto faceFor = [&](FT_ULong u) -> FT_Face {
    if (FT_Get_Char_Index(face, u) != 0) return face;
    if (!hasSymbolFamily) return nullptr;
    if (symbolFace == nullptr) {
      std::string found;
      const std::string symbolPath = FindFamilyFile(symbolFamily, bold, &found);
      if (symbolPath.empty() || !SameName(found, symbolFamily))
        ctx.Fail(symbolNode, "no font of family '" + symbolFamily + "' is installed");
      if (FT_New_Face(library, symbolPath.c_str(), 0, &symbolFace) != 0 ||
          FT_Set_Pixel_Sizes(symbolFace, 0, FT_UInt(size)) != 0)
        ctx.Fail(symbolNode, "cannot read the font file " + symbolPath);
    }
    return FT_Get_Char_Index(symbolFace, u) != 0 ? symbolFace : nullptr;
  };

  const FT_Size_Metrics& m = face->size->metrics;
  int ascent = int((m.ascender + 63) >> 6);
  int descent = int((-m.descender + 63) >> 6);
  const int lineHeight = int((m.height + 63) >> 6);
  std::vector<Glyph> glyphs(std::size_t(lastChar - firstChar + 1));
  for (int code = firstChar; code <= lastChar; ++code) {
    Glyph& g = glyphs[std::size_t(code - firstChar)];
    FT_ULong u = 0;
    if (code == kCommandSign) {
      u = 0x2318;
    } else if (code == kCheckMark) {
      u = 0x2713;
    } else if (code < 32 || code == 0x7F) {
      continue;  // control codes
    } else {
      u = MacRomanCharToUnicode(UInt8(code));
    }
    FT_Face from = faceFor(u);
    if (from == nullptr) continue;
    if (FT_Load_Char(from, u, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
    FT_GlyphSlot slot = from->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) continue;
    }
    const FT_Bitmap& bm = slot->bitmap;
    g.present = true;
    g.columns = int(bm.width);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = int((slot->advance.x + 32) >> 6);
    g.rows.assign(bm.rows, std::vector<bool>(bm.width, false));
    for (unsigned r = 0; r < bm.rows; ++r)
      for (unsigned c = 0; c < bm.width; ++c)
        g.rows[r][c] = (bm.buffer[long(r) * bm.pitch + (c >> 3)] & (0x80 >> (c & 7))) != 0;
    bool ink = false;
    for (const auto& row : g.rows)
      for (bool b : row) ink = ink || b;
    if (!ink) {
      g.columns = 0;  // a blank glyph (space) takes no columns of the strike
      g.rows.clear();
    }
    ascent = std::max(ascent, g.top);
    descent = std::max(descent, int(bm.rows) - g.top);
  }
  // The missing glyph: a hollow box of the x-height's width.
  Glyph missing;
  missing.present = true;
  missing.columns = std::max(3, size / 2 - 1);
  missing.left = 1;
  missing.advance = missing.columns + 2;
  missing.top = std::max(3, (ascent * 2) / 3);
  missing.rows.assign(std::size_t(missing.top), std::vector<bool>(std::size_t(missing.columns), false));
  for (int r = 0; r < missing.top; ++r)
    for (int c = 0; c < missing.columns; ++c)
      missing.rows[std::size_t(r)][std::size_t(c)] =
          r == 0 || r == missing.top - 1 || c == 0 || c == missing.columns - 1;
  glyphs.push_back(missing);

  int kernMax = 0, widMax = 0, right = 0, columns = 0;
  for (const Glyph& g : glyphs) {
    if (!g.present) continue;
    kernMax = std::min(kernMax, g.left);
    widMax = std::max(widMax, g.advance);
    right = std::max(right, g.left + g.columns);
    columns += g.columns;
  }
  const int height = ascent + descent;
  const int rowWords = (columns + 15) / 16;
  if (rowWords * 16 > 65535) ctx.Fail(fields.node(), "the strike is wider than a location table can address");
  std::vector<UInt8> image(std::size_t(rowWords) * 2 * std::size_t(height), 0);
  std::vector<int> loc, ow;
  int x = 0;
  for (const Glyph& g : glyphs) {
    loc.push_back(x);
    if (!g.present) {
      ow.push_back(0xFFFF);
      continue;
    }
    const int offset = g.left - kernMax;
    if (offset > 254 || g.advance > 254 || g.advance < 0)
      ctx.Fail(fields.node(), "a glyph is too wide for a FONT strike");
    for (std::size_t r = 0; r < g.rows.size(); ++r) {
      const int row = ascent - g.top + int(r);
      if (row < 0 || row >= height) continue;
      for (int c = 0; c < g.columns; ++c)
        if (g.rows[r][std::size_t(c)])
          image[std::size_t(row) * std::size_t(rowWords) * 2 + std::size_t((x + c) / 8)] |=
              UInt8(0x80 >> ((x + c) % 8));
    }
    x += g.columns;
    ow.push_back((offset << 8) | g.advance);
  }
  loc.push_back(x);
  ow.push_back(0xFFFF);

  const int entries = lastChar - firstChar + 3;
  const long owWords = (26L + long(image.size()) + entries * 2L - 16) / 2;
  ByteWriter out;
  out.U16(0x1000);  // proportional font, bit 15 left clear
  out.U16(unsigned(firstChar));
  out.U16(unsigned(lastChar));
  out.U16(unsigned(widMax));
  out.S16(kernMax);
  out.S16(owWords > 0xFFFF ? int(owWords >> 16) : -descent);
  out.U16(unsigned(right - kernMax));
  out.U16(unsigned(height));
  out.U16(unsigned(owWords & 0xFFFF));
  out.U16(unsigned(ascent));
  out.U16(unsigned(descent));
  out.U16(unsigned(std::max(0, lineHeight - ascent - descent)));
  out.U16(unsigned(rowWords));
  Bytes bytes = out.Take();
  bytes.insert(bytes.end(), image.begin(), image.end());
  ByteWriter tables;
  for (int v : loc) tables.U16(unsigned(v));
  for (int v : ow) tables.U16(unsigned(v));
  const Bytes t = tables.Take();
  bytes.insert(bytes.end(), t.begin(), t.end());
  return bytes;
}
