// Test support for the text code: 'FONT' strikes drawn as text pictures, a resource file holding
// them, and a canvas set to a font.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/font_slots.h"
#include "graphics/glyph_cache.h"
#include "graphics/port_colors.h"
#include "graphics/tests/quickdraw_canvas.h"
#include "graphics/text.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "memory_resources/tests/resource_file_builder.h"

namespace font_test {

struct GlyphDef {
  int code;                       // 256: the missing glyph
  std::vector<std::string> rows;  // fRectHeight rows, '#' ink; all rows the same length
  int advance;
  int origin = 0;  // image left relative to the pen
};

struct StrikeDef {
  int firstChar;
  int lastChar;
  int ascent;
  int descent;
  int leading;
  std::vector<GlyphDef> glyphs;  // codes not listed have no glyph
};

inline void Put16(std::vector<UInt8>& v, int x) {
  v.push_back(UInt8((x >> 8) & 0xFF));
  v.push_back(UInt8(x & 0xFF));
}

// A strike in the 'FONT' layout, its tables big-endian.
inline std::vector<UInt8> MakeStrike(const StrikeDef& def) {
  const int height = def.ascent + def.descent;
  std::map<int, const GlyphDef*> byCode;
  int kernMax = 0, widMax = 0, columns = 0, fRectWidth = 0;
  for (const GlyphDef& g : def.glyphs) {
    byCode[g.code] = &g;
    kernMax = std::min(kernMax, g.origin);
    widMax = std::max(widMax, g.advance);
    const int w = g.rows.empty() ? 0 : int(g.rows[0].size());
    columns += w;
    fRectWidth = std::max(fRectWidth, w);
  }
  const int rowWords = (columns + 15) / 16;
  std::vector<UInt8> image(std::size_t(rowWords) * 2 * std::size_t(height), 0);
  std::vector<int> loc, ow;
  int x = 0;
  for (int code = def.firstChar; code <= def.lastChar + 1; ++code) {
    const int key = code == def.lastChar + 1 ? 256 : code;
    loc.push_back(x);
    auto it = byCode.find(key);
    if (it == byCode.end()) {
      ow.push_back(0xFFFF);
      continue;
    }
    const GlyphDef& g = *it->second;
    const int w = g.rows.empty() ? 0 : int(g.rows[0].size());
    for (int r = 0; r < height && r < int(g.rows.size()); ++r)
      for (int c = 0; c < w; ++c)
        if (g.rows[std::size_t(r)][std::size_t(c)] == '#')
          image[std::size_t(r * rowWords * 2 + (x + c) / 8)] |= UInt8(0x80 >> ((x + c) % 8));
    x += w;
    ow.push_back(((g.origin - kernMax) << 8) | g.advance);
  }
  loc.push_back(x);
  ow.push_back(0xFFFF);
  std::vector<UInt8> out;
  const int entries = def.lastChar - def.firstChar + 3;
  const int owTLoc = (26 + int(image.size()) + entries * 2 - 16) / 2;
  for (int w : {0x1000, def.firstChar, def.lastChar, widMax, kernMax, 0, fRectWidth, height, owTLoc, def.ascent,
                def.descent, def.leading, rowWords})
    Put16(out, w);
  out.insert(out.end(), image.begin(), image.end());
  for (int v : loc) Put16(out, v);
  for (int v : ow) Put16(out, v);
  return out;
}

// A small strike: 'A' to 'c', space, the missing glyph, and 'g' with a descender. Height 5 + 2.
inline StrikeDef SmallStrike() {
  StrikeDef d{32, 'g', 5, 2, 1, {}};
  d.glyphs = {
      {' ', {"", "", "", "", "", "", ""}, 3},
      {'A', {".#.", "#.#", "###", "#.#", "#.#", "...", "..."}, 4},
      {'B', {"##.", "#.#", "##.", "#.#", "##.", "...", "..."}, 4},
      {'I', {"#", "#", "#", "#", "#", ".", "."}, 2},
      {'a', {"...", "##.", "..#", "###", "###", "...", "..."}, 4},
      {'b', {"#..", "#..", "##.", "#.#", "##.", "...", "..."}, 4},
      {'c', {"...", "...", "##", "#.", "##", "..", ".."}, 3},
      {'g', {"...", "###", "#.#", "###", "..#", "..#", "##."}, 4},
      {'_', {}, 4},  // an empty glyph: no columns, an advance
      {256, {"###", "#.#", "#.#", "#.#", "###", "...", "..."}, 4},
  };
  return d;
}

// A file of fonts opened for the test, removed afterwards.
class FontFile {
 public:
  explicit FontFile(const std::vector<BuiltResource>& resources, const std::string& stem = "fonts.rsr") {
    path_ = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + stem;
    WriteBytes(path_, BuildResourceFile(resources).Bytes());
    ref_ = OpenResFile(path_.c_str());
    EXPECT_GT(ref_, 0);
  }
  ~FontFile() {
    if (ref_ > 0) CloseResFile(ref_);
    std::remove(path_.c_str());
  }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

 private:
  std::string path_;
  short ref_ = 0;
};

inline BuiltResource FontResource(int font, int size, const StrikeDef& def) {
  return BuiltResource{FourCC("FONT"), SInt16(font * 128 + size), std::nullopt, 0, MakeStrike(def)};
}

// A canvas of its own, current, black on white, with the text state given.
struct TextCanvas : qd_test::Canvas {
  TextCanvas(int w, int h, SInt16 font, SInt16 size, UInt8 face = 0) : Canvas(w, h) {
    SetPort(&port);
    ForeColor(blackColor);
    BackColor(whiteColor);
    TextFont(font);
    TextSize(size);
    TextFace(face);
  }
};

}  // namespace font_test
